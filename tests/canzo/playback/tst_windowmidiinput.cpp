// MIDI keys and controllers reaching the main window: chords of held keys,
// the drum channel, learning and running remote-control assignments, modal
// dialogs and switching MIDI input on.

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QSignalSpy>

#include "audio/seqdoubles.h"
#include "playback/cantoviaplaybackhost.h"
#include "scoreview/scoreview.h"
#include "seq.h"
#include "shortcut.h"
#include "canzo/windowtest.h"

namespace tst_windowmidiinput {

using namespace Cv;
using namespace CvTest;

// A view that records the notes it is handed.
class RecordingView : public ScoreView
{
public:
    void midiNoteReceived(int pitch, bool chord, int velo) override { got.push_back({ pitch, chord, velo }); }

    struct Key {
        int pitch;
        bool chord;
        int velo;
        bool operator==(const Key& k) const { return pitch == k.pitch && chord == k.chord && velo == k.velo; }
    };
    std::vector<Key> got;
};

std::ostream& operator<<(std::ostream& os, const RecordingView::Key& k)
{
    return os << k.pitch << (k.chord ? " chord " : " ") << k.velo;
}

using Keys = std::vector<RecordingView::Key>;

class WindowMidiInput : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        MasterScore* score = window->openScore(writeScore("keys.cvcx"));
        ASSERT_NE(score, nullptr);
        view.setScore(score);
        window->setCurrentScoreView(&view);
        // no key is left held by an earlier test
        window->midiNoteReceived(0, 0, 0);
        window->midiNoteReceived(0, 0, 0);
        window->midiNoteReceived(0, 0, 0);
        view.got.clear();
    }
    void TearDown() override
    {
        window->setCurrentScoreView(nullptr);
        if (QAction* play = getAction("play")) {
            play->setChecked(false);
        }
        WindowTest::TearDown();
    }

    void press(int pitch, int channel = 0) { window->midiNoteReceived(channel, pitch, 100); }
    void release(int pitch, int channel = 0) { window->midiNoteReceived(channel, pitch, 0); }
    // The keys the view got since the last call.
    Keys got()
    {
        Keys k = view.got;
        view.got.clear();
        return k;
    }
    void useRemote(std::initializer_list<std::pair<int, int>> noteAssignments)
    {
        preferences.setPreference("io/midi/useRemoteControl", true);
        for (const auto& a : noteAssignments) {
            preferences.updateMidiRemote(a.first, MidiRemoteType::NoteOn, a.second);
        }
    }

    RecordingView view;
};

TEST_F(WindowMidiInput, HeldKeysChordExceptOnTheDrumChannel)
{
    press(60);
    press(64);
    press(67);
    EXPECT_EQ(got(), (Keys { { 60, false, 100 }, { 64, true, 100 }, { 67, true, 100 } }));
    release(60);
    release(64);
    release(67);
    EXPECT_EQ(got(), (Keys { { 60, false, 0 }, { 64, false, 0 }, { 67, false, 0 } }));
    press(62);
    EXPECT_EQ(got(), (Keys { { 62, false, 100 } }));

    // drum keys neither join the held key nor count as held
    press(36, 9);
    press(38, 9);
    release(36, 9);
    release(38, 9);
    EXPECT_EQ(got(), (Keys { { 36, false, 100 }, { 38, false, 100 }, { 36, false, 0 }, { 38, false, 0 } }));
    press(65);
    release(62);
    release(65);
    press(69);
    EXPECT_EQ(got(), (Keys { { 65, true, 100 }, { 62, false, 0 }, { 65, false, 0 }, { 69, false, 100 } }));
}

TEST_F(WindowMidiInput, LearnedRewindKeyNeverReachesNoteEntry)
{
    window->setRemoteLearnIndex(0);
    press(21);
    EXPECT_EQ(window->remoteLearnIndex(), -1);
    const MidiRemoteAssignment a = preferences.midiRemote(0);
    EXPECT_EQ(a.type, MidiRemoteType::NoteOn);
    EXPECT_EQ(a.data, 21);
    EXPECT_TRUE(got().empty());

    QSignalSpy rewind(getAction("rewind"), &QAction::triggered);
    // with the remote control off it is an ordinary key
    press(21);
    EXPECT_EQ(got(), (Keys { { 21, false, 100 } }));
    release(21);
    got();

    preferences.setPreference("io/midi/useRemoteControl", true);
    press(60);
    press(21);
    release(21);
    // the remote key also resets the held count
    press(64);
    EXPECT_EQ(rewind.count(), 1);
    EXPECT_EQ(got(), (Keys { { 60, false, 100 }, { 21, false, 0 }, { 64, false, 100 } }));

    // controllers are learned and matched as controllers
    window->setRemoteLearnIndex(15);
    window->midiCtrlReceived(64, 127);
    EXPECT_EQ(preferences.midiRemote(15).type, MidiRemoteType::Controller);
    EXPECT_EQ(preferences.midiRemote(15).data, 64);
    QSignalSpy undo(getAction("undo"), &QAction::triggered);
    window->midiCtrlReceived(64, 127);
    window->midiCtrlReceived(64, 0);
    EXPECT_EQ(undo.count(), 1);
}

TEST_F(WindowMidiInput, ReleaseRepeatsOnlyTheRealtimeAdvance)
{
    // the dispatch refuses real-time advance outside real-time entry with a box
    ModalScript refusals;
    useRemote({ { 17, 22 }, { 4, 23 } });
    // advancing belongs to real-time entry
    window->changeState(STATE_NOTE_ENTRY_METHOD_REALTIME_AUTO);
    QSignalSpy advance(getAction("realtime-advance"), &QAction::triggered);
    QSignalSpy whole(getAction("pad-note-1"), &QAction::triggered);
    press(22);
    release(22);
    EXPECT_EQ(advance.count(), 2);
    press(23);
    release(23);
    EXPECT_EQ(whole.count(), 1);
    // the other release is not taken: note entry sees it
    EXPECT_EQ(got(), (Keys { { 23, false, 0 } }));

    preferences.setPreference("io/midi/advanceOnRelease", false);
    press(22);
    release(22);
    EXPECT_EQ(advance.count(), 3);
    EXPECT_EQ(got(), (Keys { { 22, false, 0 } }));
}

TEST_F(WindowMidiInput, PlayAssignmentsFollowTheirCondition)
{
    useRemote({ { 2, 24 }, { 3, 25 } });
    QAction* play = getAction("play");
    QSignalSpy played(play, &QAction::triggered);
    play->setChecked(true);
    // "start" while playing: taken, nothing done
    EXPECT_TRUE(window->processMidiRemote(MidiRemoteType::NoteOn, 24, 100));
    press(24);
    EXPECT_EQ(played.count(), 0);
    EXPECT_TRUE(got().empty());
    // "stop" while playing
    press(25);
    EXPECT_EQ(played.count(), 1);
    EXPECT_FALSE(play->isChecked());
    press(25);
    EXPECT_EQ(played.count(), 1);
    EXPECT_TRUE(got().empty());
}

TEST_F(WindowMidiInput, ModalDialogDropsNotesAndResetsTheHeldCount)
{
    press(60);
    QDialog dialog(window.get());
    dialog.setModal(true);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    press(64);
    dialog.hide();
    press(67);
    EXPECT_EQ(got(), (Keys { { 60, false, 100 }, { 67, false, 100 } }));

    // disabled input reaches nobody
    preferences.setPreference("io/midi/enableInput", false);
    press(69);
    window->setRemoteLearnIndex(3);
    press(70);
    EXPECT_EQ(window->remoteLearnIndex(), 3);
    EXPECT_TRUE(got().empty());
    window->setRemoteLearnIndex(-1);
    preferences.setPreference("io/midi/enableInput", true);
}

// Keys the audio thread received reach the window with the sequencer's heartbeat.
TEST_F(WindowMidiInput, SequencerHeartbeatDeliversKeysAndControllers)
{
    CantoviaPlaybackHost host;
    PlaybackHost* previous = playbackHost;
    playbackHost = &host;
    useRemote({});
    preferences.updateMidiRemote(16, MidiRemoteType::Controller, 7);
    QSignalSpy noteInput(getAction("note-input"), &QAction::triggered);
    Seq sequencer;
    sequencer.eventToGui(NPlayEvent(ME_NOTEON, 0, 60, 90));
    sequencer.eventToGui(NPlayEvent(ME_NOTEON, 0, 64, 90));
    sequencer.eventToGui(NPlayEvent(ME_NOTEOFF, 0, 60, 64));
    sequencer.eventToGui(NPlayEvent(ME_CONTROLLER, 0, 7, 100));
    sequencer.heartBeatTimeout();
    playbackHost = previous;
    EXPECT_EQ(got(), (Keys { { 60, false, 90 }, { 64, true, 90 }, { 60, false, 0 } }));
    EXPECT_EQ(noteInput.count(), 1);
    getAction("note-input")->setChecked(false);
}

TEST_F(WindowMidiInput, SwitchingInputOnRestartsTheEngineOnlyFromOff)
{
    for (const char* key : { "io/pulseAudio/usePulseAudio", "io/portAudio/usePortAudio", "io/alsa/useAlsaAudio",
                             "io/jack/useJackAudio", "io/jack/useJackMIDI" }) {
        preferences.setPreference(key, false);
    }
    Seq sequencer;
    seq = &sequencer;
    sequencer.setDriver(new FakeDriver(&sequencer));
    ASSERT_TRUE(sequencer.init());

    // the window starts with the command checked as the preference says
    EXPECT_TRUE(getAction("midi-on")->isChecked());
    window->enableMidiIn(true);
    EXPECT_TRUE(sequencer.isRunning());
    window->enableMidiIn(false);
    EXPECT_FALSE(window->isMidiInEnabled());
    EXPECT_TRUE(sequencer.isRunning());
    // a restart finds no sound system here, so the sequencer stops
    window->enableMidiIn(true);
    EXPECT_TRUE(window->isMidiInEnabled());
    EXPECT_FALSE(sequencer.isRunning());
    seq = nullptr;
}

}  // namespace tst_windowmidiinput
