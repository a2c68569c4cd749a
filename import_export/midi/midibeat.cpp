#include "midibeat.h"

namespace Cv {
namespace MidiBeat {

void setTimeSignature(TimeSigMap*)
{
}

void adjustChordsToBeats(std::multimap<int, MTrack>&)
{
}

}  // namespace MidiBeat
}  // namespace Cv
