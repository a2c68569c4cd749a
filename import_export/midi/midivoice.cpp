#include "midivoice.h"

#include "midioperationsdata.h"

namespace Cv {
namespace MidiVoice {

int toIntVoiceCount(MidiOperations::VoiceCount value)
{
    const int v = int(value);
    return v >= 0 && v <= 3 ? v + 1 : 4;
}

int voiceLimit()
{
    const MidiOperations::FileData* d = midiImportOperations.data();
    if (!d) {
        return toIntVoiceCount(MidiOperations::Opers().maxVoiceCount.value(-1));
    }
    return toIntVoiceCount(d->trackOpers.maxVoiceCount.value(midiImportOperations.currentTrack()));
}

bool separateVoices(std::multimap<int, MTrack>&, const TimeSigMap*)
{
    return false;
}

}  // namespace MidiVoice
}  // namespace Cv
