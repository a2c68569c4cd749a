#ifndef CV_LRHAND_H
#define CV_LRHAND_H

#include <map>
#include <vector>

#include "mtrack.h"

namespace Cv {

// Splitting a track into right and left hand staves.
namespace LRHand {

// One split point of a chord: the penalty of the best path ending in it and the
// split point of the previous chord on that path (-1 for the first chord);
// the latest chords on that path, this one included, that give notes to the
// left and to the right hand, with their split points (-1 for none).
struct SplitTry
{
    int penalty = 0;
    int prevSplitPoint = -1;
    int lastLeftChord = -1;
    int lastLeftSplit = -1;
    int lastRightChord = -1;
    int lastRightSplit = -1;
};

struct ChordSplitData
{
    ChordMap::iterator chord;
    std::vector<SplitTry> possibleSplits;   // by split point, 0 to the note count
};

// Proposes the split for a grand-staff program with a chord wider than an octave.
bool needToSplit(const ChordMap& chords, int midiProgram, bool isDrumTrack);
// Each pitched track whose staff split is on gets its left hand as a new track right after it.
void splitIntoLeftRightHands(std::multimap<int, MTrack>& tracks);

// The notes of the chords are sorted by ascending pitch.
std::vector<ChordSplitData> findSplits(ChordMap& chords);
int findPitchWidthPenalty(const QList<MidiNote>& notes, int splitPoint);
int findDurationPenalty(const QList<MidiNote>& notes, int splitPoint);
int findNoteCountPenalty(const QList<MidiNote>& notes, int splitPoint);
// Notes an octave or more below middle C in the right hand, or an octave or
// more above it in the left hand, are far from where that hand plays.
int findHandPlacePenalty(const QList<MidiNote>& notes, int splitPoint);
// Each note on the other hand's side of middle C costs its distance from
// it: less than the bonus of a line that stays in one hand, so a single
// note goes by its register only where nothing else decides.
int findRegisterPenalty(const QList<MidiNote>& notes, int splitPoint);
int findSimilarityPenalty(const QList<MidiNote>& notes, const QList<MidiNote>& prevNotes, int splitPoint,
                          int prevSplitPoint);
bool isOctave(const QList<MidiNote>& notes, int begin, int end);
int findLastSplitPoint(const std::vector<ChordSplitData>& splits);
// Moves the notes below the chosen split points into leftHandChords.
void splitChords(const std::vector<ChordSplitData>& splits, ChordMap& leftHandChords, ChordMap& chords);

}  // namespace LRHand
}  // namespace Cv

#endif
