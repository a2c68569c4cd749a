#ifndef CV_HUMANBEATDATA_H
#define CV_HUMANBEATDATA_H

#include <set>

#include "reducedfraction.h"

namespace Cv {
namespace MidiOperations {

// The beat grid found in a human performance.
struct HumanBeatData
{
    std::set<ReducedFraction> beatSet;
    int addedFirstBeats = 0;
    int addedLastBeats = 0;
    ReducedFraction firstChordTick;
    ReducedFraction lastChordTick;
    ReducedFraction timeSig;
    bool measureCount2xLess = false;
};

}  // namespace MidiOperations
}  // namespace Cv

#endif
