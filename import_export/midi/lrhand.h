#ifndef CV_LRHAND_H
#define CV_LRHAND_H

#include <map>

#include "mtrack.h"

namespace Cv {

// Splitting a track into right and left hand staves.
namespace LRHand {

bool needToSplit(const ChordMap& chords, int midiProgram, bool isDrumTrack);
void splitIntoLeftRightHands(std::multimap<int, MTrack>& tracks);

}  // namespace LRHand
}  // namespace Cv

#endif
