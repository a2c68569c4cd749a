#ifndef CV_MIDITIE_H
#define CV_MIDITIE_H

#include <set>

namespace Cv {

class Segment;

// Ties of the imported chords, as the clef assignment reads them.
namespace MidiTie {

// Whether the chord of voice in the segment has a note tied forward (back).
bool isTiedFor(const Segment* seg, int strack, int voice);
bool isTiedBack(const Segment* seg, int strack, int voice);

// Follows the ties of the four voices of a staff segment by segment.
class TieStateMachine
{
public:
    enum class State : char {
        UNTIED, TIED_FOR, TIED_BOTH, TIED_BACK
    };

    void addSeg(const Segment* seg, int strack);
    State state() const { return _state; }

private:
    std::set<int> _tiedVoices;
    State _state = State::UNTIED;
};

}  // namespace MidiTie
}  // namespace Cv

#endif
