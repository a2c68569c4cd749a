#ifndef CV_MIDITRACK_H
#define CV_MIDITRACK_H

#include <map>

#include "midi/midievent.h"

namespace Cv {

// The sound set a file was made for, as its reset messages tell.
enum class MidiType : char { UNKNOWN = 0, GM = 1, GS = 2, XG = 4 };

// One track of a MIDI file: events keyed by absolute tick, those of one
// tick in insertion order.
class MidiTrack
{
public:
    using Events = std::multimap<int, MidiEvent>;

    const Events& events() const { return _events; }
    Events& events() { return _events; }
    // After the events already at tick.
    void insert(int tick, const MidiEvent& e) { _events.insert({ tick, e }); }

    int outChannel() const { return _outChannel; }
    // Channel 9 also makes the track a drum track.
    void setOutChannel(int channel);
    int outPort() const { return _outPort; }
    void setOutPort(int port) { _outPort = port; }
    bool drumTrack() const { return _drumTrack; }
    void setDrumTrack(bool v) { _drumTrack = v; }

    // Turns note-ons and their ends into notes with a length, folds
    // parameter-number controllers into their data entries and drops the
    // bank selects and the GM, GS and XG reset messages. *type (shared by
    // all tracks of a file) becomes the type of the last reset found.
    void mergeNoteOnOffAndFindMidiType(MidiType* type);

private:
    Events _events;
    int _outChannel = -1;
    int _outPort = -1;
    bool _drumTrack = false;
};

}  // namespace Cv

#endif
