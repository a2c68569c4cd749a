// Notes and controllers of MIDI keyboards: learning and running the remote
// control, and note entry in the current score view.

#include "cantovia.h"

#include <QAction>
#include <QApplication>

#include "pianotools.h"
#include "prefs/preferencedialog.h"
#include "prefs/preferences.h"
#include "scoreview/scoreview.h"
#include "shortcut.h"

namespace Cv {

// the drum channel's keys never join a chord
static constexpr int MIDI_DRUM_CHANNEL = 9;

// Keys held on non-drum channels; a key pressed while one is held joins
// the chord just entered.
static int heldMidiKeys = 0;

// The commands of the remote-control assignments, by id.
static const char* const midiRemoteCommands[] = {
    "rewind", "play", "play", "play", "pad-note-1", "pad-note-2", "pad-note-4", "pad-note-8", "pad-note-16",
    "pad-note-32", "pad-note-64", "rest", "pad-dot", "pad-dotdot", "tie", "undo", "note-input", "realtime-advance",
};
static constexpr int MIDI_REMOTE_COUNT = int(sizeof(midiRemoteCommands) / sizeof(midiRemoteCommands[0]));
static constexpr int MIDI_REMOTE_PLAY_START = 2;
static constexpr int MIDI_REMOTE_PLAY_STOP = 3;
static constexpr int MIDI_REMOTE_REALTIME_ADVANCE = 17;

bool Cantovia::isMidiInEnabled() const
{
    return preferences.getBool("io/midi/enableInput");
}

void Cantovia::enableMidiIn(bool enable)
{
    const bool wasEnabled = isMidiInEnabled();
    preferences.setPreference("io/midi/enableInput", enable);
    // the drivers reopen with their input; switching off only drops the input
    if (!wasEnabled && enable) {
        restartAudioEngine();
    }
}

bool Cantovia::learnMidiRemote(MidiRemoteType type, int data)
{
    if (_remoteLearnIndex == -1) {
        return false;
    }
    preferences.updateMidiRemote(_remoteLearnIndex, type, data);
    _remoteLearnIndex = -1;
    if (_preferenceDialog) {
        _preferenceDialog->updateRemote();
    }
    return true;
}

void Cantovia::midiNoteReceived(int channel, int pitch, int velo)
{
    if (!isMidiInEnabled() || learnMidiRemote(MidiRemoteType::NoteOn, pitch)) {
        return;
    }
    if (processMidiRemote(MidiRemoteType::NoteOn, pitch, velo) || QApplication::activeModalWidget() || !_cv) {
        heldMidiKeys = 0;
        return;
    }
    const bool drum = channel == MIDI_DRUM_CHANNEL;
    if (velo == 0) {
        if (!drum && heldMidiKeys > 0) {
            --heldMidiKeys;
        }
        _cv->midiNoteReceived(pitch, false, 0);
    } else if (drum) {
        _cv->midiNoteReceived(pitch, false, velo);
    } else {
        _cv->midiNoteReceived(pitch, heldMidiKeys > 0, velo);
        ++heldMidiKeys;
    }
    if (_pianoTools && _pianoTools->isVisible()) {
        if (velo > 0) {
            _pianoTools->pressPitch(pitch);
        } else {
            _pianoTools->releasePitch(pitch);
        }
    }
}

void Cantovia::midiNoteReceived(int pitch, bool chord, int velo)
{
    if (_cv) {
        _cv->midiNoteReceived(pitch, chord, velo);
    }
}

void Cantovia::midiCtrlReceived(int controller, int value)
{
    if (!isMidiInEnabled() || learnMidiRemote(MidiRemoteType::Controller, controller)) {
        return;
    }
    processMidiRemote(MidiRemoteType::Controller, controller, value);
}

bool Cantovia::processMidiRemote(MidiRemoteType type, int data, int value)
{
    if (!preferences.getBool("io/midi/useRemoteControl")) {
        return false;
    }
    auto matches = [type, data](int id) {
        const MidiRemoteAssignment a = preferences.midiRemote(id);
        return a.type != MidiRemoteType::Inactive && a.type == type && a.data == data;
    };
    // of the releases only that of the real-time advance key counts
    if (value == 0 && (!preferences.getBool("io/midi/advanceOnRelease") || !matches(MIDI_REMOTE_REALTIME_ADVANCE))) {
        return false;
    }
    for (int id = 0; id < MIDI_REMOTE_COUNT; ++id) {
        if (!matches(id)) {
            continue;
        }
        if (!_cv) {
            return false;
        }
        QAction* a = getAction(midiRemoteCommands[id]);
        if (!a) {
            return true;
        }
        const bool playing = a->isChecked();
        if ((id == MIDI_REMOTE_PLAY_START && playing) || (id == MIDI_REMOTE_PLAY_STOP && !playing)) {
            return true;
        }
        a->activate(QAction::Trigger);
        return true;
    }
    return false;
}

}  // namespace Cv
