#ifndef CV_MIDIVOICE_H
#define CV_MIDIVOICE_H

#include <map>

#include "mtrack.h"

namespace Cv {

class TimeSigMap;

// Voices of imported tracks.
namespace MidiVoice {

// Whether any chord changed its voice.
bool separateVoices(std::multimap<int, MTrack>& tracks, const TimeSigMap* sigmap);

}  // namespace MidiVoice
}  // namespace Cv

#endif
