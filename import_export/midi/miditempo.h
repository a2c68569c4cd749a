#ifndef CV_MIDITEMPO_H
#define CV_MIDITEMPO_H

#include <map>

#include "mtrack.h"

namespace Cv {

class Score;

// Tempo of imported files. Tempos are quarter notes per second.
namespace MidiTempo {

ReducedFraction time2Tick(double time, double ticksPerSec);
// The tempo of the first tempo event in key order; 2.0 when there is none.
double findBasicTempo(const std::multimap<int, MTrack>& tracks, bool isOnlyWithChords);
double roundToBpm(double tempo);
// The first tempo set at a tick wins; writes a tempo text when the file shows them.
void setTempoToScore(Score* score, int tick, double tempo);
void applyAllTempoEvents(const std::multimap<int, MTrack>& tracks, Score* score);
void setTempo(const std::multimap<int, MTrack>& tracks, Score* score);

}  // namespace MidiTempo
}  // namespace Cv

#endif
