#include "midituplet.h"

#include <map>
#include <set>

#include "mtrack.h"

namespace Cv {
namespace MidiTuplet {

const TupletLimits& tupletLimits(int tupletNumber)
{
    static const std::map<int, TupletLimits> table = {
        { 2, { ReducedFraction(2, 3), 1, 2, 2, 2 } },
        { 3, { ReducedFraction(3, 2), 1, 3, 3, 2 } },
        { 4, { ReducedFraction(4, 3), 3, 4, 3, 3 } },
        { 5, { ReducedFraction(5, 4), 3, 4, 4, 4 } },
        { 7, { ReducedFraction(7, 8), 4, 6, 5, 6 } },
        { 9, { ReducedFraction(9, 8), 6, 7, 7, 8 } },
    };
    return table.at(tupletNumber);
}

std::vector<TupletData> findTupletsInBarForDuration(int voice, const ReducedFraction& barStart,
                                                    const ReducedFraction& durationOnTime,
                                                    const ReducedFraction& durationLen, const TupletMap& tuplets)
{
    std::vector<TupletData> result;
    for (auto it = tuplets.lower_bound(barStart); it != tuplets.end() && it->first < durationOnTime + durationLen;
         ++it) {
        const TupletData& t = it->second;
        if (t.voice == voice && durationOnTime < t.onTime + t.len) {
            result.push_back(t);
            result.back().onTime -= barStart;
        }
    }
    return result;
}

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
