/*
 * Spreads the chords of a track over several voices, so that notes of unequal length, or chords
 * sounding into a later chord of their voice, can be written apart. separateVoices walks the
 * tracks; for each chord doVoiceSeparation finds a split point, lists the voices that are free,
 * picks the one nearest in pitch and moves the notes there. sortVoices then renumbers the voices
 * from high to low pitch. Moving notes out of a tuplet can copy that tuplet into the new voice;
 * the copies made in a run are kept in an InsertedTuplets map, so later chords of the same tuplet
 * can join them. Limits and options are read for the current track of midiImportOperations, which
 * therefore has to be set before the work starts.
 */
#include "midivoice.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "mchord.h"
#include "meter.h"
#include "midi/miditrack.h"
#include "midioperationsdata.h"
#include "midituplet.h"
#include "maps/timesigmap.h"

namespace Cv {
namespace MidiVoice {

namespace {

// Stands for "no neighbour in this voice". It is far above the distances that count, so a voice
// with a near neighbour beats one without.
const int NO_NEIGHBOUR_DIST = 1000;
const int MAX_PITCH_DIST = 12;

const MidiOperations::Opers& voiceOpers()
{
    // Static because the function returns a reference, which has to outlive the call when there is
    // no import data.
    static const MidiOperations::Opers defaults;
    const MidiOperations::FileData* d = midiImportOperations.data();
    return d ? d->trackOpers : defaults;
}

ReducedFraction barFractionAt(const ReducedFraction& barStart, const TimeSigMap* sigmap)
{
    return ReducedFraction(sigmap->timesig(barStart.ticks()).timesig());
}

int roundedAverage(int sum, int count)
{
    // Halves round up: a sum of 121 over 2 notes is 60.5 and gives 61. The result -1 for no notes
    // lies below the MIDI pitches, so it can't be taken for one.
    return count > 0 ? int(double(sum) / count + 0.5) : -1;
}

// Values of the stretch as notes of the voice, all inside the bar of barStart.
double stretchCount(int voice, const ReducedFraction& barStart, const ReducedFraction& barFraction,
                    const ReducedFraction& from, const ReducedFraction& to, bool useDots,
                    const MidiTuplet::TupletMap& tuplets)
{
    const auto tupletsInBar = MidiTuplet::findTupletsInBarForDuration(voice, barStart, from, to - from, tuplets);
    return MidiDuration::durationCount(Meter::toDurationList(from - barStart, to - barStart, barFraction,
                                                             tupletsInBar, Meter::DurationType::NOTE, useDots,
                                                             false));
}

// Answers, without changing anything, whether splitTuplet could move these notes without leaving
// two parallel tuplets that both have content. That holds if the new voice already has a copy from
// this run, if the notes don't need the tuplet, or if the old voice has no content left in it. The
// last test works only if the chord already carries its new voice.
bool canSplitTuplet(MidiTuplet::TupletMap::iterator tuplet, int newVoice, const ReducedFraction& onTime,
                    const QList<MidiNote>& notes, const InsertedTuplets& insertedTuplets, const ChordMap& chords,
                    const ReducedFraction& maxChordLength)
{
    if (findInsertedTuplet(tuplet->first, newVoice, insertedTuplets) != insertedTuplets.end()) {
        return true;
    }
    if (!MidiTuplet::hasNonTrivialChord(onTime, notes, tuplet->first, tuplet->second.len)) {
        return true;
    }
    return MidiTuplet::isTupletUseless(tuplet->second.voice, tuplet->first, tuplet->second.len, maxChordLength,
                                       chords);
}

// Gives the new voice its own copy of the tuplet. The tuplet parameter is the link held by the
// chord or note, so assigning to it moves that link to the copy. The elements are cleared because
// they belong to the old voice.
void insertNewTuplet(MidiTuplet::TupletMap::iterator& tuplet, const ReducedFraction& onTime, int newVoice,
                     ChordMap& chords, MidiTuplet::TupletMap& tuplets, InsertedTuplets& insertedTuplets)
{
    MidiTuplet::TupletData copy = tuplet->second;
    copy.voice = newVoice;
    copy.elements.clear();
    tuplet = tuplets.insert({ onTime, copy });
    insertedTuplets.insert({ onTime, tuplet });
    // A chord already standing in the new voice at the copy's start, and not yet in a tuplet, is
    // linked to the copy too.
    for (auto it = chords.lower_bound(onTime); it != chords.end() && it->first == onTime; ++it) {
        if (it->second.voice == newVoice && !it->second.isInTuplet) {
            it->second.isInTuplet = true;
            it->second.tuplet = tuplet;
            break;
        }
    }
}

void removeTupletOfRun(MidiTuplet::TupletMap::iterator tuplet, MidiTuplet::TupletMap& tuplets,
                       InsertedTuplets& insertedTuplets, const ReducedFraction& maxChordLength, ChordMap& chords)
{
    // Entries of the run's map hold iterators into the tuplet map, and findInsertedTuplet reads
    // the voice through them. They have to go before the tuplet is erased, or they would dangle.
    for (auto it = insertedTuplets.begin(); it != insertedTuplets.end();) {
        it = it->second == tuplet ? insertedTuplets.erase(it) : std::next(it);
    }
    MidiTuplet::removeTuplet(tuplet, tuplets, maxChordLength, chords);
}

// Moves one link, of a chord or of a single note, from the old tuplet to the one fitting the new
// voice, and removes the old tuplet once it has no content. Both tuplet and isInTuplet refer to
// fields of that chord or note.
void splitTuplet(MidiTuplet::TupletMap::iterator& tuplet, int newVoice, const ReducedFraction& onTime,
                 const QList<MidiNote>& notes, bool& isInTuplet, InsertedTuplets& insertedTuplets, ChordMap& chords,
                 MidiTuplet::TupletMap& tuplets, const ReducedFraction& maxChordLength, bool allowParallelTuplets,
                 bool wholeChord)
{
    // A copy of the iterator, since the link itself may be redirected below while the old entry is
    // still needed.
    const MidiTuplet::TupletMap::iterator oldTuplet = tuplet;
    const ReducedFraction tupletOnTime = oldTuplet->first;
    const ReducedFraction tupletLen = oldTuplet->second.len;
    const auto isUseless = [&]() {
        return MidiTuplet::isTupletUseless(oldTuplet->second.voice, tupletOnTime, tupletLen, maxChordLength, chords);
    };
    // A copy made earlier in this run is joined, so several chords leaving one tuplet for the same
    // voice share one copy.
    const auto inserted = findInsertedTuplet(tupletOnTime, newVoice, insertedTuplets);
    if (inserted != insertedTuplets.end()) {
        tuplet = inserted->second;
    } else if (!MidiTuplet::hasNonTrivialChord(onTime, notes, tupletOnTime, tupletLen)) {
        // The notes need no tuplet here, so the link is dropped by its flag alone; the iterator is
        // left as it was and has no meaning while the flag is false.
        isInTuplet = false;
    } else if (isUseless() || allowParallelTuplets) {
        insertNewTuplet(tuplet, tupletOnTime, newVoice, chords, tuplets, insertedTuplets);
        isInTuplet = true;
    } else {
        return;
    }
    if (!isUseless()) {
        return;
    }
    // The chord's own link is handled before those of its notes. While a note still points to the
    // old tuplet, removal is left to the later call for that note, which reads the tuplet's start
    // and length through its link.
    if (wholeChord && std::any_of(notes.begin(), notes.end(), [&](const MidiNote& n) {
        return n.isInTuplet && n.tuplet == oldTuplet;
    })) {
        return;
    }
    removeTupletOfRun(oldTuplet, tuplets, insertedTuplets, maxChordLength, chords);
}

// The chord is in the map already, in its new voice.
bool updateChordTuplets(MidiChord& chord, const ReducedFraction& onTime, InsertedTuplets& insertedTuplets,
                        ChordMap& chords, MidiTuplet::TupletMap& tuplets, const ReducedFraction& maxChordLength,
                        bool allowParallelTuplets)
{
    // The chord's link and those of its notes are checked before the first one is changed. A
    // refusal therefore leaves the tuplets untouched, and the caller has only the voice or the
    // notes to restore.
    if (!allowParallelTuplets) {
        if (chord.isInTuplet && !canSplitTuplet(chord.tuplet, chord.voice, onTime, chord.notes, insertedTuplets,
                                                chords, maxChordLength)) {
            return false;
        }
        for (const MidiNote& note : chord.notes) {
            if (note.isInTuplet && !canSplitTuplet(note.tuplet, chord.voice, onTime, { note }, insertedTuplets,
                                                   chords, maxChordLength)) {
                return false;
            }
        }
    }
    if (chord.isInTuplet) {
        splitTuplet(chord.tuplet, chord.voice, onTime, chord.notes, chord.isInTuplet, insertedTuplets, chords,
                    tuplets, maxChordLength, allowParallelTuplets, true);
    }
    for (MidiNote& note : chord.notes) {
        if (note.isInTuplet) {
            splitTuplet(note.tuplet, chord.voice, onTime, { note }, note.isInTuplet, insertedTuplets, chords,
                        tuplets, maxChordLength, allowParallelTuplets, false);
        }
    }
    return true;
}

void addGroupSplits(std::vector<VoiceSplit>& splits, MovedVoiceGroup group, int origVoice,
                    const ReducedFraction& onTime, const ReducedFraction& offTime,
                    const ReducedFraction& tupletOnTime, const ChordMap& chords,
                    const MidiTuplet::TupletMap& tuplets, const InsertedTuplets& insertedTuplets,
                    int maxOccupiedVoice, const ReducedFraction& maxChordLength)
{
    // Offers the voices to which one group of notes could move: not the chord's own, with no
    // tuplet in the way and no chord in the span. An unused voice comes up only if no lower one
    // was free. With voices 0 and 1 in use and the chord in 0, voice 2 is offered only when 1 is
    // blocked.
    const int limit = voiceLimit();
    bool added = false;
    for (int voice = 0; voice < limit; ++voice) {
        if (voice == origVoice) {
            continue;
        }
        // at most one voice above those the bar uses
        if (voice > maxOccupiedVoice && added) {
            break;
        }
        if (hasIntersectionWithTuplets(voice, onTime, offTime, tuplets, insertedTuplets, tupletOnTime)) {
            continue;
        }
        if (MChord::findChordsForTimeRange(voice, onTime, offTime, chords, maxChordLength).empty()) {
            splits.push_back({ group, voice });
            added = true;
        }
    }
}

int findPrevPitchDist(int averagePitch, int voice, ChordMap::const_iterator chord, const ChordMap& chords)
{
    // Walks back from the chord to the nearest one in the voice, with no limit at bar lines. The
    // chord itself is not compared, but one at the same time standing before it in the map is.
    for (auto it = chord; it != chords.begin();) {
        --it;
        if (it->second.voice == voice) {
            return std::abs(MChord::chordAveragePitch(it->second.notes) - averagePitch);
        }
    }
    return NO_NEIGHBOUR_DIST;
}

int findNextPitchDist(int averagePitch, int voice, ChordMap::const_iterator chord, const ChordMap& chords)
{
    for (auto it = std::next(chord); it != chords.end(); ++it) {
        if (it->second.voice == voice) {
            return std::abs(MChord::chordAveragePitch(it->second.notes) - averagePitch);
        }
    }
    return NO_NEIGHBOUR_DIST;
}

}  // namespace

int toIntVoiceCount(MidiOperations::VoiceCount value)
{
    // The option values 0 to 3 mean 1 to 4 voices; a value outside that range gives 4.
    const int v = int(value);
    return v >= 0 && v <= 3 ? v + 1 : 4;
}

int voiceLimit()
{
    const MidiOperations::FileData* d = midiImportOperations.data();
    if (!d) {
        return toIntVoiceCount(MidiOperations::Opers().maxVoiceCount.value(-1));
    }
    return toIntVoiceCount(d->trackOpers.maxVoiceCount.value(midiImportOperations.currentTrack()));
}

bool allNotesHaveEqualLength(const QList<MidiNote>& notes)
{
    // The notes share the chord's start, so equal ends mean equal lengths. An empty list gives
    // true, and first() is then not evaluated.
    return std::all_of(notes.begin(), notes.end(),
                       [&](const MidiNote& n) { return n.offTime == notes.first().offTime; });
}

// Counts the note values needed to write the group as one tied line, where a note that ends
// earlier cuts the line. The indexes have to come in ascending order of off time. For ends at 1/4
// and 1/2 after a start at 0, the stretches are 0 to 1/4 and 1/4 to 1/2.
int findDurationCountInGroup(const ReducedFraction& chordOnTime, const QList<MidiNote>& notes, int voice,
                             const std::vector<int>& groupIndexes, const TimeSigMap* sigmap,
                             const MidiTuplet::TupletMap& tuplets)
{
    const bool useDots = voiceOpers().useDots.value(midiImportOperations.currentTrack());
    ReducedFraction start = chordOnTime;
    ReducedFraction barStart = MidiBar::findBarStart(start, sigmap);
    ReducedFraction barFraction = barFractionAt(barStart, sigmap);
    int count = 0;
    for (int index : groupIndexes) {
        const ReducedFraction offTime = notes[index].offTime;
        // Notes ending together with the previous one add no new stretch.
        if (offTime == start) {
            continue;
        }
        const ReducedFraction offBarStart = MidiBar::findBarStart(offTime, sigmap);
        // every bar line crossed ends a stretch of its own
        while (barStart < offBarStart) {
            const ReducedFraction nextBarStart = MidiBar::findBarStart(barStart + barFraction, sigmap);
            // Without progress to a later bar the loop would not end, so it stops here.
            if (nextBarStart <= barStart) {
                break;
            }
            // The sum is cut to a whole number after each stretch, so fractions don't add up
            // across stretches.
            count = int(count + stretchCount(voice, barStart, barFraction, start, nextBarStart, useDots, tuplets));
            start = nextBarStart;
            barStart = nextBarStart;
            barFraction = barFractionAt(barStart, sigmap);
        }
        count = int(count + stretchCount(voice, barStart, barFraction, start, offTime, useDots, tuplets));
        start = offTime;
    }
    return count;
}

int findDurationCount(const QList<MidiNote>& notes, int voice, int splitPoint, const ReducedFraction& onTime,
                      const TimeSigMap* sigmap, const MidiTuplet::TupletMap& tuplets)
{
    // The two groups are counted as separate lines and added. Indexes are sorted instead of the
    // notes, because the split point refers to the order in the list.
    std::vector<int> first;
    std::vector<int> second;
    for (int i = 0; i < notes.size(); ++i) {
        (i < splitPoint ? first : second).push_back(i);
    }
    const auto byOffTime = [&](int a, int b) { return notes[a].offTime < notes[b].offTime; };
    std::sort(first.begin(), first.end(), byOffTime);
    std::sort(second.begin(), second.end(), byOffTime);
    return findDurationCountInGroup(onTime, notes, voice, first, sigmap, tuplets)
           + findDurationCountInGroup(onTime, notes, voice, second, sigmap, tuplets);
}

// Returns the index of the first note of the second group, 0 when the chord should move as a
// whole, or -1 when it should stay. The notes have to be sorted by length already, as
// doVoiceSeparation does first.
int findOptimalSplitPoint(ChordMap::const_iterator chord, const ChordMap& chords, const TimeSigMap* sigmap,
                          const MidiTuplet::TupletMap& tuplets)
{
    const QList<MidiNote>& notes = chord->second.notes;
    if (notes.isEmpty()) {
        return -1;
    }
    if (allNotesHaveEqualLength(notes)) {
        const ReducedFraction offTime = notes.first().offTime;
        // Notes of one length are not divided. The chord moves whole if another chord of its voice
        // starts before it ends: with an end at 1/2, a chord at 1/4 in the same voice gives 0,
        // while one at 1/2 gives -1.
        for (auto it = std::next(chord); it != chords.end(); ++it) {
            if (it->first >= offTime) {
                return -1;
            }
            if (it->second.voice == chord->second.voice) {
                return 0;
            }
        }
        return -1;
    }
    int best = -1;
    int bestCount = std::numeric_limits<int>::max();
    for (int i = 1; i < notes.size(); ++i) {
        // Only a change of length can be a border. Ends of 1/4, 1/4 and 1/2 leave index 2 as the
        // one candidate.
        if (notes[i].offTime == notes[i - 1].offTime) {
            continue;
        }
        const int count = findDurationCount(notes, chord->second.voice, i, chord->first, sigmap, tuplets);
        // The strict comparison keeps the lowest index when counts are equal.
        if (count < bestCount) {
            bestCount = count;
            best = i;
        }
    }
    return best;
}

int findMaxOccupiedVoiceInBar(ChordMap::const_iterator chord, const ChordMap& chords)
{
    const int bar = chord->second.barIndex;
    if (bar == -1) {
        return 0;
    }
    int maxVoice = 0;
    // Bar indexes need not follow the on times strictly near a bar line, so the search goes one
    // bar further in both directions and counts just the chords marked with this bar.
    for (auto it = chord; it != chords.end() && it->second.barIndex <= bar + 1; ++it) {
        if (it->second.barIndex == bar) {
            maxVoice = std::max(maxVoice, it->second.voice);
        }
    }
    for (auto it = chord; it != chords.begin();) {
        --it;
        if (it->second.barIndex < bar - 1) {
            break;
        }
        if (it->second.barIndex == bar) {
            maxVoice = std::max(maxVoice, it->second.voice);
        }
    }
    return maxVoice;
}

// The time up to which the note blocks a voice. A note in a tuplet blocks it to the tuplet's end,
// as the tuplet has to be written in full: a note ending at 1/6 in a tuplet from 0 to 1/4 counts
// to 1/4.
ReducedFraction maximizeOffTime(const MidiNote& note, const ReducedFraction& offTime)
{
    ReducedFraction result = std::max(offTime, note.offTime);
    if (note.isInTuplet) {
        result = std::max(result, note.tuplet->second.onTime + note.tuplet->second.len);
    }
    return result;
}

std::vector<VoiceSplit> findPossibleVoiceSplits(int origVoice, ChordMap::const_iterator chord, int splitPoint,
                                                const ChordMap& chords, const MidiTuplet::TupletMap& tuplets,
                                                const InsertedTuplets& insertedTuplets, int maxOccupiedVoice,
                                                const ReducedFraction& maxChordLength)
{
    const QList<MidiNote>& notes = chord->second.notes;
    ReducedFraction onTime = chord->first;
    ReducedFraction groupOffTime[2] = { ReducedFraction(0, 1), ReducedFraction(0, 1) };
    for (int i = 0; i < notes.size(); ++i) {
        ReducedFraction& off = groupOffTime[i < splitPoint ? 0 : 1];
        off = maximizeOffTime(notes[i], off);
    }
    // The value -1 marks a chord outside tuplets, so that no tuplet start equals it in
    // hasIntersectionWithTuplets.
    ReducedFraction tupletOnTime(-1, 1);
    if (chord->second.isInTuplet) {
        const MidiTuplet::TupletData& tuplet = chord->second.tuplet->second;
        tupletOnTime = chord->second.tuplet->first;
        // A chord in a tuplet brings the whole tuplet along, so both groups need the voice free
        // from the tuplet's start to its end.
        onTime = std::min(onTime, tupletOnTime);
        for (ReducedFraction& off : groupOffTime) {
            off = std::max(off, tuplet.onTime + tuplet.len);
        }
    }
    std::vector<VoiceSplit> splits;
    // An empty group is not offered. With split point 0 the whole chord is the second group.
    if (splitPoint > 0) {
        addGroupSplits(splits, MovedVoiceGroup::FIRST, origVoice, onTime, groupOffTime[0], tupletOnTime, chords,
                       tuplets, insertedTuplets, maxOccupiedVoice, maxChordLength);
    }
    if (splitPoint < notes.size()) {
        addGroupSplits(splits, MovedVoiceGroup::SECOND, origVoice, onTime, groupOffTime[1], tupletOnTime, chords,
                       tuplets, insertedTuplets, maxOccupiedVoice, maxChordLength);
    }
    return splits;
}

bool hasIntersectionWithTuplets(int voice, const ReducedFraction& onTime, const ReducedFraction& offTime,
                                const MidiTuplet::TupletMap& tuplets, const InsertedTuplets& insertedTuplets,
                                const ReducedFraction& tupletOnTime)
{
    const auto found = MidiTuplet::findTupletsForTimeRange(voice, onTime, offTime - onTime, tuplets, true);
    for (const auto& tuplet : found) {
        // An overlapping tuplet is no obstacle if it was copied into this voice during the run and
        // starts where the chord's own tuplet does, since the chord can join it. Other overlaps
        // block the voice.
        if (findInsertedTuplet(tuplet->first, voice, insertedTuplets) == insertedTuplets.end()
            || tuplet->first != tupletOnTime) {
            return true;
        }
    }
    return false;
}

InsertedTuplets::const_iterator findInsertedTuplet(const ReducedFraction& onTime, int voice,
                                                   const InsertedTuplets& insertedTuplets)
{
    // Several voices may hold copies with the same start, so the voice decides among them. It is
    // read from the tuplet itself, which is why the entries must point to tuplets still in the
    // map.
    const auto range = insertedTuplets.equal_range(onTime);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second->second.voice == voice) {
            return it;
        }
    }
    return insertedTuplets.end();
}

int findMinPitchDist(int averagePitch, int voice, ChordMap::const_iterator chord, const ChordMap& chords)
{
    const int dist = std::min(findPrevPitchDist(averagePitch, voice, chord, chords),
                              findNextPitchDist(averagePitch, voice, chord, chords));
    // A neighbour more than an octave away counts as none. A voice with such a neighbour and an
    // empty one thus rate the same, and findBestSplit chooses between them by voice number.
    return dist <= MAX_PITCH_DIST ? dist : NO_NEIGHBOUR_DIST;
}

// Rates a split by the pitch distance of both groups, the one that moves in its new voice and the
// one that stays in the old. Distances 4 and 7 give 11 and beat 2 plus 1000. Equal sums go to the
// lower voice, and with equal voices to the split listed first. The list must not be empty, or the
// result is just a default VoiceSplit.
VoiceSplit findBestSplit(ChordMap::const_iterator chord, const ChordMap& chords,
                         const std::vector<VoiceSplit>& splits, int splitPoint)
{
    const QList<MidiNote>& notes = chord->second.notes;
    const int chordVoice = chord->second.voice;
    VoiceSplit best;
    int bestDist = std::numeric_limits<int>::max();
    for (const VoiceSplit& split : splits) {
        int dist = 0;
        if (splitPoint > 0) {
            const int voice = split.group == MovedVoiceGroup::FIRST ? split.voice : chordVoice;
            dist += findMinPitchDist(MChord::chordAveragePitch(notes, 0, splitPoint), voice, chord, chords);
        }
        if (splitPoint < notes.size()) {
            const int voice = split.group == MovedVoiceGroup::SECOND ? split.voice : chordVoice;
            dist += findMinPitchDist(MChord::chordAveragePitch(notes, splitPoint, notes.size()), voice, chord,
                                     chords);
        }
        if (dist < bestDist || (dist == bestDist && split.voice < best.voice)) {
            bestDist = dist;
            best = split;
        }
    }
    return best;
}

std::set<int> findNotesToMove(int noteCount, int splitPoint, MovedVoiceGroup group)
{
    std::set<int> indexes;
    // At either end of the list one group is empty, so the whole chord moves whichever group is
    // named. Otherwise 3 notes with split point 1 and the second group give indexes 1 and 2.
    const bool all = splitPoint == 0 || splitPoint == noteCount;
    for (int i = 0; i < noteCount; ++i) {
        if (all || (group == MovedVoiceGroup::FIRST ? i < splitPoint : i >= splitPoint)) {
            indexes.insert(i);
        }
    }
    return indexes;
}

// Moves the chosen notes to the new voice, or puts chord and notes back and returns false when
// their tuplets can't follow. On a partial move the chord iterator ends up on the new chord, so
// the caller's loop goes on from there.
bool splitChordToVoice(ChordMap::iterator& chord, const std::set<int>& notesToMove, int newVoice, ChordMap& chords,
                       MidiTuplet::TupletMap& tuplets, InsertedTuplets& insertedTuplets,
                       const ReducedFraction& maxChordLength, bool allowParallelTuplets)
{
    if (notesToMove.empty()) {
        return false;
    }
    const ReducedFraction onTime = chord->first;
    MidiChord& oldChord = chord->second;
    if (int(notesToMove.size()) == oldChord.notes.size()) {
        const int oldVoice = oldChord.voice;
        // The voice is set first because updateChordTuplets takes the chord's voice as the target
        // and judges what the old voice has left.
        oldChord.voice = newVoice;
        if (!updateChordTuplets(oldChord, onTime, insertedTuplets, chords, tuplets, maxChordLength,
                                allowParallelTuplets)) {
            oldChord.voice = oldVoice;
            return false;
        }
        return true;
    }
    // Copying the chord keeps its bar index and its tuplet link, which updateChordTuplets then
    // redirects to the new voice.
    MidiChord newChord = oldChord;
    newChord.voice = newVoice;
    newChord.notes.clear();
    QList<MidiNote> kept;
    for (int i = 0; i < oldChord.notes.size(); ++i) {
        (notesToMove.count(i) ? newChord.notes : kept) << oldChord.notes[i];
    }
    const QList<MidiNote> oldNotes = oldChord.notes;
    oldChord.notes = kept;
    // in the map before its tuplets change, so that removed tuplets unlink it too
    const ChordMap::iterator inserted = chords.insert({ onTime, newChord });
    if (!updateChordTuplets(inserted->second, onTime, insertedTuplets, chords, tuplets, maxChordLength,
                            allowParallelTuplets)) {
        chords.erase(inserted);
        chord->second.notes = oldNotes;
        return false;
    }
    chord = inserted;
    return true;
}

bool doVoiceSeparation(ChordMap& chords, const TimeSigMap* sigmap, MidiTuplet::TupletMap& tuplets)
{
    // The split point is an index into the notes, so their order by length has to be settled
    // before the first search.
    MChord::sortNotesByLength(chords);
    // Measured once for the run: splitting moves notes between voices but doesn't lengthen them.
    const ReducedFraction maxChordLength = MChord::findMaxChordLength(chords);
    std::map<int, int> maxOccupiedVoices;
    InsertedTuplets insertedTuplets;
    bool changed = false;
    for (auto it = chords.begin(); it != chords.end(); ++it) {
        const int splitPoint = findOptimalSplitPoint(it, chords, sigmap, tuplets);
        if (splitPoint == -1) {
            continue;
        }
        const int bar = it->second.barIndex;
        // The highest voice of a bar is looked up once, at the first chord to be split there, and
        // raised below when a split takes a higher one.
        auto occupied = maxOccupiedVoices.find(bar);
        if (occupied == maxOccupiedVoices.end()) {
            occupied = maxOccupiedVoices.insert({ bar, findMaxOccupiedVoiceInBar(it, chords) }).first;
        }
        const std::vector<VoiceSplit> splits = findPossibleVoiceSplits(it->second.voice, it, splitPoint, chords,
                                                                       tuplets, insertedTuplets, occupied->second,
                                                                       maxChordLength);
        if (splits.empty()) {
            continue;
        }
        changed = true;
        const VoiceSplit best = findBestSplit(it, chords, splits, splitPoint);
        const std::set<int> notesToMove = findNotesToMove(it->second.notes.size(), splitPoint, best.group);
        if (splitChordToVoice(it, notesToMove, best.voice, chords, tuplets, insertedTuplets, maxChordLength, false)
            && occupied->second < best.voice) {
            occupied->second = best.voice;
        }
    }
    return changed;
}

int findBarIndexForOffTime(const ReducedFraction& offTime, const TimeSigMap* sigmap)
{
    int bar = 0;
    int beat = 0;
    int tick = 0;
    sigmap->tickValues(offTime.ticks(), &bar, &beat, &tick);
    // An end exactly on a bar line belongs to the bar before it: a note ending at the start of bar
    // 3 gives 2.
    return beat == 0 && tick == 0 ? bar - 1 : bar;
}

int averagePitchOfChords(const std::vector<ChordMap::iterator>& chords)
{
    int sum = 0;
    int count = 0;
    for (const auto& chord : chords) {
        for (const MidiNote& note : chord->second.notes) {
            sum += note.pitch;
            ++count;
        }
    }
    return roundedAverage(sum, count);
}

// Numbers the voices from 0 by falling average pitch and closes gaps. With averages 55 in voice 0
// and 70 in voice 2, voice 2 becomes 0 and voice 0 becomes 1. Equal averages keep their order. The
// chords were grouped before the first change, so none is renumbered twice.
void sortVoicesByPitch(const std::map<int, std::vector<ChordMap::iterator> >& voiceChords)
{
    std::vector<std::pair<int, int> > averages;   // average pitch, voice
    for (const auto& v : voiceChords) {
        averages.push_back({ averagePitchOfChords(v.second), v.first });
    }
    std::stable_sort(averages.begin(), averages.end(),
                     [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first > b.first; });
    for (int j = 0; j < int(averages.size()); ++j) {
        if (averages[size_t(j)].second == j) {
            continue;
        }
        for (const ChordMap::iterator& chord : voiceChords.at(averages[size_t(j)].second)) {
            MidiChord& c = chord->second;
            c.voice = j;
            // Linked tuplets take the new number along with their chords and notes; otherwise
            // searches by voice would no longer match them.
            if (c.isInTuplet) {
                c.tuplet->second.voice = j;
            }
            for (MidiNote& note : c.notes) {
                if (note.isInTuplet) {
                    note.tuplet->second.voice = j;
                }
            }
        }
    }
}

void sortVoices(ChordMap& chords, const TimeSigMap* sigmap)
{
    std::map<int, std::vector<ChordMap::iterator> > voiceChords;
    int maxBarIndex = 0;
    for (auto it = chords.begin(); it != chords.end();) {
        voiceChords[it->second.voice].push_back(it);
        maxBarIndex = std::max(maxBarIndex,
                               findBarIndexForOffTime(MChord::maxNoteOffTime(it->second.notes), sigmap));
        ++it;
        // A group ends only where the next chord lies beyond the last bar its notes reach. A note
        // of bar 0 sounding into bar 1 keeps both bars in one group, so a voice is not renumbered
        // at a bar line that a note crosses.
        if (it == chords.end() || it->second.barIndex > maxBarIndex) {
            sortVoicesByPitch(voiceChords);
            voiceChords.clear();
        }
    }
}

bool separateVoices(std::multimap<int, MTrack>& tracks, const TimeSigMap* sigmap)
{
    bool changed = false;
    for (auto& t : tracks) {
        MTrack& track = t.second;
        if ((track.mtrack && track.mtrack->drumTrack()) || track.chords.empty()) {
            continue;
        }
        const int voiceCount = toIntVoiceCount(voiceOpers().maxVoiceCount.value(track.indexOfOperation));
        const int savedTrack = midiImportOperations.currentTrack();
        // The helpers below read the voice limit and the dots option of the current track, so it
        // is switched for the work and put back afterwards.
        midiImportOperations.setCurrentTrack(track.indexOfOperation);
        if (voiceCount > 1) {
            if (doVoiceSeparation(track.chords, sigmap, track.tuplets)) {
                changed = true;
            }
            // Runs even if no chord was split, as the voices may already differ, for example from
            // the tuplets.
            sortVoices(track.chords, sigmap);
        }
        midiImportOperations.setCurrentTrack(savedTrack);
    }
    return changed;
}

}  // namespace MidiVoice
}  // namespace Cv
