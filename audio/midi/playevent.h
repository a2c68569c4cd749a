#ifndef CV_PLAYEVENT_H
#define CV_PLAYEVENT_H

#include "midi/midicoreevent.h"

namespace Cv {

// A channel event for a synthesizer, with a tuning in cents added to the note's pitch.
class PlayEvent : public MidiCoreEvent
{
public:
    PlayEvent() = default;
    PlayEvent(unsigned char type, unsigned char channel, unsigned char a, unsigned char b, float tuning = 0.0f)
        : MidiCoreEvent(type, channel, a, b), _tuning(tuning) {}

    float getTuning() const { return _tuning; }
    void setTuning(float v) { _tuning = v; }

private:
    float _tuning = 0.0f;
};

}  // namespace Cv

#endif
