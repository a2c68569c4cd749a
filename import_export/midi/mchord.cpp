/*
 * Searches, measures and reshapes the chords of imported MIDI tracks. Chords are ordered by on
 * time and each note has its own off time, so a length is the off time minus the chord's key. The
 * reshaping functions change the maps in place: some join chords that start together or nearly so,
 * others shorten or drop notes that repeat a pitch, and splitUnequalChords breaks chords up by off
 * time. Loops that erase continue from the iterator that erase returns. minAllowedDuration is the
 * unit for the joining threshold and the limit below which overlap removal drops a note.
 */
#include "mchord.h"

#include <QSet>
#include <algorithm>
#include <cmath>

#include "core/canzo.h"
#include "midioperationsdata.h"
#include "midituplet.h"
#include "quantize.h"
#include "maps/timesigmap.h"

namespace Cv {
namespace MChord {

// The range includes its start and excludes its end. A chord found at or after the end means that
// the range is empty, and the map's end is returned.
ChordMap::const_iterator findFirstChordInRange(const ChordMap& chords, const ReducedFraction& startRangeTick,
                                               const ReducedFraction& endRangeTick)
{
    auto it = chords.lower_bound(startRangeTick);
    if (it != chords.end() && it->first >= endRangeTick) {
        return chords.end();
    }
    return it;
}

ChordMap::iterator findFirstChordInRange(ChordMap& chords, const ReducedFraction& startRangeTick,
                                         const ReducedFraction& endRangeTick)
{
    auto it = chords.lower_bound(startRangeTick);
    if (it != chords.end() && it->first >= endRangeTick) {
        return chords.end();
    }
    return it;
}

const ReducedFraction& minAllowedDuration()
{
    // Canzo::division is a quarter note in ticks, so a 32nd part of it is 1/128. It is worked out
    // once, on the first call, and the returned reference stays valid.
    static const ReducedFraction minDuration = ReducedFraction::fromTicks(Canzo::division) / 32;
    return minDuration;
}

ReducedFraction minNoteOffTime(const QList<MidiNote>& notes)
{
    if (notes.isEmpty()) {
        return ReducedFraction(0, 1);
    }
    // Starts from a real note, because starting from 0 would hide every later off time.
    ReducedFraction minOffTime = notes.first().offTime;
    for (const MidiNote& note : notes) {
        if (note.offTime < minOffTime) {
            minOffTime = note.offTime;
        }
    }
    return minOffTime;
}

ReducedFraction maxNoteOffTime(const QList<MidiNote>& notes)
{
    ReducedFraction maxOffTime(0, 1);
    for (const MidiNote& note : notes) {
        if (note.offTime > maxOffTime) {
            maxOffTime = note.offTime;
        }
    }
    return maxOffTime;
}

// For a chord without notes the off time is 0, so the result is minus the on time and not a
// length.
ReducedFraction minNoteLen(const std::pair<const ReducedFraction, MidiChord>& chord)
{
    return minNoteOffTime(chord.second.notes) - chord.first;
}

ReducedFraction maxNoteLen(const std::pair<const ReducedFraction, MidiChord>& chord)
{
    return maxNoteOffTime(chord.second.notes) - chord.first;
}

// The given length is the upper limit and is returned if no note is shorter. With onTime 1/4 and
// length 1/4, off times of 1/4 and 3/8 give 1/8: the first note has no length left after onTime
// and is passed over.
ReducedFraction findMinDuration(const ReducedFraction& onTime, const QList<MidiChord>& chords,
                                const ReducedFraction& length)
{
    ReducedFraction len = length;
    for (const MidiChord& chord : chords) {
        for (const MidiNote& note : chord.notes) {
            const ReducedFraction noteLen = note.offTime - onTime;
            if (noteLen > ReducedFraction(0, 1) && noteLen < len) {
                len = noteLen;
            }
        }
    }
    return len;
}

int chordAveragePitch(const QList<MidiNote>& notes, int beg, int end)
{
    Q_ASSERT(end > beg && beg >= 0 && end <= notes.size());
    long long sum = 0;
    for (int i = beg; i != end; ++i) {
        sum += notes[i].pitch;
    }
    // Pitches 60 and 61 average 60.5 and give 61.
    return int(std::floor(double(sum) / (end - beg) + 0.5));
}

int chordAveragePitch(const QList<MidiNote>& notes)
{
    return chordAveragePitch(notes, 0, notes.size());
}

// Gives a value that fits as the maxChordLength of findChordsForTimeRange. It is 0 for an empty
// map.
ReducedFraction findMaxChordLength(const ChordMap& chords)
{
    ReducedFraction maxLen(0, 1);
    for (const auto& chord : chords) {
        const ReducedFraction len = maxNoteOffTime(chord.second.notes) - chord.first;
        if (len > maxLen) {
            maxLen = len;
        }
    }
    return maxLen;
}

// Collects the chords of one voice that sound within the time range, latest first. maxChordLength
// must be at least the length of the longest chord, or the walk back can stop before a long chord
// that still reaches into the range.
std::vector<ChordMap::const_iterator> findChordsForTimeRange(int voice, const ReducedFraction& onTime,
                                                             const ReducedFraction& offTime, const ChordMap& chords,
                                                             const ReducedFraction& maxChordLength)
{
    std::vector<ChordMap::const_iterator> found;
    // Chords that start at or after offTime cannot overlap the range, so the walk begins just
    // before them. If there is none before, nothing is found.
    auto it = chords.lower_bound(offTime);
    if (it == chords.begin()) {
        return found;
    }
    --it;
    // With onTime 1 and a maximum length of 1/2, the walk ends at a chord on 1/2, which can last
    // until 1 at most.
    while (it->first + maxChordLength > onTime) {
        if (it->second.voice == voice
            && MidiTuplet::haveIntersection({ it->first, maxNoteOffTime(it->second.notes) }, { onTime, offTime })) {
            found.push_back(it);
        }
        // Checked before stepping back, as the first chord has no predecessor.
        if (it == chords.begin()) {
            break;
        }
        --it;
    }
    return found;
}

bool hasNotesWithEqualPitch(const MidiChord& chord1, const MidiChord& chord2)
{
    QSet<int> pitches;
    for (const MidiNote& note : chord1.notes) {
        pitches.insert(note.pitch);
    }
    for (const MidiNote& note : chord2.notes) {
        if (pitches.contains(note.pitch)) {
            return true;
        }
    }
    return false;
}

bool isGrandStaffProgram(int program)
{
    // The set is built on the first call only. Both ends of a range belong to it, so a pair of
    // equal numbers adds a single program.
    static const QSet<int> programs = [] {
        QSet<int> s;
        const std::pair<int, int> ranges[] = { { 0, 8 }, { 10, 13 }, { 15, 21 }, { 23, 23 }, { 46, 46 },
                                                { 50, 51 }, { 54, 54 }, { 62, 63 }, { 80, 103 } };
        for (const auto& r : ranges) {
            for (int p = r.first; p <= r.second; ++p) {
                s.insert(p);
            }
        }
        return s;
    }();
    return programs.contains(program);
}

// Marks that no group is open in collectChords: start plus threshold is then -2, and no on time
// from 0 up lies below it.
void setToNegative(ReducedFraction& v1, ReducedFraction& v2, ReducedFraction& v3)
{
    v1 = ReducedFraction(-1, 1);
    v2 = ReducedFraction(-1, 1);
    v3 = ReducedFraction(-1, 1);
}

// Goes through bars and chords together in one pass. The quantized on time decides the bar, so a
// chord played slightly before a bar line but quantized onto it is counted in the next bar.
void setBarIndexes(ChordMap& chords, const ReducedFraction& basicQuant, const ReducedFraction& lastTick,
                   const TimeSigMap* sigmap)
{
    if (chords.empty()) {
        return;
    }
    auto it = chords.begin();
    for (int barIndex = 0;; ++barIndex) {
        const ReducedFraction endBarTick = ReducedFraction::fromTicks(sigmap->bar2tick(barIndex + 1, 0));
        // Bars that end before the next chord starts are skipped without touching it.
        if (it->first < endBarTick) {
            for (; it != chords.end(); ++it) {
                if (Quantize::findQuantizedChordOnTime(*it, basicQuant, sigmap) >= endBarTick) {
                    break;
                }
                it->second.barIndex = barIndex;
            }
            // Leaving here keeps the next round from reading the on time of the map's end.
            if (it == chords.end()) {
                break;
            }
        }
        if (endBarTick > lastTick) {
            break;
        }
    }
}

// Gathers chords that start almost together into the first of them. With a coefficient of 4 the
// threshold is 1/32, the fudge 1/128 and the extension 1/64. A group opened at 0 takes chords
// starting before 1/32, and one that starts at 3/128 or later widens the window to 3/64.
void collectChords(MTrack& track, const ReducedFraction& humanTolCoeff, const ReducedFraction& nonHumanTolCoeff)
{
    ChordMap& chords = track.chords;
    if (chords.empty()) {
        return;
    }
    const MidiOperations::FileData* d = midiImportOperations.data();
    const bool isHuman = d && d->trackOpers.isHumanPerformance.value();
    const ReducedFraction threshold = minAllowedDuration() * (isHuman ? humanTolCoeff : nonHumanTolCoeff);
    const ReducedFraction fudge = threshold / 4;
    const ReducedFraction extension = threshold / 2;

    ReducedFraction chordStart;
    ReducedFraction curThreshold;
    ReducedFraction maxOffTime;
    setToNegative(chordStart, curThreshold, maxOffTime);

    for (auto it = chords.begin(); it != chords.end();) {
        // Tuplet chords are left alone, and they close the group so that chords on either side of
        // them are not joined.
        if (it->second.isInTuplet) {
            setToNegative(chordStart, curThreshold, maxOffTime);
            ++it;
            continue;
        }
        // Besides lying in the window, the chord must start at least 1/128 before the group's last
        // note ends, so notes played one after another stay apart.
        if (it->first < chordStart + curThreshold && it->first <= maxOffTime - minAllowedDuration()
            && it != chords.begin()) {
            // Chords that join are erased, so the predecessor is the chord that opened the group.
            const auto prev = std::prev(it);
            // A chord of another voice closes the group and opens none itself. The chord after it
            // starts afresh.
            if (prev->second.voice != it->second.voice) {
                setToNegative(chordStart, curThreshold, maxOffTime);
                ++it;
                continue;
            }
            if (!hasNotesWithEqualPitch(prev->second, it->second)) {
                prev->second.notes.append(it->second.notes);
                const ReducedFraction offTime = maxNoteOffTime(it->second.notes);
                if (offTime > maxOffTime) {
                    maxOffTime = offTime;
                }
            }
            // The comparison with the plain threshold allows one extension per group. Otherwise a
            // steady run of close chords could stretch the window without end.
            if (it->first >= chordStart + curThreshold - fudge && curThreshold == threshold) {
                curThreshold += extension;
            }
            it = chords.erase(it);
            continue;
        }
        chordStart = it->first;
        maxOffTime = maxNoteOffTime(it->second.notes);
        curThreshold = threshold;
        ++it;
    }
}

void collectChords(std::multimap<int, MTrack>& tracks, const ReducedFraction& humanTolCoeff,
                   const ReducedFraction& nonHumanTolCoeff)
{
    for (auto& track : tracks) {
        collectChords(track.second, humanTolCoeff, nonHumanTolCoeff);
    }
}

void mergeChordsWithEqualOnTimeAndVoice(std::multimap<int, MTrack>& tracks)
{
    for (auto& track : tracks) {
        ChordMap& chords = track.second.chords;
        // Chords of different voices can alternate at one on time, so looking at the neighbour is
        // not enough. The map remembers the first chord for each pair of on time and voice, and
        // erasing later chords leaves those iterators valid.
        std::map<std::pair<ReducedFraction, int>, ChordMap::iterator> first;
        for (auto it = chords.begin(); it != chords.end();) {
            const auto key = std::make_pair(it->first, it->second.voice);
            const auto found = first.find(key);
            if (found == first.end()) {
                first.insert({ key, it });
                ++it;
                continue;
            }
            found->second->second.notes.append(it->second.notes);
            it = chords.erase(it);
        }
    }
}

// Folds notes of equal pitch into the first one, which takes the latest off time: 60 until 1/4 and
// 60 until 1/2 become one 60 until 1/2.
void removeOverlappingNotes(QList<MidiNote>& notes)
{
    for (int i = 0; i < notes.size(); ++i) {
        for (int j = i + 1; j < notes.size();) {
            if (notes[j].pitch != notes[i].pitch) {
                ++j;
                continue;
            }
            if (notes[j].offTime > notes[i].offTime) {
                notes[i].offTime = notes[j].offTime;
            }
            // The next note moves into position j, so j must not advance.
            notes.removeAt(j);
        }
    }
}

namespace {

// Cuts the note at the next chord of the voice that sounds its pitch again.
void cutAtNextEqualPitch(MidiNote& note, const ChordMap::iterator& chord, ChordMap& chords)
{
    // A following chord can have the same on time and voice. The note is then cut to zero length,
    // and the caller removes it.
    for (auto next = std::next(chord); next != chords.end() && next->first < note.offTime; ++next) {
        if (next->second.voice != chord->second.voice) {
            continue;
        }
        const bool samePitch = std::any_of(next->second.notes.begin(), next->second.notes.end(),
                                           [&note](const MidiNote& n) { return n.pitch == note.pitch; });
        if (!samePitch) {
            continue;
        }
        note.offTime = next->first;
        // The note's tuplet mark has to suit its new end. An end at a chord outside tuplets clears
        // it, and an end inside a tuplet sets it. A tuplet that only begins at the new end does
        // not count, hence the strict comparison of on times.
        if (note.isInTuplet && !next->second.isInTuplet) {
            note.isInTuplet = false;
        } else if (!note.isInTuplet && next->second.isInTuplet && next->second.tuplet->second.onTime < note.offTime) {
            note.isInTuplet = true;
            note.tuplet = next->second.tuplet;
        }
        break;
    }
}

}  // namespace

void removeOverlappingNotes(std::multimap<int, MTrack>& tracks)
{
    for (auto& t : tracks) {
        MTrack& track = t.second;
        ChordMap& chords = track.chords;
        for (auto it = chords.begin(); it != chords.end();) {
            QList<MidiNote>& notes = it->second.notes;
            // Equal pitches within the chord are folded first, because cutAtNextEqualPitch looks
            // only at later chords.
            removeOverlappingNotes(notes);
            for (int i = 0; i < notes.size();) {
                cutAtNextEqualPitch(notes[i], it, chords);
                // A note at 0 whose pitch sounds again at 1/256 is left with 1/256, less than the
                // minimum of 1/128, and is removed.
                if (notes[i].offTime - it->first < minAllowedDuration()) {
                    notes.removeAt(i);
                } else {
                    ++i;
                }
            }
            if (notes.isEmpty()) {
                it = chords.erase(it);
            } else {
                ++it;
            }
        }
        // Erased chords may have been the last ones of a tuplet, so this comes after the whole
        // track is done.
        MidiTuplet::removeEmptyTuplets(track);
    }
}

// All notes of a chord share its on time, so ordering by off time orders them by length. Equal
// ones keep their order.
void sortNotesByLength(ChordMap& chords)
{
    for (auto& chord : chords) {
        QList<MidiNote>& notes = chord.second.notes;
        std::stable_sort(notes.begin(), notes.end(),
                         [](const MidiNote& n1, const MidiNote& n2) { return n1.offTime < n2.offTime; });
    }
}

void sortNotesByPitch(ChordMap& chords)
{
    for (auto& chord : chords) {
        QList<MidiNote>& notes = chord.second.notes;
        std::stable_sort(notes.begin(), notes.end(),
                         [](const MidiNote& n1, const MidiNote& n2) { return n1.pitch < n2.pitch; });
    }
}

// Leaves each chord with notes of one off time. Runs of equal off times are taken from the front,
// shortest first, until the longest notes remain in the original chord: off times 1/8, 1/8, 1/4
// give a new chord of two notes and leave one. The sort is needed to bring equal off times
// together.
void splitUnequalChords(std::multimap<int, MTrack>& tracks)
{
    for (auto& track : tracks) {
        ChordMap& chords = track.second.chords;
        sortNotesByLength(chords);
        std::vector<std::pair<ReducedFraction, MidiChord>> newChords;
        for (auto& chord : chords) {
            QList<MidiNote>& notes = chord.second.notes;
            while (!notes.isEmpty()) {
                const ReducedFraction offTime = notes.first().offTime;
                int run = 1;
                while (run < notes.size() && notes[run].offTime == offTime) {
                    ++run;
                }
                if (run == notes.size()) {
                    break;
                }
                MidiChord newChord(chord.second);
                newChord.notes.clear();
                for (int i = run - 1; i >= 0; --i) {
                    newChord.notes.append(notes[i]);
                }
                notes.erase(notes.begin(), notes.begin() + run);
                newChords.push_back({ chord.first, newChord });
            }
        }
        // Inserted after the loop, so that the walk over the map does not meet the new chords.
        // They share on time and voice with their source, so mergeChordsWithEqualOnTimeAndVoice
        // would join them again.
        for (const auto& newChord : newChords) {
            chords.insert(newChord);
        }
    }
}

}  // namespace MChord
}  // namespace Cv
