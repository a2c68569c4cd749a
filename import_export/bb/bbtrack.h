#ifndef CV_BBTRACK_H
#define CV_BBTRACK_H

#include "midi/eventlist.h"

namespace Cv {

class BBFile;

// The notes of one MIDI channel of a Band-in-a-Box song.
class BBTrack
{
public:
    explicit BBTrack(BBFile* f) : _file(f) {}

    EventList& events() { return _events; }
    const EventList& events() const { return _events; }
    int outChannel() const { return _outChannel; }
    void setOutChannel(int n) { _outChannel = n; }
    bool drumTrack() const { return _drumTrack; }

    // Quantises the notes bar by bar and cuts overlapping notes of a pitch.
    void cleanup();
    // Notes starting and ending within 3 ticks of each other become chord events.
    void findChords();
    int separateVoices(int) { return 1; }

private:
    void quantize(int startTick, int endTick, EventList* dst);

    BBFile* _file = nullptr;
    EventList _events;
    int _outChannel = -1;
    bool _drumTrack = false;
};

}  // namespace Cv

#endif
