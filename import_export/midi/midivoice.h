#ifndef CV_MIDIVOICE_H
#define CV_MIDIVOICE_H

#include <map>

#include "midioperationenums.h"
#include "mtrack.h"

namespace Cv {

class TimeSigMap;

// Voices of imported tracks.
namespace MidiVoice {

// 1 to 4 voices for the values 0 to 3; 4 for any other value.
int toIntVoiceCount(MidiOperations::VoiceCount value);
// The number of voices the current track may use.
int voiceLimit();

// Whether any chord changed its voice.
bool separateVoices(std::multimap<int, MTrack>& tracks, const TimeSigMap* sigmap);

}  // namespace MidiVoice
}  // namespace Cv

#endif
