#ifndef CV_MIDITUPLET_H
#define CV_MIDITUPLET_H

#include <utility>
#include <vector>

#include "midichord.h"

namespace Cv {

class MTrack;
class TimeSigMap;

namespace MidiTuplet {

using Interval = std::pair<ReducedFraction, ReducedFraction>;

// Whether two intervals (start, end) overlap; touching ends count only when not strict.
bool haveIntersection(const Interval& a, const Interval& b, bool strict = true);
bool haveIntersection(const Interval& interval, const std::vector<Interval>& intervals, bool strict = true);

void findAllTuplets(MidiTuplet::TupletMap& tuplets, ChordMap& chords, const TimeSigMap* sigmap,
                    const ReducedFraction& basicQuant);
// Drops the tuplets no chord or note of the track refers to.
void removeEmptyTuplets(MTrack& track);

}  // namespace MidiTuplet
}  // namespace Cv

#endif
