#ifndef CV_SEQUENCER_H
#define CV_SEQUENCER_H

namespace Cv {

class NPlayEvent;

// What the engine asks of the sequencer (Canzo::seq): sounding single
// events outside playback.
class Sequencer
{
public:
    virtual ~Sequencer() = default;

    // Sends one event to the synthesizers at once.
    virtual void sendEvent(const NPlayEvent&) = 0;
    // Sounds pitch on channel; time is 0.0 for now.
    virtual void startNote(int channel, int pitch, int velo, double time) = 0;
};

}  // namespace Cv

#endif
