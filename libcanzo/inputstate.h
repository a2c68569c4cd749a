#ifndef CV_INPUTSTATE_H
#define CV_INPUTSTATE_H

#include "fraction.h"

namespace Cv {

class Segment;

// The note-input cursor. So far its segment and track.
class InputState
{
public:
    Segment* segment() const { return _segment; }
    void setSegment(Segment* s) { _segment = s; }
    int track() const { return _track; }
    void setTrack(int v) { _track = v; }
    // The cursor's tick, 0/1 without a segment.
    Fraction tick() const;

private:
    Segment* _segment = nullptr;
    int _track = 0;
};

}  // namespace Cv

#endif
