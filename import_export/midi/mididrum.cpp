#include "mididrum.h"

namespace Cv {
namespace MidiDrum {

void splitDrumVoices(std::multimap<int, MTrack>&)
{
}

void splitDrumTracks(std::multimap<int, MTrack>&)
{
}

void setStaffBracketForDrums(QList<MTrack>&)
{
}

}  // namespace MidiDrum
}  // namespace Cv
