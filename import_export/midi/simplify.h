#ifndef CV_SIMPLIFY_H
#define CV_SIMPLIFY_H

#include <map>

#include <QList>

#include "notes/durationtype.h"
#include "mtrack.h"

namespace Cv {

class TimeSigMap;

// Simpler durations of imported notes and rests.
namespace Simplify {

void simplifyDurations(std::multimap<int, MTrack>& tracks, const TimeSigMap* sigmap, bool isDrumTrack);
void simplifyDurationsNotDrums(std::multimap<int, MTrack>& tracks, const TimeSigMap* sigmap);
void simplifyDurationsForDrums(std::multimap<int, MTrack>& tracks, const TimeSigMap* sigmap);

// Lengthens every note of the chords where fewer values result.
void minimizeNumberOfRests(ChordMap& chords, const TimeSigMap* sigmap, const MidiTuplet::TupletMap& tuplets,
                           bool isDrumTrack);
// Lengthens the note up to endTime, in steps of its off time grid, when that needs fewer values.
void lengthenNote(MidiNote& note, int voice, const ReducedFraction& noteOnTime, const ReducedFraction& durationStart,
                  const ReducedFraction& endTime, const ReducedFraction& barStart, const ReducedFraction& barFraction,
                  const MidiTuplet::TupletMap& tuplets, bool isDrumTrack);
// Cuts a drum note to a 32nd, or to one note of its chord's tuplet.
void shortenDrumNote(MidiNote& note, ChordMap::iterator chord, const ChordMap& chords);
// Whether any value is a 16th or shorter.
bool hasComplexBeamedDurations(const QList<std::pair<ReducedFraction, TDuration> >& list);

}  // namespace Simplify
}  // namespace Cv

#endif
