#ifndef CV_MIDIREMOTE_H
#define CV_MIDIREMOTE_H

namespace Cv {

// The kind of MIDI event a remote-control assignment reacts to.
enum class MidiRemoteType : char {
    Inactive = -1,
    NoteOn = 0,
    Controller = 1,
};

// A learned remote-control trigger: the note's pitch or the controller number.
struct MidiRemoteAssignment {
    MidiRemoteType type = MidiRemoteType::Inactive;
    int data = 0;
};

}  // namespace Cv

#endif
