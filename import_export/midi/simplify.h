#ifndef CV_SIMPLIFY_H
#define CV_SIMPLIFY_H

#include <map>

#include "mtrack.h"

namespace Cv {

class TimeSigMap;

// Simpler durations of imported notes and rests.
namespace Simplify {

void simplifyDurationsNotDrums(std::multimap<int, MTrack>& tracks, const TimeSigMap* sigmap);
void simplifyDurationsForDrums(std::multimap<int, MTrack>& tracks, const TimeSigMap* sigmap);

}  // namespace Simplify
}  // namespace Cv

#endif
