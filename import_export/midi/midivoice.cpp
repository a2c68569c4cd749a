#include "midivoice.h"

namespace Cv {
namespace MidiVoice {

bool separateVoices(std::multimap<int, MTrack>&, const TimeSigMap*)
{
    return false;
}

}  // namespace MidiVoice
}  // namespace Cv
