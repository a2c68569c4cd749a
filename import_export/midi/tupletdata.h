#ifndef CV_TUPLETDATA_H
#define CV_TUPLETDATA_H

#include <map>
#include <vector>

#include "reducedfraction.h"

namespace Cv {

class DurationElement;

namespace MidiTuplet {

// One tuplet of an import track, keyed by its on time in the track.
struct TupletData
{
    int voice = 0;
    ReducedFraction onTime;
    ReducedFraction len;
    int tupletNumber = 0;
    // The chords and rests written into it, not owned.
    std::vector<DurationElement*> elements;
};

// A track's tuplets keyed by on time.
using TupletMap = std::multimap<ReducedFraction, TupletData>;

}  // namespace MidiTuplet

}  // namespace Cv

#endif
