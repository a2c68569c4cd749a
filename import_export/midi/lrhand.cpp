/*
 * Divides a track's notes between two hands by finding the cheapest path of split points through
 * its chords. Split point j gives notes [0, j) of a pitch-sorted chord to the left hand and the
 * rest to the right. splitStaff sorts the notes, findSplits goes forward and keeps the best total
 * and a link back for each split point, and splitChords follows those links from the last chord
 * and moves the notes. Lower totals win, and bonuses are negative penalties. The splits hold
 * iterators into the chord map, so no chord may be erased between the two steps.
 */
#include "lrhand.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "mchord.h"
#include "midi/miditrack.h"
#include "midioperationsdata.h"

namespace Cv {
namespace LRHand {

namespace {

const int OCTAVE = 12;
const int MIDDLE_C = 60;
// Above the bonuses that two neighbouring chords can earn together, so that
// a hand never takes a note far out of its range for their sake.
const int FAR_FROM_HAND = 50;

// Takes the outer notes as lowest and highest, so the range must be sorted by pitch and not empty.
// A span of 12 costs 0, 13 or 14 costs 20, and 15 or more costs 100.
int widthPenalty(const QList<MidiNote>& notes, int begin, int end)
{
    const int width = notes[end - 1].pitch - notes[begin].pitch;
    if (width <= OCTAVE) {
        return 0;
    }
    return width <= 14 ? 20 : 100;
}

// A range of one note counts as equal, so a hand with a single note also earns the bonus in
// findDurationPenalty.
bool areOffTimesEqual(const QList<MidiNote>& notes, int begin, int end)
{
    for (int i = begin + 1; i < end; ++i) {
        if (notes[i].offTime != notes[begin].offTime) {
            return false;
        }
    }
    return true;
}

ReducedFraction maxOffTime(const QList<MidiNote>& notes, int begin, int end)
{
    // An empty range gives 0, which isHeld never takes as held at an on time of 0 or later.
    ReducedFraction result(0, 1);
    for (int i = begin; i < end; ++i) {
        result = std::max(result, notes[i].offTime);
    }
    return result;
}

// A note released less than a 64th after the next one starts is played
// legato, not held under it.
bool isHeld(const ReducedFraction& offTime, const ReducedFraction& onTime)
{
    return offTime - onTime > MChord::minAllowedDuration() * 2;
}

// Follows the path back from the previous chord and adds 10 for each earlier chord part that the
// same hand would still be holding at onTime. For example, a left part that starts at 0 and ends
// at 1/2 costs 10 when a chord at 1/4 also has left-hand notes.
int findIntersectionPenalty(const ReducedFraction& onTime, int prevIndex, int prevSplitPoint,
                            const ReducedFraction& maxChordLength, const std::vector<ChordSplitData>& splits,
                            bool hasLeft, bool hasRight)
{
    int penalty = 0;
    int index = prevIndex;
    int splitPoint = prevSplitPoint;
    while (index >= 0 && splitPoint >= 0) {
        const ChordSplitData& data = splits[size_t(index)];
        // Chords are in order of on time, so once even the longest chord length cannot reach
        // onTime from here, no earlier chord can reach it either.
        if (!(data.chord->first + maxChordLength > onTime)) {
            break;
        }
        const QList<MidiNote>& notes = data.chord->second.notes;
        if (hasLeft && isHeld(maxOffTime(notes, 0, splitPoint), onTime)) {
            penalty += 10;
        }
        if (hasRight && isHeld(maxOffTime(notes, splitPoint, notes.size()), onTime)) {
            penalty += 10;
        }
        // The link has to be read from this chord before the index moves on. It is -1 at the first
        // chord, which ends the walk.
        splitPoint = data.possibleSplits[size_t(splitPoint)].prevSplitPoint;
        --index;
    }
    return penalty;
}

// Copies the whole track so that the left hand keeps its other settings, then replaces the chords.
// The iterator is left on the new track, so the caller's next increment moves past it and the left
// hand is not split again.
void insertNewLeftHandTrack(std::multimap<int, MTrack>& tracks, std::multimap<int, MTrack>::iterator& it,
                            const ChordMap& leftHandChords)
{
    MTrack leftHand = it->second;
    leftHand.chords = leftHandChords;
    // a copy keeps only the tuplets its chords refer to
    const MTrack copy = leftHand;
    it = tracks.insert(tracks.upper_bound(it->first), { it->first, copy });
}

void splitStaff(std::multimap<int, MTrack>& tracks, std::multimap<int, MTrack>::iterator& it)
{
    ChordMap& chords = it->second.chords;
    if (chords.empty()) {
        return;
    }
    // Split points are positions in the note list, so they separate low notes from high ones only
    // after this sort.
    MChord::sortNotesByPitch(chords);
    const std::vector<ChordSplitData> splits = findSplits(chords);
    ChordMap leftHandChords;
    splitChords(splits, leftHandChords, chords);
    // When every chord stays in the right hand there is nothing to move, and the track remains
    // single.
    if (!leftHandChords.empty()) {
        insertNewLeftHandTrack(tracks, it, leftHandChords);
    }
}

}  // namespace

bool needToSplit(const ChordMap& chords, int midiProgram, bool isDrumTrack)
{
    if (isDrumTrack || !MChord::isGrandStaffProgram(midiProgram)) {
        return false;
    }
    for (const auto& chord : chords) {
        const QList<MidiNote>& notes = chord.second.notes;
        if (notes.isEmpty()) {
            continue;
        }
        // The notes may come in any order here, so both extremes are searched for. A span of
        // exactly 12 does not ask for a split, while 13 does.
        const auto minmax = std::minmax_element(notes.begin(), notes.end(),
                                                [](const MidiNote& a, const MidiNote& b) { return a.pitch < b.pitch; });
        if (minmax.second->pitch - minmax.first->pitch > OCTAVE) {
            return true;
        }
    }
    return false;
}

// Adds up the spans of both hands. With pitches 40, 52, 64, 76, split point 2 costs 0 because each
// hand spans 12, while split point 1 costs 100 because the right hand spans 24. The bounds checks
// keep empty hands away from widthPenalty.
int findPitchWidthPenalty(const QList<MidiNote>& notes, int splitPoint)
{
    int penalty = 0;
    if (splitPoint >= 1) {
        penalty += widthPenalty(notes, 0, splitPoint);
    }
    if (splitPoint < notes.size()) {
        penalty += widthPenalty(notes, splitPoint, notes.size());
    }
    return penalty;
}

// Rewards each hand whose notes all end together. Two notes with different off times get -20 when
// split one to each hand, but 0 when a single hand takes both.
int findDurationPenalty(const QList<MidiNote>& notes, int splitPoint)
{
    int penalty = 0;
    if (splitPoint > 0 && areOffTimesEqual(notes, 0, splitPoint)) {
        penalty -= 10;
    }
    if (splitPoint < notes.size() && areOffTimesEqual(notes, splitPoint, notes.size())) {
        penalty -= 10;
    }
    return penalty;
}

// Favours a right hand with no more notes than the left when both play: of four notes, split point
// 1 costs 5, while 2 and 3 cost nothing. If one hand takes a chord of several notes, the left pays
// 10 and the right nothing.
int findNoteCountPenalty(const QList<MidiNote>& notes, int splitPoint)
{
    const int n = notes.size();
    if (splitPoint > 0 && splitPoint < n) {
        return splitPoint < n - splitPoint ? 5 : 0;
    }
    if (splitPoint == n && n > 1) {
        return 10;
    }
    return 0;
}

int findHandPlacePenalty(const QList<MidiNote>& notes, int splitPoint)
{
    int penalty = 0;
    for (int i = 0; i < notes.size(); ++i) {
        const bool left = i < splitPoint;
        // The bounds are inclusive: 48 and lower is far for the right hand, 72 and higher for the
        // left.
        if ((!left && notes[i].pitch <= MIDDLE_C - OCTAVE) || (left && notes[i].pitch >= MIDDLE_C + OCTAVE)) {
            penalty += FAR_FROM_HAND;
        }
    }
    return penalty;
}

int findRegisterPenalty(const QList<MidiNote>& notes, int splitPoint)
{
    int penalty = 0;
    for (int i = 0; i < notes.size(); ++i) {
        const int aboveMiddleC = notes[i].pitch - MIDDLE_C;
        // A left-hand 64 costs 4 and a right-hand 55 costs 5. Pitch 60 is free in either hand.
        penalty += std::max(0, i < splitPoint ? aboveMiddleC : -aboveMiddleC);
    }
    return penalty;
}

bool isOctave(const QList<MidiNote>& notes, int begin, int end)
{
    return end - begin == 2 && notes[end - 1].pitch - notes[begin].pitch == OCTAVE;
}

// One hand's notes [begin, end) of a chord against its notes [prevBegin, prevEnd) of an earlier one.
int handSimilarityPenalty(const QList<MidiNote>& notes, int begin, int end, const QList<MidiNote>& prevNotes,
                          int prevBegin, int prevEnd)
{
    if (begin == end || prevBegin == prevEnd) {
        return 0;
    }
    // Has to come before the general test for two or more notes, which would give an octave pair
    // only -5.
    if (isOctave(notes, begin, end) && isOctave(prevNotes, prevBegin, prevEnd)) {
        return -12;
    }
    if (end - begin >= 2 && prevEnd - prevBegin >= 2) {
        return -5;
    }
    // single notes of a line, no farther apart than a hand reaches
    if (end - begin == 1 && prevEnd - prevBegin == 1
        && std::abs(notes[begin].pitch - prevNotes[prevBegin].pitch) <= OCTAVE) {
        return -12;
    }
    return 0;
}

int findSimilarityPenalty(const QList<MidiNote>& notes, const QList<MidiNote>& prevNotes, int splitPoint,
                          int prevSplitPoint)
{
    return handSimilarityPenalty(notes, 0, splitPoint, prevNotes, 0, prevSplitPoint)
           + handSimilarityPenalty(notes, splitPoint, notes.size(), prevNotes, prevSplitPoint, prevNotes.size());
}

namespace {

// Each hand's part against the last part of that hand on the path before
// it: in a performance the chord just before is as often the other hand's.
int pathSimilarityPenalty(const QList<MidiNote>& notes, int splitPoint, const SplitTry& prev,
                          const std::vector<ChordSplitData>& splits)
{
    int penalty = 0;
    // The stored index points to an earlier chord, whose data is already in splits. Its left part
    // is [0, lastLeftSplit) and its right part runs from lastRightSplit to the end.
    if (prev.lastLeftChord >= 0) {
        const ChordSplitData& left = splits[size_t(prev.lastLeftChord)];
        penalty += handSimilarityPenalty(notes, 0, splitPoint, left.chord->second.notes, 0, prev.lastLeftSplit);
    }
    if (prev.lastRightChord >= 0) {
        const ChordSplitData& right = splits[size_t(prev.lastRightChord)];
        const QList<MidiNote>& rightNotes = right.chord->second.notes;
        penalty += handSimilarityPenalty(notes, splitPoint, notes.size(), rightNotes, prev.lastRightSplit,
                                         rightNotes.size());
    }
    return penalty;
}

// The split's own chord becomes the last part of the hands it gives notes to.
void setLastParts(SplitTry& split, int index, int splitPoint, int noteCount, const SplitTry* prev)
{
    // What the path knew is taken over first, so a hand that rests in this chord keeps its older
    // part. For the first chord there is no path, and a resting hand stays at -1.
    if (prev) {
        split.lastLeftChord = prev->lastLeftChord;
        split.lastLeftSplit = prev->lastLeftSplit;
        split.lastRightChord = prev->lastRightChord;
        split.lastRightSplit = prev->lastRightSplit;
    }
    if (splitPoint > 0) {
        split.lastLeftChord = index;
        split.lastLeftSplit = splitPoint;
    }
    if (splitPoint < noteCount) {
        split.lastRightChord = index;
        split.lastRightSplit = splitPoint;
    }
}

}  // namespace

// Computes for each chord and split point the cheapest total from the first chord on. Only the
// best path into each split point is carried forward, together with its last hand parts, so later
// chords compare themselves with that path alone. A chord without notes still gets one entry, for
// split point 0, which keeps the chain unbroken.
std::vector<ChordSplitData> findSplits(ChordMap& chords)
{
    std::vector<ChordSplitData> splits;
    ReducedFraction maxChordLength(0, 1);
    int index = 0;
    for (auto it = chords.begin(); it != chords.end(); ++it, ++index) {
        const QList<MidiNote>& notes = it->second.notes;
        // Grows as the chords are visited, so it covers the chords before this one, which is all
        // that findIntersectionPenalty looks at.
        maxChordLength = std::max(maxChordLength, MChord::maxNoteOffTime(notes) - it->first);
        ChordSplitData data;
        data.chord = it;
        const int n = notes.size();
        for (int j = 0; j <= n; ++j) {
            SplitTry split;
            split.penalty = findPitchWidthPenalty(notes, j) + findDurationPenalty(notes, j)
                            + findNoteCountPenalty(notes, j) + findHandPlacePenalty(notes, j)
                            + findRegisterPenalty(notes, j);
            if (index > 0) {
                const ChordSplitData& prev = splits.back();
                const QList<MidiNote>& prevNotes = prev.chord->second.notes;
                int best = std::numeric_limits<int>::max();
                int bestPrev = 0;
                for (int l = 0; l <= prevNotes.size(); ++l) {
                    const SplitTry& prevSplit = prev.possibleSplits[size_t(l)];
                    // The previous penalty already holds the whole path up to that chord, so only
                    // the costs between this chord and the path are added.
                    const int value = prevSplit.penalty + pathSimilarityPenalty(notes, j, prevSplit, splits)
                                      + findIntersectionPenalty(it->first, index - 1, l, maxChordLength, splits,
                                                                j > 0, j < n);
                    // On a tie the lower previous split point stays.
                    if (value < best) {
                        best = value;
                        bestPrev = l;
                    }
                }
                split.penalty += best;
                split.prevSplitPoint = bestPrev;
                setLastParts(split, index, j, n, &prev.possibleSplits[size_t(bestPrev)]);
            } else {
                setLastParts(split, index, j, n, nullptr);
            }
            data.possibleSplits.push_back(split);
        }
        // Added only when complete, so that splits.back() is the previous chord throughout the
        // loops above.
        splits.push_back(data);
    }
    return splits;
}

// Returns -1 when there are no chords, which keeps splitChords from entering its loop. On a tie
// the lowest split point wins, leaving more notes to the right hand.
int findLastSplitPoint(const std::vector<ChordSplitData>& splits)
{
    if (splits.empty()) {
        return -1;
    }
    const std::vector<SplitTry>& last = splits.back().possibleSplits;
    int best = 0;
    for (size_t j = 1; j < last.size(); ++j) {
        if (last[j].penalty < last[size_t(best)].penalty) {
            best = int(j);
        }
    }
    return best;
}

// Runs from the last chord to the first, as the links only lead backwards. Split point 2 of the
// pitches 48, 55, 64, 67 moves 48 and 55 to the left hand and leaves the others, while split point
// 0 leaves the chord as it is. Entries for erased chords hold dead iterators afterwards, so splits
// must not be used again.
void splitChords(const std::vector<ChordSplitData>& splits, ChordMap& leftHandChords, ChordMap& chords)
{
    int splitPoint = findLastSplitPoint(splits);
    for (auto data = splits.rbegin(); data != splits.rend() && splitPoint >= 0; ++data) {
        const int prevSplitPoint = data->possibleSplits[size_t(splitPoint)].prevSplitPoint;
        MidiChord& chord = data->chord->second;
        const int n = chord.notes.size();
        if (splitPoint > 0 && splitPoint < n) {
            // The copy carries over the chord's other data, such as its voice, and must be taken
            // before the chord's own notes are cut.
            MidiChord left = chord;
            left.notes = chord.notes.mid(0, splitPoint);
            chord.notes = chord.notes.mid(splitPoint);
            leftHandChords.insert({ data->chord->first, left });
        } else if (splitPoint == n && n > 0) {
            leftHandChords.insert({ data->chord->first, chord });
            chords.erase(data->chord);
        }
        splitPoint = prevSplitPoint;
    }
}

void splitIntoLeftRightHands(std::multimap<int, MTrack>& tracks)
{
    // Without import operations data there are no split choices to read, and the tracks stay as
    // they are.
    const MidiOperations::FileData* d = midiImportOperations.data();
    if (!d) {
        return;
    }
    for (auto it = tracks.begin(); it != tracks.end(); ++it) {
        const MTrack& track = it->second;
        if ((track.mtrack && track.mtrack->drumTrack()) || track.chords.empty()
            || !d->trackOpers.doStaffSplit.value(track.indexOfOperation)) {
            continue;
        }
        splitStaff(tracks, it);
    }
}

}  // namespace LRHand
}  // namespace Cv
