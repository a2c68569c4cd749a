#ifndef CV_SEQUENCER_H
#define CV_SEQUENCER_H

namespace Cv {

class NPlayEvent;
enum class BeatType : char;

// What the engine asks of the sequencer (Canzo::seq): sounding single
// events outside playback, and keeping playback rendering apart from edits.
class Sequencer
{
public:
    virtual ~Sequencer() = default;

    // Sends one event to the synthesizers at once.
    virtual void sendEvent(const NPlayEvent&) = 0;
    // Sounds pitch on channel with a tuning in cents.
    virtual void startNote(int channel, int pitch, int velo, double tuning) = 0;
    // The same for duration milliseconds, after silencing all notes.
    virtual void startNote(int channel, int pitch, int velo, int duration, double tuning) = 0;
    // Sounds one metronome click while playback is stopped.
    virtual void playMetronomeBeat(BeatType type) = 0;
    // Returns when no playback rendering of a score runs on another thread;
    // called before the score is edited.
    virtual void waitForRendering() {}
};

}  // namespace Cv

#endif
