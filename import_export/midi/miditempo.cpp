#include "miditempo.h"

namespace Cv {
namespace MidiTempo {

void setTempo(const std::multimap<int, MTrack>&, Score*)
{
}

}  // namespace MidiTempo
}  // namespace Cv
