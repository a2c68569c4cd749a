// The I/O page's driver boxes, of which one stays chosen, with JACK's audio
// and MIDI switches of which one stays on; and the Note Input page's MIDI
// remote control: learning an assignment from the next controller, the
// indicators and clearing.

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QTest>

#include "canzo/prefs/preferencedialogtest.h"
#include "controls/greendotbutton.h"
#include "controls/radiobuttongroupbox.h"
#include "controls/recordbutton.h"

namespace tst_preferenceremote {

using namespace Cv;
using CvTest::PreferenceDialogTest;

class PreferenceDrivers : public PreferenceDialogTest
{
protected:
    // Brings the drivers to a known start, with PulseAudio alone on and both JACK switches off.
    // The preferences are set before open() so that the dialog loads them.
    PreferenceDialog* openIO()
    {
        preferences.setPreference("io/pulseAudio/usePulseAudio", true);
        for (const char* key : { "io/portAudio/usePortAudio", "io/alsa/useAlsaAudio", "io/jack/useJackAudio",
                                 "io/jack/useJackMIDI" }) {
            preferences.setPreference(key, false);
        }
        PreferenceDialog* d = open();
        // Widgets on a page that is not current are hidden, so the page is brought to the front
        // first.
        d->General->setCurrentWidget(d->tabIO);
        return d;
    }
    // Returns every checked box in a fixed order, so comparing with a list of one also catches
    // none or two being on. The casts give the braced list a single element type.
    static QList<QGroupBox*> checkedBoxes(PreferenceDialog* d)
    {
        QList<QGroupBox*> on;
        for (QGroupBox* b : { static_cast<QGroupBox*>(d->pulseaudioDriver), static_cast<QGroupBox*>(d->portaudioDriver),
                              static_cast<QGroupBox*>(d->alsaDriver), static_cast<QGroupBox*>(d->jackDriver) }) {
            if (b->isChecked()) {
                on.append(b);
            }
        }
        return on;
    }
};

TEST_F(PreferenceDrivers, OneDriverStaysChosen)
{
    PreferenceDialog* d = openIO();
    ASSERT_TRUE(d->alsaDriver->isVisible());
    EXPECT_EQ(checkedBoxes(d), QList<QGroupBox*> { d->pulseaudioDriver });
    // Checking one box has to uncheck the one before it: PulseAudio goes off without being
    // touched.
    d->alsaDriver->setChecked(true);
    EXPECT_EQ(checkedBoxes(d), QList<QGroupBox*> { d->alsaDriver });
    // the last chosen driver cannot be switched off
    d->alsaDriver->setChecked(false);
    EXPECT_EQ(checkedBoxes(d), QList<QGroupBox*> { d->alsaDriver });
    d->portaudioDriver->setChecked(true);
    EXPECT_EQ(checkedBoxes(d), QList<QGroupBox*> { d->portaudioDriver });
    d->pulseaudioDriver->setChecked(true);
    EXPECT_EQ(checkedBoxes(d), QList<QGroupBox*> { d->pulseaudioDriver });
    press(d, QDialogButtonBox::Cancel);
}

TEST_F(PreferenceDrivers, JackKeepsAudioOrMidiOn)
{
    PreferenceDialog* d = openIO();
    ASSERT_FALSE(d->useJackAudio->isChecked());
    ASSERT_FALSE(d->useJackMidi->isChecked());
    // Both switches were off, a state in which JACK would do nothing, so choosing the driver turns
    // both on.
    d->jackDriver->setChecked(true);
    EXPECT_EQ(checkedBoxes(d), QList<QGroupBox*> { d->jackDriver });
    EXPECT_TRUE(d->useJackAudio->isChecked());
    EXPECT_TRUE(d->useJackMidi->isChecked());

    // Goes through both orders. MIDI may go off while audio is on, but then audio refuses to; once
    // MIDI is on again audio may go off, and then it is MIDI that refuses.
    d->useJackMidi->setChecked(false);
    EXPECT_FALSE(d->useJackMidi->isChecked()) << "audio is still on";
    d->useJackAudio->setChecked(false);
    EXPECT_TRUE(d->useJackAudio->isChecked()) << "the last JACK switch stays on";
    d->useJackMidi->setChecked(true);
    d->useJackAudio->setChecked(false);
    EXPECT_FALSE(d->useJackAudio->isChecked());
    d->useJackMidi->setChecked(false);
    EXPECT_TRUE(d->useJackMidi->isChecked());
    press(d, QDialogButtonBox::Cancel);
}

// The remote control switched on, so that its page's buttons can be used.
class PreferenceRemote : public PreferenceDialogTest
{
protected:
    void SetUp() override
    {
        PreferenceDialogTest::SetUp();
        // Set after the base class has prepared its fixture and before any test calls open(), so
        // the dialog already finds the remote control enabled.
        preferences.setPreference("io/midi/useRemoteControl", true);
    }
};

// The position in this list is the remote id, 0 to 17, and the tests index it that way. rca2 is at
// 4 and rca12 at 14, so the number in a name is not the id.
QList<GreendotButton*> indicators(PreferenceDialog* d)
{
    return { d->rewindActive, d->togglePlayActive, d->playActive, d->stopActive, d->rca2, d->rca3,
             d->rca4, d->rca5, d->rca6, d->rca7, d->rca8, d->rca9, d->rca10, d->rca11, d->rca12,
             d->recordUndoActive, d->editModeActive, d->realtimeAdvanceActive };
}

// In the same order as indicators(), so that one id finds both the button and its light. A new
// entry has to go to the same place in both lists.
QList<RecordButton*> recordButtons(PreferenceDialog* d)
{
    return { d->recordRewind, d->recordTogglePlay, d->recordPlay, d->recordStop, d->rcr2, d->rcr3,
             d->rcr4, d->rcr5, d->rcr6, d->rcr7, d->rcr8, d->rcr9, d->rcr10, d->rcr11, d->rcr12,
             d->recordUndo, d->recordEditMode, d->recordRealtimeAdvance };
}

// A page that is learning should give 1 and an idle one 0.
int checkedCount(const QList<RecordButton*>& buttons)
{
    int n = 0;
    for (RecordButton* b : buttons) {
        n += b->isChecked();
    }
    return n;
}

TEST_F(PreferenceRemote, TieLearnsTheNextControllerAndLightsItsIndicator)
{
    // Clears all 18 ids first, so that the one assignment made below, a note for id 2, is the only
    // reason for a light to be on.
    for (int id = 0; id < 18; ++id) {
        preferences.clearMidiRemote(id);
    }
    preferences.updateMidiRemote(2, MidiRemoteType::NoteOn, 60);
    PreferenceDialog* d = open();
    d->General->setCurrentWidget(d->tabNoteEntry);
    const QList<GreendotButton*> lights = indicators(d);
    const QList<RecordButton*> records = recordButtons(d);
    for (int id = 0; id < 18; ++id) {
        EXPECT_EQ(lights[id]->isChecked(), id == 2) << id;
        // The id in the button group has to equal the list position, since the id of the pressed
        // button becomes the window's learn index.
        EXPECT_EQ(d->recordButtons()->id(records[id]), id);
    }

    // These two have the ids 8 and 14. The second click has to take learning over from the first,
    // leaving one button down and 14 as the index.
    QTest::mouseClick(d->rcr6, Qt::LeftButton);
    QTest::mouseClick(d->rcr12, Qt::LeftButton);
    EXPECT_TRUE(d->rcr12->isChecked());
    EXPECT_EQ(checkedCount(records), 1) << "the other record button went off";
    EXPECT_EQ(window->remoteLearnIndex(), 14);
    // a second click leaves it on and still learning
    QTest::mouseClick(d->rcr12, Qt::LeftButton);
    EXPECT_TRUE(d->rcr12->isChecked());
    EXPECT_EQ(window->remoteLearnIndex(), 14);

    // The arguments are the controller number and its value. Only the number, 21, is kept in the
    // assignment.
    window->midiCtrlReceived(21, 127);
    EXPECT_EQ(preferences.midiRemote(14).type, MidiRemoteType::Controller);
    EXPECT_EQ(preferences.midiRemote(14).data, 21);
    // -1 means that nothing is being learnt: one message ends the learning, and the next
    // controller would not overwrite the assignment.
    EXPECT_EQ(window->remoteLearnIndex(), -1);
    EXPECT_TRUE(d->rca12->isChecked());
    EXPECT_EQ(checkedCount(records), 0);
    // stored at once: no Apply, and Cancel keeps it
    EXPECT_FALSE(button(d, QDialogButtonBox::Apply)->isEnabled());
    press(d, QDialogButtonBox::Cancel);
    EXPECT_EQ(preferences.midiRemote(14).type, MidiRemoteType::Controller);
}

TEST_F(PreferenceRemote, ClearDarkensEveryIndicatorAtOnceAndCancelKeepsIt)
{
    for (int id = 0; id < 18; ++id) {
        // Even ids get a note and odd ids a controller, with data from 40 to 57, so the lights are
        // tested for both kinds of assignment.
        preferences.updateMidiRemote(id, id % 2 ? MidiRemoteType::Controller : MidiRemoteType::NoteOn, 40 + id);
    }
    PreferenceDialog* d = open();
    d->General->setCurrentWidget(d->tabNoteEntry);
    for (GreendotButton* b : indicators(d)) {
        EXPECT_TRUE(b->isChecked()) << qPrintable(b->objectName());
    }
    QTest::mouseClick(d->midiRemoteControlClear, Qt::LeftButton);
    for (GreendotButton* b : indicators(d)) {
        EXPECT_FALSE(b->isChecked()) << qPrintable(b->objectName());
    }
    press(d, QDialogButtonBox::Cancel);
    // The store is read after Cancel: the ids are inactive there, so Clear wrote to it directly
    // and did not wait for OK or Apply.
    for (int id = 0; id < 18; ++id) {
        EXPECT_EQ(preferences.midiRemote(id).type, MidiRemoteType::Inactive) << id;
    }
}

// The colour in the middle of the button as drawn.
QColor middle(QWidget* w)
{
    // The centre is worked out from the image and not from the widget, because on a scaled display
    // the grabbed image has more pixels than the widget's size says.
    const QImage image = w->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

TEST_F(PreferenceRemote, ButtonsShowTheirOnIconOnlyWhileChecked)
{
    for (int id = 0; id < 18; ++id) {
        preferences.clearMidiRemote(id);
    }
    // Gives id 0 an assignment and leaves id 3 without one, so rewindActive and stopActive show
    // the two states of the light.
    preferences.updateMidiRemote(0, MidiRemoteType::NoteOn, 30);
    PreferenceDialog* d = open();
    d->General->setCurrentWidget(d->tabNoteEntry);
    // Leaves recordPlay checked while the pixels are read; recordStop is the unchecked one to
    // compare with.
    QTest::mouseClick(d->recordPlay, Qt::LeftButton);
    const struct {
        QWidget* button;
        QColor colour;
    } cases[] = {
        { d->rewindActive, QColor("#43a047") },    // green dot: assigned
        { d->stopActive, QColor("#1b5e20") },      // dark dot: nothing assigned
        { d->recordPlay, QColor("#d32f2f") },      // learning: the filled record icon
        { d->recordStop, QColor("#ffffff") },      // the hollow one
    };
    for (const auto& c : cases) {
        EXPECT_EQ(middle(c.button), c.colour) << qPrintable(c.button->objectName());
    }
    // The click above left the window waiting for a controller for id 2. Learning is ended by hand
    // here, as no MIDI message arrives to do it.
    window->setRemoteLearnIndex(-1);
    press(d, QDialogButtonBox::Cancel);
}

}  // namespace tst_preferenceremote
