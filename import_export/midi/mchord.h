/*
 * Offers functions that search, measure and change chord maps keyed by on time. Those taking a
 * const map or note list only read, while those taking a map or tracks by plain reference edit
 * them in place and may erase or add chords, so iterators held by a caller may not survive.
 * Several chords can share one on time.
 */
#ifndef CV_MCHORD_H
#define CV_MCHORD_H

#include <map>
#include <utility>
#include <vector>

#include "mtrack.h"

namespace Cv {

// Declared only, as this header needs no more than a pointer to it.
class TimeSigMap;

// Chord tools of the MIDI import.
namespace MChord {

ChordMap::const_iterator findFirstChordInRange(const ChordMap& chords, const ReducedFraction& startRangeTick,
                                               const ReducedFraction& endRangeTick);
ChordMap::iterator findFirstChordInRange(ChordMap& chords, const ReducedFraction& startRangeTick,
                                         const ReducedFraction& endRangeTick);
// The shortest note the import keeps, 1/128.
const ReducedFraction& minAllowedDuration();
// Gives 0 for an empty list, as does the maximum.
ReducedFraction minNoteOffTime(const QList<MidiNote>& notes);
ReducedFraction maxNoteOffTime(const QList<MidiNote>& notes);
ReducedFraction minNoteLen(const std::pair<const ReducedFraction, MidiChord>& chord);
ReducedFraction maxNoteLen(const std::pair<const ReducedFraction, MidiChord>& chord);
ReducedFraction findMinDuration(const ReducedFraction& onTime, const QList<MidiChord>& chords,
                                const ReducedFraction& length);
// Rounded to the nearest, halves up; the range must not be empty.
int chordAveragePitch(const QList<MidiNote>& notes, int beg, int end);
int chordAveragePitch(const QList<MidiNote>& notes);
ReducedFraction findMaxChordLength(const ChordMap& chords);
// The iterators returned point into the given map and last only as long as their chords.
std::vector<ChordMap::const_iterator> findChordsForTimeRange(int voice, const ReducedFraction& onTime,
                                                             const ReducedFraction& offTime, const ChordMap& chords,
                                                             const ReducedFraction& maxChordLength);
bool hasNotesWithEqualPitch(const MidiChord& chord1, const MidiChord& chord2);
bool isGrandStaffProgram(int program);

void setToNegative(ReducedFraction& v1, ReducedFraction& v2, ReducedFraction& v3);
// The time signature map is read without a null check once there are chords, so it must be given.
void setBarIndexes(ChordMap& chords, const ReducedFraction& basicQuant, const ReducedFraction& lastTick,
                   const TimeSigMap* sigmap);
void collectChords(MTrack& track, const ReducedFraction& humanTolCoeff, const ReducedFraction& nonHumanTolCoeff);
void collectChords(std::multimap<int, MTrack>& tracks, const ReducedFraction& humanTolCoeff,
                   const ReducedFraction& nonHumanTolCoeff);
// Notes are appended without regard to equal pitches, which removeOverlappingNotes can fold
// afterwards.
void mergeChordsWithEqualOnTimeAndVoice(std::multimap<int, MTrack>& tracks);
void removeOverlappingNotes(QList<MidiNote>& notes);
void removeOverlappingNotes(std::multimap<int, MTrack>& tracks);
void sortNotesByLength(ChordMap& chords);
void sortNotesByPitch(ChordMap& chords);
void splitUnequalChords(std::multimap<int, MTrack>& tracks);

}  // namespace MChord
}  // namespace Cv

#endif
