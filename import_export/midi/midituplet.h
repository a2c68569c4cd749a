#ifndef CV_MIDITUPLET_H
#define CV_MIDITUPLET_H

#include <utility>
#include <vector>

#include "midichord.h"
#include "tupletlimits.h"

namespace Cv {

class MTrack;
class TimeSigMap;

namespace MidiTuplet {

using Interval = std::pair<ReducedFraction, ReducedFraction>;

// Whether two intervals (start, end) overlap; touching ends count only when not strict.
bool haveIntersection(const Interval& a, const Interval& b, bool strict = true);
bool haveIntersection(const Interval& interval, const std::vector<Interval>& intervals, bool strict = true);

// The limits of a tuplet number of the table (2, 3, 4, 5, 7, 9).
const TupletLimits& tupletLimits(int tupletNumber);
// Copies of the tuplets of a voice from barStart that reach into the span, on times relative to barStart.
std::vector<TupletData> findTupletsInBarForDuration(int voice, const ReducedFraction& barStart,
                                                    const ReducedFraction& durationOnTime,
                                                    const ReducedFraction& durationLen, const TupletMap& tuplets);

void findAllTuplets(MidiTuplet::TupletMap& tuplets, ChordMap& chords, const TimeSigMap* sigmap,
                    const ReducedFraction& basicQuant);
// Drops the tuplets no chord or note of the track refers to.
void removeEmptyTuplets(MTrack& track);

}  // namespace MidiTuplet
}  // namespace Cv

#endif
