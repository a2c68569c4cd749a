#include "lrhand.h"

namespace Cv {
namespace LRHand {

bool needToSplit(const ChordMap&, int, bool)
{
    return false;
}

void splitIntoLeftRightHands(std::multimap<int, MTrack>&)
{
}

}  // namespace LRHand
}  // namespace Cv
