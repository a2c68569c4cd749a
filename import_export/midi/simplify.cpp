#include "simplify.h"

namespace Cv {
namespace Simplify {

void simplifyDurationsNotDrums(std::multimap<int, MTrack>&, const TimeSigMap*)
{
}

void simplifyDurationsForDrums(std::multimap<int, MTrack>&, const TimeSigMap*)
{
}

}  // namespace Simplify
}  // namespace Cv
