// The mixer's details panel in the real dock, on the program's SoundFont
// synthesizer and SFZ sampler loading tiny sound files: the sound list, the
// undoable sound and name changes, the MIDI port and the voice mutes.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include "colorlabel.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "instruments/midipatch.h"
#include "mixertest.h"
#include "model/part.h"
#include "playback/mixer.h"
#include "playback/mixerdetails.h"
#include "playback/mixertrack.h"
#include "playback/mixertrackitem.h"
#include "model/staff.h"
#include "undo/undo.h"

namespace tst_mixerdetails {

using namespace Cv;
using namespace CvTest;

// Fixture with two SoundFonts, two sampler instruments, a score and an open mixer ready before
// each test. The tests work the panel's widgets and then read the result from the score, its undo
// stack or the driver.
class MixerDetailsTest : public MixerTest
{
protected:
    void SetUp() override
    {
        MixerTest::SetUp();
        sfwriter::SoundFontDef first = sineFont("Tone");
        // Bank 128 is the SoundFont bank for percussion, so this preset is listed as a drum sound
        // while "Tone" is not.
        first.presets.push_back({ "Kit", 0, 128, { sfwriter::ZoneDef { { { 41, 0 } }, {} } } });
        // Both fonts hold a preset named "Tone", so the list has to tell them apart. The sounds
        // are loaded before the mixer opens, since the panel fills its list from them.
        useRealSynthesizers({ { "first.sf2", first }, { "second.sf2", sineFont("Tone") } }, { "strings", "kit" });
        score = openMixerScore();
        ASSERT_NE(score, nullptr);
        mixer = openMixer();
        ASSERT_NE(mixer, nullptr);
        details = mixer->details();
    }
    // Selects a part's strip with a click on its body.
    void selectPart(int part)
    {
        MixerTrack* t = nullptr;
        int n = 0;
        for (MixerTrack* track : mixer->trackList()) {
            // The counter moves on for part rows alone, because && stops before n++ on other rows.
            // For part 1 the first part row compares 0, the second compares 1 and matches, and no
            // later row can.
            if (track->mti()->trackType() == MixerTrackItem::TrackType::PART && n++ == part) {
                t = track;
            }
        }
        ASSERT_NE(t, nullptr);
        QTest::mouseClick(t->getWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        // A failed assertion leaves this helper but not the calling test. This one makes sure the
        // panel really shows the clicked row before the test goes on.
        ASSERT_EQ(details->track(), t->mti());
    }
    QStringList patchTexts() const
    {
        QStringList texts;
        for (int i = 0; i < details->patchCombo->count(); ++i) {
            texts.append(details->patchCombo->itemText(i));
        }
        return texts;
    }
    // Chooses an entry of the sound list in its popup, as a user does.
    void choosePatch(const QString& text)
    {
        QComboBox* box = details->patchCombo;
        // findText matches whole text and case by default, so "kit" finds the sampler's entry and
        // not the SoundFont's "Kit".
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << qPrintable(text);
        box->showPopup();
        QAbstractItemView* v = box->view();
        const QModelIndex mi = v->model()->index(i, 0);
        // The row must be scrolled into view and the popup laid out before visualRect() gives a
        // place that can be clicked. The events processed afterwards let the choice reach the
        // panel.
        v->scrollTo(mi);
        QApplication::processEvents();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, v->visualRect(mi).center());
        QApplication::processEvents();
    }
    // Counts the steps in effect, so an undone step drops out again.
    int undoCount() const { return score->undoStack()->doneCount(); }
    // Looks the channel up anew on each call, so a test sees the current one even after the
    // instrument has changed.
    Channel* fluteChannel() const { return score->parts()[1]->instrument()->playbackChannel(0, score); }

    MasterScore* score = nullptr;
    Mixer* mixer = nullptr;
    MixerDetails* details = nullptr;
};

TEST_F(MixerDetailsTest, WithoutARowEverythingIsDisabled)
{
    // A null track is a valid state: the panel must disable its controls and show neutral values.
    // Port and channel read 1 because the panel counts them from 1.
    details->setTrack(nullptr);
    for (QWidget* w : std::initializer_list<QWidget*> { details->partNameLineEdit, details->drumkitCheck,
                                                        details->patchCombo, details->volumeSlider,
                                                        details->volumeSpinBox, details->panSlider,
                                                        details->panSpinBox, details->trackColorLabel,
                                                        details->portSpinBox, details->channelSpinBox,
                                                        details->reverbSlider, details->chorusSpinBox }) {
        EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
    }
    EXPECT_EQ(details->volumeSlider->value(), 0);
    EXPECT_EQ(details->panSpinBox->value(), 0.0);
    EXPECT_EQ(details->portSpinBox->value(), 1);
    EXPECT_EQ(details->channelSpinBox->value(), 1);
    EXPECT_EQ(details->patchCombo->count(), 0);
    // nothing to change: the slots do nothing
    details->volumeChanged(10.0);
    details->patchChanged(0);
    // 100 is the volume the flute already had; the call with 10.0 must not reach any channel.
    EXPECT_EQ(fluteChannel()->volume(), 100);
}

TEST_F(MixerDetailsTest, SoundListFollowsTheDrumSetSwitch)
{
    // the font added last is the first of the stack, SoundFont index 0
    const MidiPatch* kit = nullptr;
    // The comparison is case sensitive, so the sampler's "kit" is not taken for the SoundFont's
    // "Kit".
    for (const MidiPatch* p : synti->getPatchInfo()) {
        if (p->name == "Kit") {
            kit = p;
        }
    }
    ASSERT_NE(kit, nullptr);
    ASSERT_TRUE(kit->drum);
    ASSERT_EQ(kit->sfid, 1);

    selectPart(1);
    Channel* fl = fluteChannel();
    // Index 0 holds the "Tone" of second.sf2 and the sampler's two instruments. The "Tone" of
    // first.sf2 has index 1, so it comes last and gets " (1)" because the name is taken. "Kit" is
    // missing since it is a drum sound.
    const QStringList melodic = patchTexts();
    // by SoundFont index, then program: the sampler's instruments are of index 0
    EXPECT_EQ(melodic, (QStringList { "Tone", "strings", "kit", "Tone (1)" }))
        << qPrintable(melodic.join(", "));
    EXPECT_FALSE(details->drumkitCheck->isChecked());
    // program 73 is in no font: entry 0 shown, the channel unchanged
    EXPECT_EQ(details->patchCombo->currentIndex(), 0);
    // Showing entry 0 for an unknown program must not write that entry back to the channel.
    EXPECT_EQ(fl->program(), 73);

    const int before = undoCount();
    // A check box reacts within its indicator and label, so the click goes near the left edge
    // rather than to the centre of a possibly wider widget.
    QTest::mouseClick(details->drumkitCheck, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    QApplication::processEvents();
    EXPECT_TRUE(score->parts()[1]->instrument()->useDrumset());
    EXPECT_EQ(fluteChannel()->bank(), kit->bank);
    EXPECT_EQ(fluteChannel()->program(), kit->prog);
    // The drum set flag and the new bank and program change together, so one undo takes back all
    // of them.
    EXPECT_EQ(undoCount(), before + 1);
    // Selecting the part again refreshes the panel. Both "Tone" entries are gone and "Kit" has
    // come in, while the sampler's instruments appear in either list.
    selectPart(1);
    EXPECT_TRUE(details->drumkitCheck->isChecked());
    EXPECT_EQ(patchTexts(), (QStringList { "strings", "kit", "Kit" })) << qPrintable(patchTexts().join(", "));
}

TEST_F(MixerDetailsTest, SoundAndNameAreOneUndoStepEach)
{
    selectPart(1);
    Channel* fl = fluteChannel();
    const QString synthBefore = fl->synti();
    const int before = undoCount();
    // The choice also moves the channel to another synthesizer. "kit" is the second sampler
    // instrument, hence program 1 counted from 0, and the bank is now marked as chosen by the
    // user.
    choosePatch("kit");
    EXPECT_EQ(fl->synti(), "Ziraduvu");
    EXPECT_EQ(fl->program(), 1);
    EXPECT_TRUE(fl->userBankController());
    EXPECT_EQ(undoCount(), before + 1);

    // One undo must restore the synthesizer, program, bank and user bank mark together.
    window->undoRedo(true);
    EXPECT_EQ(fl->synti(), synthBefore);
    EXPECT_EQ(fl->program(), 73);
    EXPECT_EQ(fl->bank(), 0);
    EXPECT_FALSE(fl->userBankController());

    selectPart(1);
    details->partNameLineEdit->setFocus();
    details->partNameLineEdit->selectAll();
    QTest::keyClicks(details->partNameLineEdit, "Flauto");
    // Return ends the edit, so six typed letters make one step. The count is again before + 1, not
    // + 2, because the sound change was undone.
    QTest::keyClick(details->partNameLineEdit, Qt::Key_Return);
    EXPECT_EQ(score->parts()[1]->partName(), "Flauto");
    EXPECT_EQ(undoCount(), before + 1);
    window->undoRedo(true);
    EXPECT_EQ(score->parts()[1]->partName(), "Flute");
}

TEST_F(MixerDetailsTest, PortRaisesTheHighestPortAndTellsTheDriver)
{
    preferences.setPreference("io/jack/useJackMIDI", true);
    selectPart(1);
    ASSERT_EQ(score->highestMidiPort(), 0);
    // The box counts ports from 1 and the mapping from 0, so typing 3 stores port 2.
    typeInto(details->portSpinBox, "3");
    QApplication::processEvents();
    const MidiMapping& mm = score->midiMapping()[size_t(fluteChannel()->channel())];
    EXPECT_EQ(mm.port(), 2);
    EXPECT_GE(score->highestMidiPort(), 2);
    // back() on an empty vector is undefined, hence the assertion. The driver is told a number of
    // ports, not the highest index: with highest port 2 it gets 2 + 1 = 3.
    ASSERT_FALSE(driver->portCounts.empty());
    EXPECT_EQ(driver->portCounts.back(), score->highestMidiPort() + 1);
    EXPECT_GE(driver->portCounts.back(), 3);
}

TEST_F(MixerDetailsTest, VoiceButtonsMuteVoicesOfEachStaff)
{
    // This part has two staves, so the grid has a row for each staff and a column for each of the
    // four voices. Position (1, 1) is the lower staff's second voice, labelled from 1.
    selectPart(2);
    QWidget* holder = details->voiceButtonHolder();
    ASSERT_NE(holder, nullptr);
    auto grid = qobject_cast<QGridLayout*>(holder->layout());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->columnCount(), 4);
    auto button = qobject_cast<QPushButton*>(grid->itemAtPosition(1, 1)->widget());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "2");
    EXPECT_EQ(button->toolTip(), "Staff 2:");
    EXPECT_FALSE(button->isChecked());
    const int before = undoCount();
    QTest::mouseClick(button, Qt::LeftButton);
    Staff* lower = score->parts()[2]->staff(1);
    // A checked button means a muted voice. The other voice of this staff and the same voice of
    // the upper staff must go on playing.
    EXPECT_FALSE(lower->playbackVoice(1));
    EXPECT_TRUE(lower->playbackVoice(0));
    EXPECT_TRUE(score->parts()[2]->staff(0)->playbackVoice(1));
    EXPECT_EQ(undoCount(), before) << "applied at once, outside the history";
    // Going to another part and back makes the panel show the staves anew. The button is fetched
    // again rather than reused, and must show the mute stored in the staff.
    selectPart(1);
    selectPart(2);
    auto again = qobject_cast<QPushButton*>(
        qobject_cast<QGridLayout*>(details->voiceButtonHolder()->layout())->itemAtPosition(1, 1)->widget());
    EXPECT_TRUE(again->isChecked());
}

// Sounds without a drum kit.
class MixerDetailsWithoutKits : public MixerTest
{
};

TEST_F(MixerDetailsWithoutKits, TheDrumSetSwitchChangesNothing)
{
    useRealSynthesizers({ { "only.sf2", sineFont("Tone") } });
    MasterScore* score = openMixerScore();
    ASSERT_NE(score, nullptr);
    Mixer* m = openMixer();
    ASSERT_NE(m, nullptr);
    // The single font has no percussion preset and no sampler instruments are loaded, so the
    // switch finds no drum sound. The first part must keep its flag and program 40, and no empty
    // step may enter the history.
    const int before = score->undoStack()->doneCount();
    QTest::mouseClick(m->details()->drumkitCheck, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    QApplication::processEvents();
    EXPECT_FALSE(score->parts()[0]->instrument()->useDrumset());
    EXPECT_EQ(score->parts()[0]->instrument()->playbackChannel(0, score)->program(), 40);
    EXPECT_EQ(score->undoStack()->doneCount(), before);
}

}  // namespace tst_mixerdetails
