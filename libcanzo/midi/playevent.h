#ifndef CV_PLAYEVENT_H
#define CV_PLAYEVENT_H

#include "midi/midicoreevent.h"

namespace Cv {

// What a synthesizer plays: a channel message and a fine tuning in cents.
class PlayEvent : public MidiCoreEvent
{
public:
    PlayEvent() = default;
    PlayEvent(const MidiCoreEvent& e) : MidiCoreEvent(e) {}
    PlayEvent(unsigned char type, unsigned char channel, unsigned char a, unsigned char b, float tuning = 0.0f)
        : MidiCoreEvent(type, channel, a, b), _tuning(tuning) {}

    float tuning() const { return _tuning; }
    void setTuning(float v) { _tuning = v; }

protected:
    float _tuning = 0.0f;
};

}  // namespace Cv

#endif
