#ifndef CV_MIDIBEAT_H
#define CV_MIDIBEAT_H

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "beat/event.h"
#include "humanbeatdata.h"
#include "mtrack.h"

namespace Cv {

class TimeSigMap;

// Beats of human performances. Times of the tracker are seconds; a chord's
// time in seconds is its ticks divided by ticks per second.
namespace MidiBeat {

using ChordEntry = std::pair<const ReducedFraction, MidiChord>;
using SalienceFunc = double (*)(const ChordEntry& chord, double ticksPerSec);

// Finds the beats of the chords and stores the best grid with its time
// signature: the one at tick 0 when the file states it, else the meter that
// fits the beats best.
void findBeatLocations(const ChordMap& allChords, TimeSigMap* sigmap, double ticksPerSec, bool timeSigStated);
// Applies the time signature of the beats found at the first import.
void setTimeSignature(TimeSigMap* sigmap);
void adjustChordsToBeats(std::multimap<int, MTrack>& tracks);
// Keeps every other beat; an even count gets one beat added at the end.
void removeEvery2ndBeat(std::set<ReducedFraction>& beatSet);

double findChordSalience1(const ChordEntry& chord, double ticksPerSec);
double findChordSalience2(const ChordEntry& chord, double ticksPerSec);
::EventList prepareChordEvents(const ChordMap& chords, SalienceFunc salience, double ticksPerSec);
std::vector<ReducedFraction> findTimeSignatures(const ReducedFraction& timeSigAtZero, bool stated);
int beatsInBar(const ReducedFraction& barFraction);
double findMatchRank(const std::set<ReducedFraction>& beatSet, const ::EventList& events,
                     const std::vector<int>& levels, int beatsInBar, double ticksPerSec);
MidiOperations::HumanBeatData prepareHumanBeatData(const std::vector<double>& beats, const ChordMap& chords,
                                                   double ticksPerSec, int beatsInBar);
void addFirstBeats(std::set<ReducedFraction>& beatSet, const ReducedFraction& firstTick, int beatsInBar,
                   int& addedFirstBeats);
void addLastBeats(std::set<ReducedFraction>& beatSet, const ReducedFraction& lastTick, int beatsInBar,
                  int& addedLastBeats);
ReducedFraction findLastChordTick(const ChordMap& chords);

}  // namespace MidiBeat
}  // namespace Cv

#endif
