#ifndef CV_NPLAYEVENT_H
#define CV_NPLAYEVENT_H

#include "midi/playevent.h"

namespace Cv {

class Harmony;
class Note;

// A play event of the sequencer, with where in the score it came from.
class NPlayEvent : public PlayEvent
{
public:
    NPlayEvent() = default;
    NPlayEvent(unsigned char type, unsigned char channel, unsigned char a, unsigned char b)
        : PlayEvent(type, channel, a, b) {}

    const Note* note() const { return _note; }
    void setNote(const Note* n) { _note = n; }
    const Harmony* harmony() const { return _harmony; }
    void setHarmony(const Harmony* h) { _harmony = h; }
    int getOriginatingStaff() const { return _origin; }
    void setOriginatingStaff(int i) { _origin = i; }

private:
    const Note* _note = nullptr;
    const Harmony* _harmony = nullptr;
    int _origin = -1;
};

}  // namespace Cv

#endif
