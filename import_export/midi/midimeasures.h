#ifndef CV_MIDIMEASURES_H
#define CV_MIDIMEASURES_H

#include <QList>

#include "mtrack.h"

namespace Cv {

class Chord;
class Drumset;
class Measure;
class Score;

// Measures from the first to the last chord; lastTick becomes the end of the last one.
void createMeasures(const ReducedFraction& firstTick, ReducedFraction& lastTick, Score* score);
// Whether the time signatures of bars 1 and 2 are equal as values (true for at most 2 bars).
bool areNextBarsEqual(const Score* score, int barCount);
// May create a pickup of bar 0 (one or two measures), moving firstBarIndex and barCount.
void tryCreatePickupMeasure(const ReducedFraction& firstTick, Score* score, int* firstBarIndex, int* barCount);
bool isPickupWithLessTimeSig(const ReducedFraction& firstBarTimeSig, const ReducedFraction& secondBarTimeSig);
bool isPickupWithGreaterTimeSig(const ReducedFraction& firstBarTimeSig, const ReducedFraction& secondBarTimeSig,
                                const ReducedFraction& firstTick);
// The measure at the first tick of a bar of the time signature map.
Measure* barFromIndex(const Score* score, int barIndex);
// Chords, rests, ties and tuplets of the tracks into their staves.
void createNotes(const ReducedFraction& lastTick, QList<MTrack>& tracks);
void createTimeSignatures(Score* score);
// The length cut at the end of the measure.
ReducedFraction splitDurationOnBarBoundary(const ReducedFraction& len, const ReducedFraction& onTime,
                                           const Measure* measure);
void setMusicNotesFromMidi(Score* score, const QList<MidiNote>& midiNotes, Chord* chord, const Drumset* drumset,
                           bool useDrumset);
// Starts a tie at each of the chord's notes of the MIDI notes, kept in their tie.
void setTies(Chord* chord, Score* score, QList<MidiNote>& midiNotes);

}  // namespace Cv

#endif
