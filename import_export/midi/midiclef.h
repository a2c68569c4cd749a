#ifndef CV_MIDICLEF_H
#define CV_MIDICLEF_H

#include <climits>
#include <utility>
#include <vector>

#include "signatures/clef.h"
#include "miditie.h"

namespace Cv {

class InstrumentTemplate;
class Segment;
class Staff;

// Clefs of imported staves.
namespace MidiClef {

struct MinMaxPitch
{
    int lowest = INT_MAX;
    int highest = -1;
};

// Per clef index (0 treble, 1 bass): the penalties of the best paths ending at the
// current and the previous position, and the clef before each position on the best path.
using Penalties = int[2][2];
using Paths = std::vector<int>[2];

// The percussion clef for a drum staff without template, else treble and bass clefs
// from the pitches, with changes where the track's option allows them.
void createClefs(Staff* staff, int indexOfOperation, bool isDrumTrack);
void createClef(ClefType type, Staff* staff, int tick, bool isSmall);
void createMainClefFromAveragePitch(Staff* staff, int strack);

ClefType clefFromIndex(int index);
int clefMidPitch();
ClefType clefTypeFromAveragePitch(int averagePitch);
bool hasGFclefs(const InstrumentTemplate* templ);

std::pair<int, int> findAverageSegPitch(const Segment* seg, int strack);
MinMaxPitch findMinMaxSegPitch(const Segment* seg, int strack);
int findPitchPenaltyForClef(int pitch, int clefIndex);
int findClefChangePenalty(int pos, int prevClefIndex, const Paths& paths, const Segment* seg, const Staff* staff);
void makeDynamicProgrammingStep(Penalties& penalties, Paths& paths, int pos, MidiTie::TieStateMachine::State tieState,
                                const MinMaxPitch& minMaxPitch, const Segment* seg, const Staff* staff);
// Places the clefs of the best path ending in lastClef; false when the path has no change.
bool createClefs(Staff* staff, const Paths& paths, int lastClef, const std::vector<Segment*>& segments);

}  // namespace MidiClef
}  // namespace Cv

#endif
