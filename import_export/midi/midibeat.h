#ifndef CV_MIDIBEAT_H
#define CV_MIDIBEAT_H

#include <map>

#include "mtrack.h"

namespace Cv {

class TimeSigMap;

// Beats of human performances.
namespace MidiBeat {

// Applies the time signature of the beats found at the first import.
void setTimeSignature(TimeSigMap* sigmap);
void adjustChordsToBeats(std::multimap<int, MTrack>& tracks);

}  // namespace MidiBeat
}  // namespace Cv

#endif
