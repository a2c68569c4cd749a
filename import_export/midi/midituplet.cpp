#include "midituplet.h"

#include <set>

#include "mtrack.h"

namespace Cv {
namespace MidiTuplet {

bool haveIntersection(const Interval& a, const Interval& b, bool strict)
{
    if (strict) {
        return a.second > b.first && a.first < b.second;
    }
    return a.second >= b.first && a.first <= b.second;
}

bool haveIntersection(const Interval& interval, const std::vector<Interval>& intervals, bool strict)
{
    for (const Interval& i : intervals) {
        if (haveIntersection(i, interval, strict)) {
            return true;
        }
    }
    return false;
}

void findAllTuplets(MidiTuplet::TupletMap&, ChordMap&, const TimeSigMap*, const ReducedFraction&)
{
}

void removeEmptyTuplets(MTrack& track)
{
    if (track.tuplets.empty()) {
        return;
    }
    std::set<const MidiTuplet::TupletData*> used;
    for (const auto& chord : track.chords) {
        if (chord.second.isInTuplet) {
            used.insert(&chord.second.tuplet->second);
        }
        for (const MidiNote& note : chord.second.notes) {
            if (note.isInTuplet) {
                used.insert(&note.tuplet->second);
            }
        }
    }
    for (auto it = track.tuplets.begin(); it != track.tuplets.end();) {
        if (used.count(&it->second)) {
            ++it;
        } else {
            it = track.tuplets.erase(it);
        }
    }
}

}  // namespace MidiTuplet
}  // namespace Cv
