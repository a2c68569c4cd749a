// The staff and system text properties dialog on a violin of four channels
// in a laid-out score of 40 measures: what it shows, the channels, MIDI
// actions, swing and capo it stores, and a user's road from the texts'
// context menus to the events playback renders, saved and reopened.

#include <functional>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>

#include "canzo/scoreview/popupmenu.h"
#include "canzo/scoreview/viewroad.h"
#include "instruments/channel.h"
#include "dialogs/stafftextproperties.h"
#include "instruments/instrument.h"
#include "midi/eventmap.h"
#include "modalscript.h"
#include "model/part.h"
#include "playback/synthesizerstate.h"
#include "model/staff.h"
#include "text/stafftextbase.h"
#include "undo/undo.h"

namespace tst_stafftextproperties {

using namespace Cv;
using namespace CvTest;

// Four channels with programs of their own, actions of the instrument and of channels.
const char* const violinChannels
    = "<MidiAction name=\"accent\"><descr>Accent</descr><controller ctrl=\"11\" value=\"120\"/></MidiAction>"
      "<Channel name=\"normal\"><program value=\"40\"/>"
      "<MidiAction name=\"legato\"><descr>Legato</descr><controller ctrl=\"68\" value=\"127\"/></MidiAction></Channel>"
      "<Channel name=\"pizzicato\"><program value=\"45\"/>"
      "<MidiAction name=\"pluck\"><descr>Pluck</descr><controller ctrl=\"1\" value=\"20\"/></MidiAction></Channel>"
      "<Channel name=\"tremolo\"><program value=\"44\"/></Channel>"
      "<Channel name=\"mute\"><program value=\"41\"/>"
      "<MidiAction name=\"damp\"><controller ctrl=\"64\" value=\"0\"/></MidiAction></Channel>";

// Translates a few names of the instrument list.
class TestTranslator : public QTranslator
{
public:
    // QTranslator counts as empty while no catalogue is loaded, and installTranslator then returns
    // false and sends no LanguageChange event. This one answers from a table, so it has to call
    // itself non-empty.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        static const std::map<QString, QString> names { { "accent", "Akzent" },
                                                        { "legato", "gebunden" },
                                                        { "normal", "gewöhnlich" },
                                                        { "pizzicato", "gezupft" } };
        // A null string makes Qt ask the next translator and finally use the source text. Texts of
        // other contexts therefore stay as they are, and so do names missing from the table, such
        // as pluck.
        if (QLatin1String(context) != "InstrumentsXML") {
            return QString();
        }
        const auto i = names.find(QString::fromUtf8(source));
        return i == names.end() ? QString() : i->second;
    }
};

// Fixture that turns the dialog's state and the rendered events into strings and tuples, so that
// one comparison covers a whole state. Tests either build the dialog directly on a text and read
// editedText(), which leaves the text alone, or go through run(), where OK reaches the score as a
// command. openViolin() has to come first, as the helpers that look into the score rely on it.
class StaffTextDialogTest : public ViewRoad
{
protected:
    // The long score of eighths on a violin, with a staff text at measures
    // 3, 7 (with organ stops) and 9 and a system text at measure 5.
    bool openViolin()
    {
        LongScore spec;
        spec.eighths = true;
        spec.longName = "Violin";
        spec.shortName = "Vln.";
        QString xml = longScoreXml(spec);
        // The searched string has to match the channel longScoreXml writes, character for
        // character. Without a match the XML would stay as it was, with no error here, and the
        // violin would lack the four channels that the combo indexes 0 to 3 refer to.
        xml.replace("<Channel><program value=\"0\"/></Channel>", violinChannels);
        const std::map<int, QString> texts {
            { 3, "<StaffText><text>pizz.</text></StaffText>" },
            { 5, "<SystemText><text>Swing</text></SystemText>" },
            { 7, "<StaffText><text>Capo</text><aeolus group=\"0\">5</aeolus><aeolus group=\"2\">3</aeolus></StaffText>" },
            { 9, "<StaffText><text>dialog</text></StaffText>" },
        };
        const QString start = "<Measure><voice>";
        int at = 0;
        for (int m = 1; m <= 9; ++m) {
            // Each search starts just behind the previous measure's opening. A text is inserted
            // there without moving the position, and as no text contains a measure opening, the
            // next search still finds the next measure. The text lands ahead of the measure's
            // first note, where text() looks for it.
            at = xml.indexOf(start, at) + start.size();
            const auto t = texts.find(m);
            if (t != texts.end()) {
                xml.insert(at, t->second);
            }
        }
        score = openWritten("violin.cvcx", xml);
        if (!score) {
            return false;
        }
        view = window->currentScoreView();
        window->activateWindow();
        return QTest::qWaitForWindowExposed(window.get());
    }
    StaffTextBase* text(int n) const
    {
        // Only the annotations on the measure's first chord or rest segment are searched, and the
        // first match wins. A text further into the measure would be missed, and without a match
        // the result is null.
        for (Element* e : measure(n)->first(SegmentType::ChordRest)->annotations()) {
            if (e->type() == ElementType::STAFF_TEXT || e->type() == ElementType::SYSTEM_TEXT) {
                return static_cast<StaffTextBase*>(e);
            }
        }
        return nullptr;
    }
    Instrument* violin() const { return score->staff(0)->part()->instrument(); }
    static QStringList names(const StaffTextBase* t)
    {
        QStringList l;
        for (int v = 0; v < 4; ++v) {
            l.append(t->channelName(v));
        }
        return l;
    }
    // The buttons checked, "v<voice>r<row>" each, and the rows' channels.
    static QString matrix(const StaffTextProperties& d)
    {
        // Rows and voices are printed from 1, combo indexes from 0. For example, r1=1:12 means
        // that row 1 has channel index 1 and its buttons for voices 1 and 2 checked, while r2=0:
        // is a row without voices at index 0. The button array is indexed by voice first, then by
        // row.
        QString s;
        for (int row = 0; row < 4; ++row) {
            s += QString("r%1=%2:").arg(row + 1).arg(d.channelCombo[row]->currentIndex());
            for (int v = 0; v < 4; ++v) {
                if (d.voice[v][row]->isChecked()) {
                    s += QString::number(v + 1);
                }
            }
            s += row < 3 ? " " : "";
        }
        return s;
    }
    static QStringList selectedActions(const StaffTextProperties& d)
    {
        // Actions are identified by the name kept under Qt::UserRole, not by the visible text, so
        // this also works with a translator installed. The result follows the order of the list,
        // not that of selecting.
        QStringList l;
        for (int i = 0; i < d.actionList->topLevelItemCount(); ++i) {
            if (d.actionList->topLevelItem(i)->isSelected()) {
                l.append(d.actionList->topLevelItem(i)->data(0, Qt::UserRole).toString());
            }
        }
        return l;
    }
    static void selectAction(StaffTextProperties& d, const QString& name, bool on)
    {
        for (int i = 0; i < d.actionList->topLevelItemCount(); ++i) {
            if (d.actionList->topLevelItem(i)->data(0, Qt::UserRole).toString() == name) {
                d.actionList->topLevelItem(i)->setSelected(on);
            }
        }
    }
    static QString actions(const StaffTextBase* t)
    {
        // Entries are printed in stored order, so an expected string checks the order too. An
        // entry without actions prints as 1[], which differs from having no entry for channel 1.
        QStringList l;
        for (const ChannelActions& ca : t->channelActions()) {
            l.append(QString("%1[%2]").arg(ca.channel).arg(ca.midiActionNames.join(',')));
        }
        return l.join(' ');
    }
    // The dialog of a text's context menu entry, answered by step.
    bool run(Element* e, const std::function<void(StaffTextProperties*)>& step)
    {
        // An ASSERT inside the script's lambda leaves only that lambda. This flag carries the
        // outcome out, so that the caller's ASSERT_TRUE fails when no dialog of the right class
        // came up. The step has to close the dialog itself, by OK or Cancel.
        bool seen = false;
        ModalScript script({ [&](QWidget* w) {
            auto d = qobject_cast<StaffTextProperties*>(w);
            ASSERT_NE(d, nullptr) << qPrintable(w->metaObject()->className());
            seen = true;
            step(d);
        } });
        // The script has to be in place before the menu is run, since the dialog opens and is
        // answered within this call.
        runPopup([this, e]() { view->objectPopup(QPoint(100, 100), e); }, "st-props");
        EXPECT_EQ(script.unexpected(), 0);
        return seen;
    }
    // The events playback renders: "tick kind staff channel program a b" each.
    static std::vector<std::string> rendered(Score* s)
    {
        EventMap events;
        s->renderMidi(&events, false, true, SynthesizerState::defaultState());
        std::vector<std::string> out;
        for (const auto& i : events) {
            const NPlayEvent& e = i.second;
            // A note-off appears here as an ME_NOTEON with velocity 0. The strings built below
            // hold no pointers, so the events of two scores, such as the edited and the reopened
            // one, can be compared directly.
            if (e.type() != ME_NOTEON && e.type() != ME_CONTROLLER) {
                continue;
            }
            std::ostringstream o;
            o << i.first << (e.type() == ME_NOTEON ? (e.velo() ? " on " : " off ") : " ctrl ")
              << e.getOriginatingStaff() << ' ' << int(e.channel()) << ' ' << programOf(s, e.channel()) << ' '
              << int(e.dataA()) << ' ' << int(e.dataB());
            out.push_back(o.str());
        }
        return out;
    }
    static int programOf(Score* s, int mappingIndex)
    {
        // Events carry a mapping index, not a program. Looking it up among the channels of the
        // first staff's part makes a channel switch visible as 40 turning into 45. An index that
        // none of them has gives -1.
        for (const Channel* c : s->staff(0)->part()->instrument()->channel()) {
            if (c->channel() == mappingIndex) {
                return c->program();
            }
        }
        return -1;
    }
    // The note-ons of a staff's first voice in measure n: tick from the
    // measure's start, program and pitch.
    std::vector<std::tuple<int, int, int>> noteOns(int n, int staff, Score* s = nullptr) const
    {
        Score* sc = s ? s : score;
        EventMap events;
        sc->renderMidi(&events, false, true, SynthesizerState::defaultState());
        const int start = measure(n, sc)->tick().ticks();
        const int end = start + measure(n, sc)->ticks().ticks();
        std::vector<std::tuple<int, int, int>> out;
        for (const auto& i : events) {
            const NPlayEvent& e = i.second;
            // Events without a note have no staff or voice to ask for, so they are dropped before
            // the next test uses note(). The range is half-open: a note on the closing barline
            // belongs to the next measure.
            if (e.type() != ME_NOTEON || !e.velo() || !e.note() || i.first < start || i.first >= end) {
                continue;
            }
            if (e.note()->staffIdx() != staff || e.note()->voice() != 0) {
                continue;
            }
            out.emplace_back(i.first - start, programOf(sc, e.channel()), int(e.dataA()));
        }
        return out;
    }
};

// Titles, pages and the voice buttons of a staff and a system text; a
// system text's channel switches and capo pass through its hidden pages.
TEST_F(StaffTextDialogTest, WhatTheDialogShows)
{
    ASSERT_TRUE(openViolin());
    struct Case {
        int measure;
        QString title;
        QStringList tabs;
    };
    // Both texts get the same channel switches and capo. The second case thus shows that values
    // whose pages a system text does not offer still come back from editedText().
    for (const Case& c :
         { Case { 9, "Staff Text Properties", { "Change Channel", "MIDI Action", "Swing Settings", "Capo Settings" } },
           Case { 5, "System Text Properties", { "MIDI Action", "Swing Settings" } } }) {
        StaffTextBase* t = text(c.measure);
        ASSERT_NE(t, nullptr);
        // These setters change the text directly, outside a command, and are taken back at the end
        // of the round. Only voices 1 and 3 get a name, so a mix-up of voices would show.
        t->setChannelName(0, "pizzicato");
        t->setChannelName(2, "tremolo");
        t->setCapo(5);
        StaffTextProperties d(t);
        EXPECT_EQ(d.objectName(), "StaffTextProperties");
        EXPECT_EQ(d.windowTitle(), c.title);
        EXPECT_FALSE(d.windowFlags() & Qt::WindowContextHelpButtonHint);
        QStringList tabs;
        for (int i = 0; i < d.tabWidget->count(); ++i) {
            tabs.append(d.tabWidget->tabText(i));
        }
        EXPECT_EQ(tabs, c.tabs) << c.measure;
        EXPECT_EQ(d.tabWidget->currentIndex(), 0);
        EXPECT_EQ(d.size(), QSize(954, 588));
        for (int v = 0; v < 4; ++v) {
            for (int row = 0; row < 4; ++row) {
                QToolButton* b = d.findChild<QToolButton*>(QString("voice%1_%2").arg(v + 1).arg(row + 1));
                ASSERT_NE(b, nullptr);
                EXPECT_TRUE(b->property(qPrintable(QString("voice%1").arg(v + 1))).toBool());
                // A button has a property named after its own voice and none named after the next.
                // The next voice wraps round: v = 0 asks for voice2, and v = 3 gives 4 % 4 + 1 = 1
                // and asks for voice1.
                EXPECT_FALSE(b->property(qPrintable(QString("voice%1").arg((v + 1) % 4 + 1))).isValid());
                EXPECT_EQ(b->text(), QString::number(v + 1));
            }
        }
        d.accept();
        EXPECT_EQ(names(d.editedText()), QStringList({ "pizzicato", "", "tremolo", "" })) << c.measure;
        EXPECT_EQ(d.editedText()->capo(), 5) << c.measure;
        // the text itself is left alone
        EXPECT_EQ(t->channelName(0), "pizzicato");
        t->setChannelName(0, "");
        t->setChannelName(2, "");
        t->setCapo(0);
    }
}

// The voices' rows shown and stored (table).
TEST_F(StaffTextDialogTest, ChannelsShownAndStored)
{
    ASSERT_TRUE(openViolin());
    StaffTextBase* t = text(9);
    ASSERT_NE(t, nullptr);
    struct Case {
        const char* what;
        QStringList stored;
        QString shown;
        std::function<void(StaffTextProperties&)> act;
        QStringList result;
    };
    // Distinct names fill the rows from the top in the order of the voices, and voices with the
    // same name share a row. In the case of four names, voice 1 has mute, channel index 3, so row
    // 1 reads 3:1. A name no channel bears gets no row: flageolet is passed over, tremolo of voice
    // 4 takes row 1, and OK stores nothing for voice 1.
    const std::vector<Case> cases = {
        { "two voices, one name", { "pizzicato", "pizzicato", "", "" }, "r1=1:12 r2=0: r3=0: r4=0:", nullptr,
          { "pizzicato", "pizzicato", "", "" } },
        { "four names", { "mute", "tremolo", "pizzicato", "normal" }, "r1=3:1 r2=2:2 r3=1:3 r4=0:4", nullptr,
          { "mute", "tremolo", "pizzicato", "normal" } },
        { "voice 2 moved to row 3", { "normal", "pizzicato", "tremolo", "" }, "r1=0:1 r2=1:2 r3=2:3 r4=0:",
          [](StaffTextProperties& d) {
              // This is voice 2 on row 3. Checking it there takes it off row 2, so a voice follows
              // one channel at a time, and row 2 keeps its combo index. Two more clicks take the
              // check away and set it again.
              d.voice[1][2]->click();
              EXPECT_EQ(matrix(d), "r1=0:1 r2=1: r3=2:23 r4=0:");
              d.voice[1][2]->click();
              d.voice[1][2]->click();
          },
          { "normal", "tremolo", "tremolo", "" } },
        { "a name no channel bears", { "flageolet", "", "", "tremolo" }, "r1=2:4 r2=0: r3=0: r4=0:", nullptr,
          { "", "", "", "tremolo" } },
        { "a row changed and a voice unchecked", { "", "tremolo", "", "" }, "r1=2:2 r2=0: r3=0: r4=0:",
          [](StaffTextProperties& d) {
              // Voice 2 stays on row 1 and follows its combo from tremolo to mute. Voice 4 is
              // checked on row 2 while that row is still at index 0 and yet ends on pizzicato, so
              // what counts is the channel the combo shows on OK.
              d.channelCombo[0]->setCurrentIndex(3);
              d.voice[3][1]->click();
              d.channelCombo[1]->setCurrentIndex(1);
          },
          { "", "mute", "", "pizzicato" } },
    };
    for (const Case& c : cases) {
        for (int v = 0; v < 4; ++v) {
            t->setChannelName(v, c.stored[v]);
        }
        StaffTextProperties d(t);
        EXPECT_EQ(matrix(d), c.shown) << c.what;
        if (c.act) {
            c.act(d);
        }
        d.buttonBox->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(names(d.editedText()), c.result) << c.what;
    }

    // a channel without a name is listed as "normal" and stores no switch
    violin()->channel(0)->setName("");
    // Voice 2 still has tremolo from the last case, so the rows open with voice 1 on pizzicato and
    // voice 2 on tremolo. The clicks uncheck both and then check voice 1 on row 2, whose combo was
    // set to the nameless channel 0. Voice 1 therefore has a row but stores no name, just like the
    // unchecked voice 2.
    t->setChannelName(0, "pizzicato");
    StaffTextProperties d(t);
    EXPECT_EQ(d.channelCombo[1]->itemText(0), "normal");
    EXPECT_EQ(d.channelList->topLevelItem(0)->text(0), "normal");
    d.channelCombo[1]->setCurrentIndex(0);
    d.voice[1][1]->click();
    d.voice[0][0]->click();
    d.channelCombo[0]->setCurrentIndex(0);
    d.voice[0][1]->click();
    d.buttonBox->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(names(d.editedText()), QStringList({ "", "", "", "" }));
    violin()->channel(0)->setName("normal");
}

// The actions of each channel: selections kept while switching channels,
// stored by untranslated name, those of channels never shown left alone.
TEST_F(StaffTextDialogTest, MidiActionsPerChannel)
{
    ASSERT_TRUE(openViolin());
    StaffTextBase* t = text(9);
    ASSERT_NE(t, nullptr);
    // This assigns to the text's own list. The dialogs do not change the text, so each block below
    // starts again from these three entries.
    t->channelActions() = { ChannelActions { 0, { "legato" } }, ChannelActions { 1, { "pluck" } },
                            ChannelActions { 3, { "damp" } } };
    {
        StaffTextProperties d(t);
        ASSERT_EQ(d.channelList->topLevelItemCount(), 4);
        EXPECT_EQ(d.channelList->currentItem(), d.channelList->topLevelItem(0));
        // the instrument's actions, then the channel's
        ASSERT_EQ(d.actionList->topLevelItemCount(), 2);
        EXPECT_EQ(d.actionList->topLevelItem(0)->text(0), "accent");
        EXPECT_EQ(d.actionList->topLevelItem(0)->text(1), "Accent");
        EXPECT_EQ(d.actionList->topLevelItem(1)->text(0), "legato");
        EXPECT_EQ(selectedActions(d), QStringList({ "legato" }));
        selectAction(d, "accent", true);
        // Changing the current item stores the selection of the channel being left and then loads
        // that of the new one. Accent, an action of the whole instrument, was selected for channel
        // 0 and must not come up selected for channel 1.
        d.channelList->setCurrentItem(d.channelList->topLevelItem(1));
        EXPECT_EQ(selectedActions(d), QStringList({ "pluck" }));
        selectAction(d, "pluck", false);
        d.channelList->setCurrentItem(d.channelList->topLevelItem(0));
        EXPECT_EQ(selectedActions(d), QStringList({ "accent", "legato" }));
        // Storing removes a channel's entry and appends a new one. From 0, 1, 3, leaving channel 0
        // gives 1, 3, 0, leaving channel 1 gives 3, 0, 1, and OK on channel 0 gives 3, 1, 0. With
        // pluck deselected, channel 1 keeps an entry without actions.
        d.buttonBox->button(QDialogButtonBox::Ok)->click();
        // a channel stored again goes to the end; channel 3 was never shown
        EXPECT_EQ(actions(d.editedText()), "3[damp] 1[] 0[accent,legato]");
    }
    {
        // OK without leaving the first channel stores its selection
        StaffTextProperties d(t);
        selectAction(d, "legato", false);
        selectAction(d, "accent", true);
        d.buttonBox->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(actions(d.editedText()), "1[pluck] 3[damp] 0[accent]");
    }
    {
        // shown translated, stored as the instrument names them
        TestTranslator translator;
        QCoreApplication::installTranslator(&translator);
        StaffTextProperties d(t);
        EXPECT_EQ(d.actionList->topLevelItem(0)->text(0), "Akzent");
        EXPECT_EQ(d.actionList->topLevelItem(1)->text(0), "gebunden");
        EXPECT_EQ(d.channelList->topLevelItem(0)->text(0), "gewöhnlich");
        EXPECT_EQ(d.channelCombo[0]->itemText(1), "gezupft");
        // Going to another channel and back stores and reloads legato while the list shows
        // gebunden. If the visible text were used for this, the selection would be lost or saved
        // in translation.
        d.channelList->setCurrentItem(d.channelList->topLevelItem(1));
        d.channelList->setCurrentItem(d.channelList->topLevelItem(0));
        selectAction(d, "accent", true);
        d.channelCombo[0]->setCurrentIndex(1);
        d.voice[0][0]->click();
        d.buttonBox->button(QDialogButtonBox::Ok)->click();
        QCoreApplication::removeTranslator(&translator);
        EXPECT_EQ(actions(d.editedText()), "3[damp] 1[pluck] 0[accent,legato]");
        EXPECT_EQ(d.editedText()->channelName(0), "pizzicato");
    }
}

// Swing and capo shown and stored (table).
TEST_F(StaffTextDialogTest, SwingAndCapo)
{
    ASSERT_TRUE(openViolin());
    StaffTextBase* t = text(9);
    ASSERT_NE(t, nullptr);
    // The unit is the length of the swung note in ticks: 240 for eighths, 120 for sixteenths, 0
    // for Off. The capo is one more than the fret, so 13 means fret 12 and 1 means the entry "No
    // capo", while 0 leaves the capo group unchecked.
    struct Stored {
        bool swing;
        int unit;
        int ratio;
        int capo;
    };
    struct Case {
        const char* what;
        Stored stored;
        QString shown;   // swing group, unit button, ratio, ratio enabled; capo group, item
        std::function<void(StaffTextProperties&)> act;
        Stored result;
    };
    // Two kinds of value go past what the widgets can show. The ratio box ends at 99, so a ratio
    // of 120 is shown and also stored as 99. A capo of 20 is shown at index 13, yet OK without a
    // change keeps 20; choosing index 2 rewrites it to 3.
    const std::vector<Case> cases = {
        { "swing set to Off", { true, 240, 66, 0 }, "on eighth 66 enabled; off 0",
          [](StaffTextProperties& d) {
              // Off disables the ratio box and a unit enables it. The number itself is left alone,
              // so the result has unit 0 with the ratio still at 66.
              d.swingOff->click();
              EXPECT_FALSE(d.swingBox->isEnabled());
              d.swingSixteenth->click();
              EXPECT_TRUE(d.swingBox->isEnabled());
              d.swingOff->click();
              // checking the group again keeps the ratio off
              d.setSwingBox->setChecked(false);
              // QGroupBox enables its children again when it is checked, except those disabled
              // explicitly. With Off chosen, the ratio box has to count among the exceptions.
              d.setSwingBox->setChecked(true);
              EXPECT_FALSE(d.swingBox->isEnabled());
          },
          { true, 0, 66, 0 } },
        { "swing unchecked", { true, 120, 70, 0 }, "on sixteenth 70 enabled; off 0",
          [](StaffTextProperties& d) { d.setSwingBox->setChecked(false); }, { false, 120, 70, 0 } },
        { "a ratio above the box", { true, 240, 120, 0 }, "on eighth 99 enabled; off 0", nullptr,
          { true, 240, 99, 0 } },
        { "straight swing shown disabled", { true, 0, 55, 0 }, "on off 55 disabled; off 0", nullptr, { true, 0, 55, 0 } },
        { "no swing", { false, 240, 60, 0 }, "off eighth 60 enabled; off 0", nullptr, { false, 240, 60, 0 } },
        { "capo 1 is no capo", { false, 240, 60, 1 }, "off eighth 60 enabled; on 0", nullptr, { false, 240, 60, 1 } },
        { "capo at fret 12", { false, 240, 60, 0 }, "off eighth 60 enabled; off 0",
          [](StaffTextProperties& d) {
              d.setCapoBox->setChecked(true);
              d.fretList->setCurrentIndex(12);
              EXPECT_EQ(d.fretList->currentText(), "12");
          },
          { false, 240, 60, 13 } },
        { "capo unchecked", { false, 240, 60, 6 }, "off eighth 60 enabled; on 5",
          [](StaffTextProperties& d) { d.setCapoBox->setChecked(false); }, { false, 240, 60, 0 } },
        { "a capo beyond the list", { false, 240, 60, 20 }, "off eighth 60 enabled; on 13", nullptr,
          { false, 240, 60, 20 } },
        { "a capo beyond the list changed", { false, 240, 60, 20 }, "off eighth 60 enabled; on 13",
          [](StaffTextProperties& d) { d.fretList->setCurrentIndex(2); }, { false, 240, 60, 3 } },
    };
    for (const Case& c : cases) {
        // All the settings are written in every case, so nothing carries over from the one before.
        // Unit and ratio are set with swing off too, because the dialog shows them and hands them
        // back in that state as well.
        t->setSwing(c.stored.swing);
        t->setSwingParameters(c.stored.unit, c.stored.ratio);
        t->setCapo(c.stored.capo);
        StaffTextProperties d(t);
        EXPECT_EQ(d.swingBox->minimum(), 50);
        EXPECT_EQ(d.swingBox->maximum(), 99);
        EXPECT_EQ(d.swingBox->suffix(), "%");
        EXPECT_EQ(d.fretList->itemText(0), "No capo");
        const QString unit = d.swingOff->isChecked() ? "off" : d.swingEighth->isChecked() ? "eighth" : "sixteenth";
        // isEnabledTo asks whether the ratio box would be enabled if its group were. An unchecked
        // group disables its children, so isEnabled would report every case without swing as
        // disabled and hide what the unit does.
        const QString shown = QString("%1 %2 %3 %4; %5 %6")
                                  .arg(d.setSwingBox->isChecked() ? "on" : "off", unit)
                                  .arg(d.swingBox->value())
                                  .arg(d.swingBox->isEnabledTo(d.setSwingBox) ? "enabled" : "disabled")
                                  .arg(d.setCapoBox->isChecked() ? "on" : "off")
                                  .arg(d.fretList->currentIndex());
        EXPECT_EQ(shown, c.shown) << c.what;
        if (c.act) {
            c.act(d);
        }
        d.buttonBox->button(QDialogButtonBox::Ok)->click();
        const StaffTextBase* e = d.editedText();
        EXPECT_EQ(e->swing(), c.result.swing) << c.what;
        EXPECT_EQ(e->swingParameters().swingUnit, c.result.unit) << c.what;
        EXPECT_EQ(e->swingParameters().swingRatio, c.result.ratio) << c.what;
        EXPECT_EQ(e->capo(), c.result.capo) << c.what;
    }
}

// A user's road: the texts' context menus switch voice 1 to pizzicato,
// swing the eighths of both staves and set a capo; each OK is one undo
// step, Cancel none, and the reopened score plays the same events.
TEST_F(StaffTextDialogTest, PlaybackFollowsTheTextsSavedAndReopened)
{
    ASSERT_TRUE(openViolin());
    score->doLayout();
    // These baselines serve the whole test: the events for undo, the file for Cancel, and the
    // number of done commands against which each OK is counted.
    const std::vector<std::string> untouched = rendered(score);
    const QByteArray untouchedFile = writtenScore(score);
    const int done = score->undoStack()->doneCount();
    // True only for exactly eight onsets, at 0, 240 and so on to 1680 ticks, all with the given
    // program. Pitches are not compared.
    auto straight = [](const std::vector<std::tuple<int, int, int>>& ons, int program) {
        std::vector<std::pair<int, int>> p;
        for (const auto& on : ons) {
            p.emplace_back(std::get<0>(on), std::get<1>(on));
        }
        std::vector<std::pair<int, int>> want;
        for (int i = 0; i < 8; ++i) {
            want.emplace_back(i * 240, program);
        }
        return p == want;
    };
    ASSERT_TRUE(straight(noteOns(2, 0), 40));
    ASSERT_TRUE(straight(noteOns(3, 0), 40));

    // Cancel after edits: no command, nothing changes
    ASSERT_TRUE(run(text(3), [](StaffTextProperties* d) {
        EXPECT_EQ(d->windowTitle(), "Staff Text Properties");
        d->channelCombo[0]->setCurrentIndex(2);
        d->voice[0][0]->click();
        d->setCapoBox->setChecked(true);
        d->buttonBox->button(QDialogButtonBox::Cancel)->click();
    }));
    EXPECT_EQ(score->undoStack()->doneCount(), done);
    EXPECT_EQ(writtenScore(score), untouchedFile);
    // The window geometry is saved on Cancel too, under the dialog's object name.
    EXPECT_TRUE(QSettings().contains("Geometries/StaffTextProperties"));

    // voice 1 to pizzicato at measure 3
    ASSERT_TRUE(run(text(3), [](StaffTextProperties* d) {
        d->channelCombo[0]->setCurrentIndex(1);
        d->voice[0][0]->click();
        d->buttonBox->button(QDialogButtonBox::Ok)->click();
    }));
    EXPECT_EQ(score->undoStack()->doneCount(), done + 1);
    EXPECT_EQ(text(3)->channelName(0), "pizzicato");
    // The switch applies from the text onwards: measure 2 keeps program 40, measure 3 has 45, and
    // so does the last measure, as no other switch follows.
    EXPECT_TRUE(straight(noteOns(2, 0), 40));
    EXPECT_TRUE(straight(noteOns(3, 0), 45));
    EXPECT_TRUE(straight(noteOns(40, 0), 45));
    // the text stands on the first staff: the second plays on
    EXPECT_TRUE(straight(noteOns(3, 1), 40));
    const std::vector<std::string> pizz = rendered(score);
    // Passing true undoes and false redoes. The events of the whole score are compared both ways,
    // and the test goes on from the redone state, so the next OK makes two steps.
    view->startUndoRedo(true);
    EXPECT_EQ(rendered(score), untouched);
    EXPECT_TRUE(straight(noteOns(3, 0), 40));
    view->startUndoRedo(false);
    EXPECT_EQ(rendered(score), pizz);

    // swing on the system text of measure 5: both staves' maps, eighths swung from there
    ASSERT_TRUE(run(text(5), [](StaffTextProperties* d) {
        EXPECT_EQ(d->windowTitle(), "System Text Properties");
        EXPECT_EQ(d->tabWidget->tabText(d->tabWidget->currentIndex()), "MIDI Action");
        // The group has to be checked first: its buttons are disabled until then, and click() does
        // nothing on a disabled button.
        d->setSwingBox->setChecked(true);
        d->swingEighth->click();
        d->swingBox->setValue(75);
        d->buttonBox->button(QDialogButtonBox::Ok)->click();
    }));
    EXPECT_EQ(score->undoStack()->doneCount(), done + 2);
    for (int st = 0; st < 2; ++st) {
        // Unit 0 at measure 4 shows that the swing does not reach back before the text. Both
        // staves are asked, since a system text applies to the second one although it is written
        // in the first.
        EXPECT_EQ(score->staff(st)->swing(measure(4)->tick()).swingUnit, 0) << st;
        const SwingParameters sp = score->staff(st)->swing(measure(5)->tick());
        EXPECT_EQ(sp.swingUnit, 240) << st;
        EXPECT_EQ(sp.swingRatio, 75) << st;
    }
    EXPECT_TRUE(straight(noteOns(4, 0), 45));
    for (int st = 0; st < 2; ++st) {
        const auto ons = noteOns(5, st);
        ASSERT_EQ(ons.size(), 8u);
        // Eighths are taken in pairs of 480 ticks. The first of a pair keeps its place and the
        // second moves from 240 to 75 % of 480 = 360, so the second pair plays at 480 and 840.
        for (int i = 0; i < 8; i += 2) {
            EXPECT_EQ(std::get<0>(ons[i]), i * 240) << st;
            // the off-beat eighth starts at 75 % of the beat
            EXPECT_EQ(std::get<0>(ons[i + 1]), i * 240 + 360) << st;
        }
    }

    // a capo at fret 3 from measure 7: the map and the pitches played
    const auto before7 = noteOns(7, 0);
    ASSERT_TRUE(run(text(7), [](StaffTextProperties* d) {
        d->setCapoBox->setChecked(true);
        d->fretList->setCurrentIndex(3);
        d->buttonBox->button(QDialogButtonBox::Ok)->click();
    }));
    EXPECT_EQ(score->undoStack()->doneCount(), done + 3);
    // List index 3 is fret 3 and is stored as 4, one more than the fret. In the pitches below it
    // counts as three semitones.
    EXPECT_EQ(score->staff(0)->capo(measure(7)->tick()), 4);
    EXPECT_EQ(score->staff(0)->capo(measure(6)->tick()), 0);
    const auto after7 = noteOns(7, 0);
    ASSERT_EQ(after7.size(), before7.size());
    for (size_t i = 0; i < after7.size(); ++i) {
        EXPECT_EQ(std::get<2>(after7[i]), std::get<2>(before7[i]) + 3) << i;
    }
    EXPECT_EQ(std::get<2>(noteOns(6, 0)[0]), longScorePitch(6, 0, 0));
    // the organ stops went through the dialog unchanged
    EXPECT_TRUE(text(7)->setAeolusStops());
    // The numbers written in openViolin() are bit masks: 5 in group 0 sets stops 0 and 2 but not
    // 1, and 3 in group 2 sets stops 0 and 1.
    EXPECT_TRUE(text(7)->getAeolusStop(0, 0));
    EXPECT_TRUE(text(7)->getAeolusStop(0, 2));
    EXPECT_FALSE(text(7)->getAeolusStop(0, 1));
    EXPECT_TRUE(text(7)->getAeolusStop(2, 1));

    // Taken after the last edit, so the reopened score has to reproduce the channel switch, the
    // swing and the capo together.
    const std::vector<std::string> edited = rendered(score);
    MasterScore* back = reopen("violin-back.cvcx");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(rendered(back), edited);
    EXPECT_EQ(back->staff(1)->swing(measure(5, back)->tick()).swingRatio, 75);
    EXPECT_EQ(back->staff(0)->capo(measure(7, back)->tick()), 4);
}

}  // namespace tst_stafftextproperties
