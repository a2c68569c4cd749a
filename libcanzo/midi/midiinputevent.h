#ifndef CV_MIDIINPUTEVENT_H
#define CV_MIDIINPUTEVENT_H

namespace Cv {

// A key played on a MIDI keyboard: velocity 0 is a note off.
struct MidiInputEvent {
    int pitch = 0;
    bool chord = false;
    int velocity = 0;
};

}  // namespace Cv

#endif
