#include "midivoice.h"

namespace Cv {
namespace MidiVoice {

int toIntVoiceCount(MidiOperations::VoiceCount value)
{
    const int v = int(value);
    return v >= 0 && v <= 3 ? v + 1 : 4;
}

bool separateVoices(std::multimap<int, MTrack>&, const TimeSigMap*)
{
    return false;
}

}  // namespace MidiVoice
}  // namespace Cv
