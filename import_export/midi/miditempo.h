#ifndef CV_MIDITEMPO_H
#define CV_MIDITEMPO_H

#include <map>

#include "mtrack.h"

namespace Cv {

class Score;

// Tempo of imported files.
namespace MidiTempo {

void setTempo(const std::multimap<int, MTrack>& tracks, Score* score);

}  // namespace MidiTempo
}  // namespace Cv

#endif
