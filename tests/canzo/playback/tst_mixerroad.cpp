// The mixer on the program's own road: View > Mixer in the real window on a
// laid-out score of 40 measures and two parts, the strips and the details
// panel driven with Qt Test events, and the score rendered offline by the
// program's SoundFont synthesizer on a sine font. Part 1 holds 441 Hz, part
// 2 about 1321 Hz; each part's share of the sound is read at its frequency
// in the left and right channels.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "export/offlinerenderer.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "mixertest.h"
#include "model/part.h"
#include "playback/mixer.h"
#include "playback/mixerdetails.h"
#include "playback/mixertrackitem.h"
#include "playback/mixertrackpart.h"
#include "knob.h"
#include "styledslider.h"
#include "undo/undo.h"

namespace tst_mixerroad {

using namespace Cv;
using namespace CvTest;

// Checks by ear, so to speak, that the mixer changes the sound: a generated score is opened, its
// strips and panel are worked with mouse and keys, and the offline rendering is measured. The two
// parts hold tones of different pitch, so amplitude() can tell them apart within one mix. Changes
// add up within a test, so each rendering is compared with an earlier one that differs from it in
// a known way. A second test saves the settings, closes the score and reads them from the reopened
// one.
constexpr int roadMeasures = 40;
constexpr double lowHz = 441.0;
// Pitch 79 lies 19 semitones above pitch 60, and 441 times 2 to the power 19/12 is about 1321.5.
const double highHz = 441.0 * std::pow(2.0, 19.0 / 12.0);

// Whole notes: part 1 at 60, part 2 at 79.
QString roadXml()
{
    QString x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<metaTag name=\"workTitle\">Road</metaTag>\n";
    const char* const names[] = { "Low", "High" };
    for (int id = 1; id <= 2; ++id) {
        // The first arg() fills %1 with the id and the second puts the name into all three places
        // of %2.
        x += QString("<Part><Staff id=\"%1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType></Staff>"
                     "<trackName>%2</trackName><Instrument><longName>%2</longName><trackName>%2</trackName>"
                     "<Channel name=\"normal\"><program value=\"0\"/></Channel></Instrument></Part>\n")
                 .arg(id)
                 .arg(names[id - 1]);
    }
    for (int st = 0; st < 2; ++st) {
        // The staff ids run on from those in the parts, so the first staff's notes belong to part
        // 1 and the second's to part 2.
        x += QString("<Staff id=\"%1\">").arg(st + 1);
        for (int m = 1; m <= roadMeasures; ++m) {
            x += "<Measure><voice>";
            // The time signature stands in the first measure of each staff and holds for the rest.
            // A whole note fills each 4/4 measure, so the tones go on through the score.
            if (m == 1) {
                x += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
            }
            x += QString("<Chord><durationType>whole</durationType><Note><pitch>%1</pitch></Note></Chord>")
                     .arg(st == 0 ? 60 : 79);
            x += "</voice></Measure>";
        }
        x += "</Staff>\n";
    }
    return x + "</Score>\n</cantoVia>\n";
}

// Takes the samples of both channels together. The frames must not be empty, since the sum is
// divided by their number.
double rms(const std::vector<float>& frames)
{
    double sum = 0.0;
    for (float v : frames) {
        sum += double(v) * v;
    }
    return std::sqrt(sum / double(frames.size()));
}

// The ratio is one of amplitudes, hence the factor 20: a ratio of 0.1 gives -20 dB. It has to be
// greater than 0.
double decibels(double ratio)
{
    return 20.0 * std::log10(ratio);
}

class MixerRoad : public MixerTest
{
protected:
    void SetUp() override
    {
        MixerTest::SetUp();
        sfwriter::SoundFontDef font = sineFont("Sine");
        // A second sound in the font gives the patch list something to change to. The entry must
        // be added before the font is handed to the synthesizers.
        font.presets.push_back({ "Other", 1, 0, { sfwriter::ZoneDef { { { 41, 0 } }, {} } } });
        useRealSynthesizers({ { "sine.sf2", font } });
        score = openWritten("road.cvcx", roadXml());
        ASSERT_NE(score, nullptr);
        ASSERT_EQ(score->nmeasures(), roadMeasures);
        ASSERT_EQ(score->parts().size(), 2);
        sequencer->initInstruments();
    }
    // All renderings cover the same stretch of the score, so their amplitudes can be compared
    // directly.
    std::vector<float> render() { return renderSeconds1To3(score); }
    MixerTrackPart* partStrip(Mixer* m, int i) const { return static_cast<MixerTrackPart*>(m->trackList()[i]); }
    // Gives the channel that plays, not the one stored in the instrument, so a test sees what the
    // renderer uses.
    Channel* channelOf(int part) const { return score->parts()[part]->instrument()->playbackChannel(0, score); }

    MasterScore* score = nullptr;
};

TEST_F(MixerRoad, MixingIsHeardInTheRenderedSound)
{
    QAction* entry = menuEntry("Mixer");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isEnabled());
    entry->trigger();
    QApplication::processEvents();
    Mixer* m = window->mixer();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->isVisible());
    EXPECT_TRUE(getAction("toggle-mixer")->isChecked());
    ASSERT_EQ(m->trackList().size(), 2);
    // At 0 dB on the master, the drag to -20 dB at the end has a known starting point.
    typeInto(m->masterSpin, "0");
    ASSERT_FLOAT_EQ(synti->gainAsDecibels(), 0.0f);

    const std::vector<float> plain = render();
    ASSERT_FALSE(plain.empty());
    const double lowL = amplitude(plain, 0, lowHz);
    const double highL = amplitude(plain, 0, highHz);
    // Both amplitudes serve as reference values further down, so a silent part has to end the test
    // here.
    ASSERT_GT(lowL, 1e-3) << "part 1 sounds";
    ASSERT_GT(highL, 1e-3) << "part 2 sounds";
    EXPECT_NEAR(lowL / amplitude(plain, 1, lowHz), 1.0, 0.05) << "centred at first";

    // part 1's pan knob turned fully left
    dragBy(partStrip(m, 0)->panSlider, QPoint(2, 2), 300);
    EXPECT_EQ(channelOf(0)->pan(), 0);
    const std::vector<float> panned = render();
    // The right channel may be completely silent, and the lower bound keeps the division from
    // being one by zero.
    EXPECT_GT(amplitude(panned, 0, lowHz) / std::max(1e-9, amplitude(panned, 1, lowHz)), 10.0)
        << "part 1 on the left";
    EXPECT_NEAR(amplitude(panned, 0, highHz) / amplitude(panned, 1, highHz), 1.0, 0.05) << "part 2 centred";

    // part 2 muted: its band is silent, part 1 goes on
    QTest::mouseClick(partStrip(m, 1)->muteBn, Qt::LeftButton);
    EXPECT_TRUE(channelOf(1)->mute());
    const std::vector<float> muted = render();
    // A thousandth of the earlier amplitude is -60 dB, which leaves a little room for noise in the
    // measurement.
    EXPECT_LT(amplitude(muted, 0, highHz) + amplitude(muted, 1, highHz), highL * 1e-3);
    EXPECT_GT(amplitude(muted, 0, lowHz), lowL * 0.5);
    QTest::mouseClick(partStrip(m, 1)->muteBn, Qt::LeftButton);
    EXPECT_FALSE(channelOf(1)->mute());

    // part 2's volume from 100 to 64 in the details panel
    QTest::mouseClick(partStrip(m, 1), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    // The panel edits whatever is selected, so a missed click would change part 1 without this
    // check.
    ASSERT_EQ(m->details()->track(), partStrip(m, 1)->mti());
    typeInto(m->details()->volumeSpinBox, "64");
    EXPECT_EQ(channelOf(1)->volume(), 64);
    const std::vector<float> softer = render();
    const double drop = decibels(amplitude(softer, 0, highHz) / highL);
    // The amplitude goes with the square of the volume, hence 40 and not 20: 64 against 100 gives
    // about -7.8 dB.
    EXPECT_NEAR(drop, 40.0 * std::log10(64.0 / 100.0), 1.0) << drop;
    // Part 1 is nearly silent on the right, so a tolerance relative to that value would mean
    // little. One percent of its left amplitude is used instead.
    EXPECT_NEAR(amplitude(softer, 1, lowHz), amplitude(panned, 1, lowHz), amplitude(panned, 0, lowHz) * 0.01);

    // the master slider dragged from 0 to -20 dB: 20 of its 80 dB over a span of 200 pixels
    Rir::StyledSlider* master = m->masterSlider;
    master->resize(50, 240);
    dragBy(master, QPoint(25, 30), 50);
    EXPECT_NEAR(synti->gainAsDecibels(), -20.0f, 1e-3f);
    const std::vector<float> quieter = render();
    // The comparison is with the rendering just before, which already has the pan and the lower
    // volume, so only the master gain differs.
    EXPECT_NEAR(decibels(rms(quieter) / rms(softer)), -20.0, 1.0);
}

TEST_F(MixerRoad, SettingsSurviveSaveAndReopen)
{
    Mixer* m = openMixer();
    ASSERT_NE(m, nullptr);
    MixerDetails* details = m->details();
    // Opening may have left steps on the stack, so the test counts from here.
    const int before = score->undoStack()->doneCount();

    // part 2: a name and a sound, one undo step each
    QTest::mouseClick(partStrip(m, 1), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    details->partNameLineEdit->setFocus();
    details->partNameLineEdit->selectAll();
    QTest::keyClicks(details->partNameLineEdit, "Treble");
    // Return commits the name. The six typed letters together must make one undo step.
    QTest::keyClick(details->partNameLineEdit, Qt::Key_Return);
    EXPECT_EQ(score->undoStack()->doneCount(), before + 1);
    const int other = details->patchCombo->findText("Other");
    ASSERT_GE(other, 0);
    details->patchCombo->setCurrentIndex(other);
    // setCurrentIndex() does not emit activated(), which Qt sends only for a choice by the user,
    // so the test emits it.
    emit details->patchCombo->activated(other);
    EXPECT_EQ(channelOf(1)->program(), 1);
    EXPECT_EQ(score->undoStack()->doneCount(), before + 2);

    // part 1: volume, pan, reverb and chorus live
    QTest::mouseClick(partStrip(m, 0), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    // The four values differ from one another, so a control wired to the wrong setting shows up
    // after reopening.
    typeInto(details->volumeSpinBox, "70");
    typeInto(details->panSpinBox, "20");
    typeInto(details->reverbSpinBox, "30");
    typeInto(details->chorusSpinBox, "40");
    EXPECT_EQ(score->undoStack()->doneCount(), before + 2) << "live settings are not undoable";

    ASSERT_TRUE(window->saveFile(score));
    scriptTestMode = true;
    window->removeTab(window->scores().indexOf(score));
    scriptTestMode = false;
    // From here on the values are read from the newly opened score. score, and with it
    // channelOf(), still refers to the closed one.
    MasterScore* again = window->openScore(path("road.cvcx"));
    ASSERT_NE(again, nullptr);
    const Channel* low = again->parts()[0]->instrument()->playbackChannel(0, again);
    const Channel* high = again->parts()[1]->instrument()->playbackChannel(0, again);
    EXPECT_EQ(low->volume(), 70);
    EXPECT_EQ(low->pan(), 20);
    EXPECT_EQ(low->reverb(), 30);
    EXPECT_EQ(low->chorus(), 40);
    EXPECT_EQ(high->program(), 1);
    EXPECT_EQ(again->parts()[1]->partName(), "Treble");
    // the mixer shows the reopened score
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
    ASSERT_EQ(m->trackList().size(), 2);
    // The dock was open throughout, so its items must now lead to the new score's parts and hold
    // no part of the closed one.
    EXPECT_EQ(m->trackList()[0]->mti()->part(), again->parts()[0]);
    EXPECT_DOUBLE_EQ(partStrip(m, 0)->volumeSlider->value(), 70.0);
}

}  // namespace tst_mixerroad
