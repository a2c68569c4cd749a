#ifndef CV_MIDIVOICE_H
#define CV_MIDIVOICE_H

#include <map>
#include <set>
#include <vector>

#include "midioperationenums.h"
#include "mtrack.h"

namespace Cv {

class TimeSigMap;

// Voices of imported tracks.
namespace MidiVoice {

// Which notes of a chord split at a point move: the shorter ones before it or the others.
enum class MovedVoiceGroup : char {
    FIRST, SECOND
};

struct VoiceSplit
{
    MovedVoiceGroup group = MovedVoiceGroup::FIRST;
    int voice = 0;
};

// Tuplets copied into another voice during one track's separation, by on time.
using InsertedTuplets = std::multimap<ReducedFraction, MidiTuplet::TupletMap::iterator>;

// 1 to 4 voices for the values 0 to 3; 4 for any other value.
int toIntVoiceCount(MidiOperations::VoiceCount value);
// The number of voices the current track may use.
int voiceLimit();

// Moves notes that would need many tied values into other voices of the pitched
// tracks and numbers the voices by pitch; true when a move was tried.
bool separateVoices(std::multimap<int, MTrack>& tracks, const TimeSigMap* sigmap);
bool doVoiceSeparation(ChordMap& chords, const TimeSigMap* sigmap, MidiTuplet::TupletMap& tuplets);

// The notes of the chord are sorted by off time. -1: no split; 0: the whole chord moves;
// otherwise the index of the first note of the longer group.
int findOptimalSplitPoint(ChordMap::const_iterator chord, const ChordMap& chords, const TimeSigMap* sigmap,
                          const MidiTuplet::TupletMap& tuplets);
bool allNotesHaveEqualLength(const QList<MidiNote>& notes);
// Values needed to write the notes split at splitPoint, each group as one chain from onTime.
int findDurationCount(const QList<MidiNote>& notes, int voice, int splitPoint, const ReducedFraction& onTime,
                      const TimeSigMap* sigmap, const MidiTuplet::TupletMap& tuplets);
int findDurationCountInGroup(const ReducedFraction& chordOnTime, const QList<MidiNote>& notes, int voice,
                             const std::vector<int>& groupIndexes, const TimeSigMap* sigmap,
                             const MidiTuplet::TupletMap& tuplets);
int findMaxOccupiedVoiceInBar(ChordMap::const_iterator chord, const ChordMap& chords);
ReducedFraction maximizeOffTime(const MidiNote& note, const ReducedFraction& offTime);
std::vector<VoiceSplit> findPossibleVoiceSplits(int origVoice, ChordMap::const_iterator chord, int splitPoint,
                                                const ChordMap& chords, const MidiTuplet::TupletMap& tuplets,
                                                const InsertedTuplets& insertedTuplets, int maxOccupiedVoice,
                                                const ReducedFraction& maxChordLength);
bool hasIntersectionWithTuplets(int voice, const ReducedFraction& onTime, const ReducedFraction& offTime,
                                const MidiTuplet::TupletMap& tuplets, const InsertedTuplets& insertedTuplets,
                                const ReducedFraction& tupletOnTime);
InsertedTuplets::const_iterator findInsertedTuplet(const ReducedFraction& onTime, int voice,
                                                   const InsertedTuplets& insertedTuplets);
VoiceSplit findBestSplit(ChordMap::const_iterator chord, const ChordMap& chords,
                         const std::vector<VoiceSplit>& splits, int splitPoint);
// Semitones to the nearest chord of the voice before or after the chord; 1000 when over 12 or none.
int findMinPitchDist(int averagePitch, int voice, ChordMap::const_iterator chord, const ChordMap& chords);
std::set<int> findNotesToMove(int noteCount, int splitPoint, MovedVoiceGroup group);
// Moves the notes of the indexes into newVoice; after a partial move chord points at the new chord.
bool splitChordToVoice(ChordMap::iterator& chord, const std::set<int>& notesToMove, int newVoice, ChordMap& chords,
                       MidiTuplet::TupletMap& tuplets, InsertedTuplets& insertedTuplets,
                       const ReducedFraction& maxChordLength, bool allowParallelTuplets);

// Renumbers the voices of every stretch of bars, the highest average pitch first.
void sortVoices(ChordMap& chords, const TimeSigMap* sigmap);
void sortVoicesByPitch(const std::map<int, std::vector<ChordMap::iterator> >& voiceChords);
// The bar of the time; a time on a bar line belongs to the bar before.
int findBarIndexForOffTime(const ReducedFraction& offTime, const TimeSigMap* sigmap);
// Rounded mean pitch of all notes; -1 without notes.
int averagePitchOfChords(const std::vector<ChordMap::iterator>& chords);

}  // namespace MidiVoice
}  // namespace Cv

#endif
