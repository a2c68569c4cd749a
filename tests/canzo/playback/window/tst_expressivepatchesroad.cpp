// The synthesizer panel's expressive-sound buttons on the program's own road:
// the real window on the X server, the program's SoundFont synthesizer on a
// font written for the test with a plain and an expressive flute (an octave
// apart) and a plain oboe only, the buttons of the "Dynamics" tab clicked,
// the score rendered offline and measured, saved, reopened and rendered again.

#include <gtest/gtest.h>

#include <vector>

#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "model/part.h"
#include "playback/mixertest.h"
#include "playback/synthcontrol.h"

namespace tst_expressivepatchesroad {

using namespace Cv;
using namespace CvTest;

constexpr double fluteHz = 441.0;
const double oboeHz = 441.0 * std::pow(2.0, 7.0 / 12.0);

// A flute at 60 and an oboe at 67 in whole notes.
QString fluteAndOboeXml()
{
    QString x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<metaTag name=\"workTitle\">Winds</metaTag>\n";
    const struct {
        const char* name;
        int program;
    } parts[] = { { "Flute", 73 }, { "Oboe", 68 } };
    for (int i = 0; i < 2; ++i) {
        x += QString("<Part><Staff id=\"%1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType></Staff>"
                     "<trackName>%2</trackName><Instrument><longName>%2</longName><trackName>%2</trackName>"
                     "<Channel name=\"normal\"><program value=\"%3\"/></Channel></Instrument></Part>\n")
                 .arg(i + 1)
                 .arg(parts[i].name)
                 .arg(parts[i].program);
    }
    for (int st = 0; st < 2; ++st) {
        x += QString("<Staff id=\"%1\">").arg(st + 1);
        for (int m = 1; m <= 8; ++m) {
            x += "<Measure><voice>";
            if (m == 1) {
                x += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
            }
            x += QString("<Chord><durationType>whole</durationType><Note><pitch>%1</pitch></Note></Chord>")
                     .arg(st == 0 ? 60 : 67);
            x += "</voice></Measure>";
        }
        x += "</Staff>\n";
    }
    return x + "</Score>\n</cantoVia>\n";
}

class ExpressivePatchesRoad : public MixerTest
{
protected:
    void SetUp() override
    {
        MixerTest::SetUp();
        // the expressive flute sounds an octave up, in bank 1
        sfwriter::SoundFontDef font = sineFont("Flute", 0, 73);
        font.presets.push_back({ "Flute Expressive", 73, 1, { sfwriter::ZoneDef { { { 51, 12 }, { 41, 0 } }, {} } } });
        font.presets.push_back({ "Oboe", 68, 0, { sfwriter::ZoneDef { { { 41, 0 } }, {} } } });
        useRealSynthesizers({ { "winds.sf2", font } });
    }
    // The bank and program of each part's playback channel and of its own.
    std::vector<std::pair<int, int>> patches(MasterScore* s) const
    {
        std::vector<std::pair<int, int>> l;
        for (Part* p : s->parts()) {
            const Channel* pc = p->instrument()->playbackChannel(0, s);
            const Channel* own = p->instrument()->channel(0);
            EXPECT_EQ(pc->bank(), own->bank()) << qPrintable(p->partName());
            EXPECT_EQ(pc->program(), own->program()) << qPrintable(p->partName());
            l.emplace_back(pc->bank(), pc->program());
        }
        return l;
    }
    static std::vector<bool> userBanks(MasterScore* s)
    {
        std::vector<bool> l;
        for (Part* p : s->parts()) {
            l.push_back(p->instrument()->channel(0)->userBankController());
        }
        return l;
    }
    // The share of the flute's plain pitch and of its octave in the sound;
    // the oboe goes on as it was.
    struct Heard {
        double plain;
        double octave;
        double oboe;
    };
    Heard heard(MasterScore* s)
    {
        const std::vector<float> frames = renderSeconds1To3(s);
        EXPECT_FALSE(frames.empty());
        return { amplitude(frames, 0, fluteHz), amplitude(frames, 0, 2 * fluteHz), amplitude(frames, 0, oboeHz) };
    }
    // Opens the panel and its "Dynamics" tab as a user does.
    SynthControl* openDynamicsTab()
    {
        QAction* entry = getAction("synth-control");
        EXPECT_TRUE(entry && entry->isEnabled());
        if (!entry) {
            return nullptr;
        }
        entry->setChecked(false);
        entry->trigger();
        QApplication::processEvents();
        SynthControl* panel = window->synthControl();
        EXPECT_TRUE(panel && panel->isVisible());
        if (!panel) {
            return nullptr;
        }
        auto bar = panel->tabWidget->findChild<QTabBar*>();
        const int tab = panel->tabWidget->indexOf(panel->dynamicsTab);
        EXPECT_GE(tab, 0);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
        EXPECT_EQ(panel->tabWidget->currentWidget(), panel->dynamicsTab);
        return panel;
    }
    static void click(QPushButton* b)
    {
        ASSERT_TRUE(b->isVisible()) << qPrintable(b->text());
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
};

TEST_F(ExpressivePatchesRoad, TheButtonsSwitchTheSoundAndTheSavedScoreKeepsIt)
{
    using Patches = std::vector<std::pair<int, int>>;
    using Marks = std::vector<bool>;
    const Patches plain { { 0, 73 }, { 0, 68 } };
    const Patches expressive { { 1, 73 }, { 0, 68 } };

    // read with the default dynamics, the flute takes its expressive sound;
    // the oboe, which the font has only plain, keeps its own
    MasterScore* score = openWritten("winds.cvcx", fluteAndOboeXml());
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(patches(score), expressive);
    EXPECT_EQ(userBanks(score), (Marks { false, false }));
    Heard h = heard(score);
    ASSERT_GT(h.octave, 1e-3);
    EXPECT_LT(h.plain, h.octave * 0.01);
    ASSERT_GT(h.oboe, 1e-3);

    SynthControl* panel = openDynamicsTab();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->switchNonExpr->text(), "To Non-Expressive");
    click(panel->switchNonExpr);
    EXPECT_EQ(patches(score), plain);
    EXPECT_EQ(userBanks(score), (Marks { true, true }));
    h = heard(score);
    EXPECT_GT(h.plain, 1e-3);
    EXPECT_LT(h.octave, h.plain * 0.01);
    EXPECT_GT(h.oboe, 1e-3);

    ASSERT_EQ(panel->switchExpr->text(), "To Expressive");
    click(panel->switchExpr);
    EXPECT_EQ(patches(score), expressive);
    h = heard(score);
    EXPECT_GT(h.octave, 1e-3);
    EXPECT_LT(h.plain, h.octave * 0.01);

    // plain again, saved, closed and opened: the user's choice stands
    // against the expressive sounds the score's dynamics would choose
    click(panel->switchNonExpr);
    ASSERT_TRUE(score->dirty());
    ASSERT_TRUE(window->saveFile(score));
    scriptTestMode = true;
    window->removeTab(window->scores().indexOf(score));
    scriptTestMode = false;
    MasterScore* again = window->openScore(path("winds.cvcx"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(patches(again), plain);
    EXPECT_EQ(userBanks(again), (Marks { true, true }));
    h = heard(again);
    EXPECT_GT(h.plain, 1e-3);
    EXPECT_LT(h.octave, h.plain * 0.01);

    // "Reset All" gives the sounds back to the score's dynamics
    QApplication::processEvents();
    ASSERT_EQ(panel->score(), again);
    ASSERT_EQ(panel->resetExpr->text(), "Reset All");
    click(panel->resetExpr);
    EXPECT_EQ(patches(again), expressive);
    EXPECT_EQ(userBanks(again), (Marks { false, false }));
    h = heard(again);
    EXPECT_GT(h.octave, 1e-3);
    EXPECT_LT(h.plain, h.octave * 0.01);

    // and that too is what the file keeps
    ASSERT_TRUE(window->saveFile(again));
    scriptTestMode = true;
    window->removeTab(window->scores().indexOf(again));
    scriptTestMode = false;
    MasterScore* third = window->openScore(path("winds.cvcx"));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(patches(third), expressive);
    EXPECT_EQ(userBanks(third), (Marks { false, false }));
}

}  // namespace tst_expressivepatchesroad
