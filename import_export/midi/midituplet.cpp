/*
 * Finds tuplets among the chords of a track, gives tuplets and chords their voices, and later
 * builds the tuplets of the score. findAllTuplets goes through the bars; findTuplets collects
 * candidates for one bar, filters them, divides the chords between tuplets and the rest, assigns
 * voices and only then adds entries to the TupletMap. Chords and notes keep iterators into that
 * map, and candidates keep iterators into the ChordMap, so no entry may be erased while it is
 * still referred to. Options are read for the current track of the shared midiImportOperations
 * data.
 */
#include "midituplet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>

#include "notes/durationtype.h"
#include "mchord.h"
#include "model/measure.h"
#include "meter.h"
#include "midioperationsdata.h"
#include "midivoice.h"
#include "mtrack.h"
#include "quantize.h"
#include "model/score.h"
#include "model/staff.h"
#include "maps/timesigmap.h"
#include "notes/tuplet.h"

namespace Cv {
namespace MidiTuplet {

namespace {

// The options of the current file, or the built-in ones without a file.
const MidiOperations::Opers& currentOpers()
{
    // Static, so that the reference returned without file data stays valid. The reference into the
    // file data lasts only as long as that data.
    static const MidiOperations::Opers defaults;
    const MidiOperations::FileData* d = midiImportOperations.data();
    return d ? d->trackOpers : defaults;
}

int currentTrack()
{
    return midiImportOperations.currentTrack();
}

ReducedFraction absDiff(const ReducedFraction& a, const ReducedFraction& b)
{
    return a < b ? b - a : a - b;
}

ReducedFraction barStartOf(const TimeSigMap* sigmap, int barIndex)
{
    return ReducedFraction::fromTicks(sigmap->bar2tick(barIndex, 0));
}

// One chord fitted to one grid point of a tuplet.
struct TupletPairing
{
    // The grid point, from 0 to the tuplet number minus 1.
    int index = 0;
    ChordMap::iterator chord;
    // Distance of the chord from the grid point of the tuplet, and below it the error on the
    // regular grid.
    ReducedFraction tupletError;
    ReducedFraction regularError;
    // Tuplet error minus regular error, negative where the tuplet grid fits the chord better: 1/96
    // against 1/48 gives -1/96.
    ReducedFraction gain;
};

}  // namespace

// Limits and queries

const std::map<int, TupletLimits>& tupletsLimits()
{
    // The first value of each row is the ratio of written notes to the regular notes whose time
    // they fill: 3/2 puts three notes in the time of two, 2/3 puts two in the time of three. The
    // keys cover the numbers findTupletNumbers can return; tupletLimits throws for a number that
    // has no row.
    static const std::map<int, TupletLimits> table = {
        { 2, { ReducedFraction(2, 3), 1, 2, 2, 2 } },
        { 3, { ReducedFraction(3, 2), 1, 3, 3, 2 } },
        { 4, { ReducedFraction(4, 3), 3, 4, 3, 3 } },
        { 5, { ReducedFraction(5, 4), 3, 4, 4, 4 } },
        { 7, { ReducedFraction(7, 8), 4, 6, 5, 6 } },
        { 9, { ReducedFraction(9, 8), 6, 7, 7, 8 } },
    };
    return table;
}

const TupletLimits& tupletLimits(int tupletNumber)
{
    return tupletsLimits().at(tupletNumber);
}

std::vector<int> findTupletNumbers(const ReducedFraction& divLen, const ReducedFraction& barFraction)
{
    const MidiOperations::Opers& opers = currentOpers();
    const int track = currentTrack();
    std::vector<int> numbers;
    // A beat of a compound bar already divides into three, so a division of one such beat is tried
    // with two or four notes: in 6/8 a division of 3/8 gets 2 and 4 and never 3. Divisions of
    // another length in the same bar fall through to the numbers below.
    if (Meter::isCompound(barFraction) && divLen == Meter::beatLength(barFraction)) {
        if (opers.search2plets.value(track)) {
            numbers.push_back(2);
        }
        if (opers.search4plets.value(track)) {
            numbers.push_back(4);
        }
        return numbers;
    }
    if (opers.search3plets.value(track)) {
        numbers.push_back(3);
    }
    if (opers.search5plets.value(track)) {
        numbers.push_back(5);
    }
    if (opers.search7plets.value(track)) {
        numbers.push_back(7);
    }
    if (opers.search9plets.value(track)) {
        numbers.push_back(9);
    }
    return numbers;
}

bool isTupletLenAllowed(const ReducedFraction& tupletLen, int tupletNumber, ChordMap::const_iterator beg,
                        ChordMap::const_iterator end, const ReducedFraction& basicQuant)
{
    // One tuplet note may not be shorter than the quant found for the chords in the range. A
    // triplet over 1/4 has notes of 1/12, which pass with a quant of 1/16 and fail with one of
    // 1/8.
    return tupletLen / tupletNumber >= Quantize::findQuantForRange(beg, end, basicQuant);
}

int tupletVoiceLimit()
{
    const int voices = MidiVoice::toIntVoiceCount(currentOpers().maxVoiceCount.value(currentTrack()));
    // One voice is kept free for chords outside the tuplets, so four voices leave three for
    // tuplets. With a single voice both must share it, and assignVoices then removes the tuplets
    // that clash with other chords.
    return voices == 1 ? 1 : voices - 1;
}

bool isMoreTupletVoicesAllowed(int voicesInUse, int availableVoices)
{
    return voicesInUse < availableVoices && voicesInUse < tupletVoiceLimit();
}

std::vector<TupletInfo>::iterator tupletFromId(int id, std::vector<TupletInfo>& tuplets)
{
    // Gives end() for an unknown id. Several callers dereference the result at once and rely on
    // the id belonging to a tuplet that is still in the vector.
    return std::find_if(tuplets.begin(), tuplets.end(), [id](const TupletInfo& t) { return t.id == id; });
}

std::vector<TupletInfo>::const_iterator tupletFromId(int id, const std::vector<TupletInfo>& tuplets)
{
    return std::find_if(tuplets.begin(), tuplets.end(), [id](const TupletInfo& t) { return t.id == id; });
}

std::vector<TupletMap::const_iterator> findTupletsForTimeRange(int voice, const ReducedFraction& onTime,
                                                               const ReducedFraction& len,
                                                               const TupletMap& tuplets, bool strict)
{
    std::vector<TupletMap::const_iterator> result;
    if (tuplets.empty()) {
        return result;
    }
    // The keys are start times, so a tuplet that starts at the end of the range or later is never
    // visited. The walk goes back to the very first entry because an early tuplet may be long
    // enough to reach the range. Results come latest start first, which is why callers take
    // front().
    auto it = tuplets.lower_bound(onTime + len);
    while (it != tuplets.begin()) {
        --it;
        const TupletData& t = it->second;
        if (t.voice == voice
            && haveIntersection({ onTime, onTime + len }, { t.onTime, t.onTime + t.len }, strict)) {
            result.push_back(it);
        }
    }
    return result;
}

TupletMap::const_iterator findTupletContainingTime(int voice, const ReducedFraction& time, const TupletMap& tuplets,
                                                   bool strict)
{
    // The range has no length, so with strict set the time must lie inside the tuplet: for one
    // from 0 to 1/4, the time 1/8 finds it, while 0 and 1/4 do not.
    const auto found = findTupletsForTimeRange(voice, time, ReducedFraction(0, 1), tuplets, strict);
    return found.empty() ? tuplets.end() : found.front();
}

std::vector<TupletData> findTupletsInBarForDuration(int voice, const ReducedFraction& barStart,
                                                    const ReducedFraction& durationOnTime,
                                                    const ReducedFraction& durationLen, const TupletMap& tuplets)
{
    std::vector<TupletData> result;
    // Starts at the bar, so a tuplet that begins before barStart is not reported even if it sounds
    // into the bar.
    for (auto it = tuplets.lower_bound(barStart); it != tuplets.end() && it->first < durationOnTime + durationLen;
         ++it) {
        const TupletData& t = it->second;
        if (t.voice == voice && durationOnTime < t.onTime + t.len) {
            result.push_back(t);
            // Only the copy is made relative to the bar; the entry in the map keeps its absolute
            // time.
            result.back().onTime -= barStart;
        }
    }
    return result;
}

bool haveIntersection(const Interval& a, const Interval& b, bool strict)
{
    // With strict set, intervals that merely touch are apart: 0 to 1/4 and 1/4 to 1/2 intersect
    // only when strict is false.
    if (strict) {
        return a.second > b.first && a.first < b.second;
    }
    return a.second >= b.first && a.first <= b.second;
}

bool haveIntersection(const Interval& interval, const std::vector<Interval>& intervals, bool strict)
{
    for (const Interval& i : intervals) {
        if (haveIntersection(i, interval, strict)) {
            return true;
        }
    }
    return false;
}

// Detection

bool isNextBarOwnershipOk(ChordMap::const_iterator windowStart, ChordMap::const_iterator windowEnd,
                          const ChordMap& chords, int barIndex)
{
    // Refuses an empty window, and makes the step back to its last chord below valid.
    if (windowEnd == chords.begin() || windowEnd == windowStart) {
        return false;
    }
    const auto last = std::prev(windowEnd);
    if (last->second.barIndex == barIndex) {
        return true;
    }
    // The window ends with a chord counted to a later bar, such as one played a little ahead of
    // the bar line. One such chord may still belong to a tuplet of this bar; with two or more the
    // window is refused.
    int count = 0;
    for (auto it = last;; --it) {
        if (it->second.barIndex > barIndex) {
            ++count;
        }
        // The stop test comes before the step back, so the iterator never moves past the start of
        // the window.
        if (it == windowStart) {
            break;
        }
    }
    return count == 1;
}

// Fits the chords of the window to the evenly spaced points of one possible tuplet. Every chord
// near a point gives a pairing; the pairings are then taken from the closest on, each point and
// each chord at most once, as long as the tuplet grid is no worse in total than the regular one.
// The result may hold few chords or none; isTupletAllowed judges that later.
TupletInfo findTupletApproximation(const ReducedFraction& tupletLen, int tupletNumber,
                                   const ReducedFraction& basicQuant, const ReducedFraction& tupletStart,
                                   ChordMap::iterator windowStart, ChordMap::iterator windowEnd)
{
    TupletInfo tuplet;
    tuplet.onTime = tupletStart;
    tuplet.len = tupletLen;
    tuplet.tupletNumber = tupletNumber;

    const ReducedFraction noteLen = tupletLen / tupletNumber;
    std::vector<TupletPairing> pairings;
    for (int i = 0; i < tupletNumber; ++i) {
        const ReducedFraction point = tupletStart + noteLen * i;
        for (auto it = windowStart; it != windowEnd; ++it) {
            // A point takes chords up to half a tuplet note away on both sides. In a triplet from
            // 0 to 1/4 the point at 1/12 reaches from 1/24 to 1/8, both included, so a chord
            // exactly at 1/24 pairs with the first two points and the choice is made below.
            if (it->first < point - noteLen / 2) {
                continue;
            }
            // The chords are in time order, so none after this one can be near enough.
            if (it->first > point + noteLen / 2) {
                break;
            }
            TupletPairing p;
            p.index = i;
            p.chord = it;
            p.tupletError = absDiff(it->first, point);
            p.regularError = Quantize::findOnTimeQuantError(*it, basicQuant);
            p.gain = p.tupletError - p.regularError;
            pairings.push_back(p);
        }
    }
    // Closest to the grid first, and at equal distance the pairing that gains more. The stable
    // sort leaves full ties in the order of points and times, so the same input gives the same
    // tuplet.
    std::stable_sort(pairings.begin(), pairings.end(), [](const TupletPairing& a, const TupletPairing& b) {
        if (a.tupletError != b.tupletError) {
            return a.tupletError < b.tupletError;
        }
        return a.gain < b.gain;
    });

    std::set<int> takenIndexes;
    std::set<const ChordEntry*> takenChords;
    ReducedFraction sum(0, 1);
    for (const TupletPairing& p : pairings) {
        // The running sum of gains may not rise above 0. Gains of -1/48, 1/96 and 1/48 lead to
        // sums of -1/48 and -1/96, and the third would give 1/96, so it ends the choice.
        if (sum + p.gain > ReducedFraction(0, 1)) {
            break;
        }
        if (takenIndexes.count(p.index) || takenChords.count(&*p.chord)) {
            continue;
        }
        takenIndexes.insert(p.index);
        takenChords.insert(&*p.chord);
        sum += p.gain;
        tuplet.chords.insert({ p.chord->first, p.chord });
        tuplet.tupletSumError += p.tupletError;
        tuplet.regularSumError += p.regularError;
        // Pairings arrive by distance and not by time, so the index is set again whenever the
        // chord just taken is the earliest so far.
        if (p.chord->first == tuplet.chords.begin()->first) {
            tuplet.firstChordIndex = p.index;
        }
    }
    if (tuplet.firstChordIndex == -1) {
        tuplet.firstChordIndex = 0;
    }
    return tuplet;
}

// Tells whether a chord that the tuplet left out lies strictly between two of its grid points.
// detectTuplets looks for staccato only where there is none.
bool haveChordsInTheMiddleBetweenTupletChords(ChordMap::const_iterator windowStart,
                                              ChordMap::const_iterator windowEnd, const TupletInfo& tuplet)
{
    const ReducedFraction noteLen = tuplet.len / tuplet.tupletNumber;
    for (auto it = windowStart; it != windowEnd; ++it) {
        bool isHeld = false;
        for (const auto& held : tuplet.chords) {
            // Compared by address, because several chords can start at the same time.
            if (&*held.second == &*it) {
                isHeld = true;
                break;
            }
        }
        if (isHeld) {
            continue;
        }
        for (int j = 0; j < tuplet.tupletNumber; ++j) {
            const ReducedFraction middle = tuplet.onTime + noteLen * j + noteLen / 2;
            // The open stretch around each middle: a triplet from 0 to 1/4 has middles at 1/24,
            // 1/8 and 5/24, and a chord exactly on the point 1/12 is half a note from its
            // neighbours and does not count.
            if (absDiff(it->first, middle) < noteLen / 2) {
                return true;
            }
        }
    }
    return false;
}

// Records, for each chord held, the first note that is shorter than half a tuplet note; in a
// triplet over 1/4 that means below 1/24. The record is an index into the notes of the chord, so
// it holds only until they are reordered, and markStaccatoTupletNotes has to use it before
// sortNotesByPitch runs.
void detectStaccato(TupletInfo& tuplet)
{
    if (int(tuplet.chords.size()) < tupletLimits(tuplet.tupletNumber).minChordCountStaccato) {
        return;
    }
    const ReducedFraction noteLen = tuplet.len / tuplet.tupletNumber;
    for (const auto& held : tuplet.chords) {
        const ChordEntry& chord = *held.second;
        for (int k = 0; k < chord.second.notes.size(); ++k) {
            if (chord.second.notes[k].offTime - chord.first < noteLen / 2) {
                tuplet.staccatoChords.insert({ chord.first, k });
                break;
            }
        }
    }
}

// Adds up the silent stretches of a tuplet. pos is the end of the sound so far; a chord that
// starts after it adds the gap, and what remains up to the end of the tuplet is added last. In a
// triplet from 0 to 1/4 with chords of 1/12 at 0 and 1/6, the gap from 1/12 to 1/6 gives 1/12.
ReducedFraction findSumLengthOfRests(const TupletInfo& tuplet, const ReducedFraction& barStart)
{
    const ReducedFraction& ratio = tupletLimits(tuplet.tupletNumber).ratio;
    const ReducedFraction end = tuplet.onTime + tuplet.len;
    const ReducedFraction noteLen = tuplet.len / tuplet.tupletNumber;
    const bool simplify = currentOpers().simplifyDurations.value(currentTrack());
    ReducedFraction pos = tuplet.onTime;
    ReducedFraction sum(0, 1);
    for (const auto& held : tuplet.chords) {
        const ChordEntry& chord = *held.second;
        int staccatoIndex = -1;
        if (simplify) {
            const auto found = tuplet.staccatoChords.find(chord.first);
            if (found != tuplet.staccatoChords.end()) {
                staccatoIndex = found->second;
            }
        }
        // A chord played just before the bar line counts from the bar start, so it opens no gap
        // before the tuplet.
        const ReducedFraction q = chord.first < barStart
                                  ? barStart
                                  : Quantize::findQuantizedTupletChordOnTime(chord, tuplet.len, ratio, barStart);
        if (pos < q) {
            sum += q - pos;
        }
        ReducedFraction maxOff(0, 1);
        for (int k = 0; k < chord.second.notes.size(); ++k) {
            // A staccato note counts as one full tuplet note, or its early end would be taken for
            // a rest.
            const ReducedFraction off = k == staccatoIndex ? q + noteLen : chord.second.notes[k].offTime;
            if (off > maxOff) {
                maxOff = off;
            }
        }
        pos = Quantize::findQuantizedTupletNoteOffTime(chord.first, maxOff, tuplet.len, ratio, barStart).first;
        if (pos >= end) {
            break;
        }
    }
    if (pos < end) {
        sum += end - pos;
    }
    return sum;
}

// The last test of a candidate. It needs enough chords, an error that speaks for the tuplet, and
// at least one note that sounds for half a tuplet note or more.
bool isTupletAllowed(const TupletInfo& tuplet)
{
    const int n = tuplet.tupletNumber;
    const ReducedFraction noteLen = tuplet.len / n;
    // A single chord on the first point leaves the other points silent, so each of its notes must
    // last about one tuplet note. In a triplet over 1/4 that means from 1/24 to 1/8.
    if ((n == 2 || n == 3) && tuplet.chords.size() == 1 && tuplet.firstChordIndex == 0) {
        const ChordEntry& chord = *tuplet.chords.begin()->second;
        for (const MidiNote& note : chord.second.notes) {
            if (absDiff(note.offTime - chord.first, noteLen) > noteLen / 2) {
                return false;
            }
        }
    }
    const TupletLimits& limits = tupletLimits(n);
    const int minCount = currentOpers().isHumanPerformance.value() ? limits.minChordCountHuman
                         : limits.minChordCount;
    if (int(tuplet.chords.size()) < minCount) {
        return false;
    }
    // With two or four notes an equal error is enough. For the other numbers the tuplet must be
    // strictly better, so on a tie the regular notes win.
    if (n == 2 || n == 4) {
        if (tuplet.tupletSumError > tuplet.regularSumError) {
            return false;
        }
    } else if (tuplet.tupletSumError >= tuplet.regularSumError) {
        return false;
    }
    for (const auto& held : tuplet.chords) {
        for (const MidiNote& note : held.second->second.notes) {
            if (note.offTime - held.first >= noteLen / 2) {
                return true;
            }
        }
    }
    return false;
}

// The time for which a tuplet keeps its voice busy. It runs on to the latest quantized end among
// the held chords, so a triplet from 0 to 1/4 with a note held to 1/2 blocks the voice up to 1/2.
Interval tupletInterval(const TupletInfo& tuplet, const ReducedFraction& basicQuant)
{
    ReducedFraction end = tuplet.onTime + tuplet.len;
    for (const auto& held : tuplet.chords) {
        const ReducedFraction off = Quantize::findMaxQuantizedOffTime(*held.second, basicQuant);
        if (off > end) {
            end = off;
        }
    }
    return { tuplet.onTime, end };
}

std::vector<Interval> findTupletIntervals(const std::vector<TupletInfo>& tuplets, const ReducedFraction& basicQuant)
{
    std::vector<Interval> intervals;
    for (const TupletInfo& t : tuplets) {
        intervals.push_back(tupletInterval(t, basicQuant));
    }
    return intervals;
}

// Finds the quantized start of a chord without letting it pass its neighbours in the same voice.
// The chord is looked up in the map by time and voice, because the search for neighbours needs an
// iterator; without such an entry the plain quantized start is returned.
ReducedFraction findOnTimeBetweenChords(const ChordEntry& chord, const ChordMap& chords,
                                        const ReducedFraction& basicQuant, const ReducedFraction& barStart)
{
    const int voice = chord.second.voice;
    auto entry = chords.end();
    const auto range = chords.equal_range(chord.first);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second.voice == voice) {
            entry = it;
            break;
        }
    }
    if (entry == chords.end()) {
        return Quantize::findMinQuantizedOnTime(chord, basicQuant);
    }
    if (entry->first < barStart) {
        return barStart;
    }
    auto prevNeighbour = chords.end();
    for (auto it = entry; it != chords.begin();) {
        --it;
        if (it->first < chord.first && it->second.voice == voice) {
            prevNeighbour = it;
            break;
        }
        // Chords more than two quants earlier do not matter for the order; the forward search
        // below has the same reach.
        if (it == chords.begin() || it->first < chord.first - basicQuant * 2) {
            break;
        }
    }
    auto nextNeighbour = chords.end();
    for (auto it = std::next(entry); it != chords.end() && it->first < chord.first + basicQuant * 2; ++it) {
        if (it->first != chord.first && it->second.voice == voice) {
            nextNeighbour = it;
            break;
        }
    }
    ReducedFraction quant = basicQuant;
    // Rounding can carry a chord past its neighbour. Then all are rounded again with half the
    // quant, from 1/16 to 1/32 and so on, until the order holds. Two chords that land on the same
    // time are accepted.
    while (true) {
        const ReducedFraction t = Quantize::findMinQuantizedOnTime(*entry, quant);
        if (prevNeighbour != chords.end() && t < Quantize::findMinQuantizedOnTime(*prevNeighbour, quant)) {
            quant /= 2;
            continue;
        }
        if (nextNeighbour != chords.end() && t > Quantize::findMinQuantizedOnTime(*nextNeighbour, quant)) {
            quant /= 2;
            continue;
        }
        return t;
    }
}

// The quantized time a chord takes up in its voice, as the voice steps compare it with tuplets and
// other chords.
Interval chordInterval(const ChordEntry& chord, const ChordMap& chords, const ReducedFraction& basicQuant,
                       const ReducedFraction& barStart)
{
    const ReducedFraction start = findOnTimeBetweenChords(chord, chords, basicQuant, barStart);
    ReducedFraction end = Quantize::findMaxQuantizedOffTime(chord, basicQuant);
    // The start may have been moved forward, for instance to the bar start, and then lie after the
    // quantized end. Such a chord, like one rounded to no length, is widened by one quant so that
    // it still takes up time in its voice.
    if (end < start) {
        end = start;
    }
    if (end == start) {
        end += Quantize::quantForLen(MChord::minNoteLen(chord), basicQuant);
    }
    return { start, end };
}

ReducedFraction findPrevBarStart(const ReducedFraction& barStart, const ReducedFraction& barLen)
{
    const ReducedFraction start = barStart - barLen;
    // In the first bar there is nothing before 0, so the search for tied chords stops there.
    return start < ReducedFraction(0, 1) ? ReducedFraction(0, 1) : start;
}

std::list<ChordMap::iterator> findNonTupletChords(const std::vector<TupletInfo>& tuplets,
                                                   ChordMap::iterator startChord, ChordMap::iterator endChord)
{
    // Entries are told apart by address, as times can repeat. Inserting into the map moves no
    // entry, so these addresses stay good when chords are split later.
    std::set<const ChordEntry*> held;
    for (const TupletInfo& t : tuplets) {
        for (const auto& chord : t.chords) {
            held.insert(&*chord.second);
        }
    }
    std::list<ChordMap::iterator> nonTuplets;
    for (auto it = startChord; it != endChord; ++it) {
        if (!held.count(&*it)) {
            nonTuplets.push_back(it);
        }
    }
    return nonTuplets;
}

// Hands chords of a later bar that this bar has used over to this bar. findAllTuplets recognizes
// them by the lowered index and does not start the next bar with them.
void setBarIndexesOfNextBarChords(std::vector<TupletInfo>& tuplets, std::list<ChordMap::iterator>& nonTuplets,
                                  int barIndex)
{
    for (TupletInfo& t : tuplets) {
        for (auto& chord : t.chords) {
            if (chord.second->second.barIndex > barIndex) {
                chord.second->second.barIndex = barIndex;
            }
        }
    }
    for (ChordMap::iterator& chord : nonTuplets) {
        if (chord->second.barIndex > barIndex) {
            chord->second.barIndex = barIndex;
        }
    }
}

// Tries every division of the bar that can hold a tuplet, each position of that division and each
// number of notes allowed for it. Candidates may overlap and share chords at this stage;
// filterTuplets gets them next.
std::vector<TupletInfo> detectTuplets(ChordMap::iterator startChord, ChordMap::iterator endChord,
                                      const ReducedFraction& barStart, const ReducedFraction& barFraction,
                                      ChordMap& chords, const ReducedFraction& basicQuant, int barIndex)
{
    std::vector<TupletInfo> candidates;
    const ReducedFraction tol = basicQuant / 2;
    const bool simplify = currentOpers().simplifyDurations.value(currentTrack());
    int id = 0;
    for (const ReducedFraction& divLen : Meter::divisionsOfBarForTuplets(barFraction)) {
        const std::vector<int> numbers = findTupletNumbers(divLen, barFraction);
        const ReducedFraction count = (barFraction / divLen).reduced();
        // The number of whole divisions in the bar: a division of 1/4 fits four times in 4/4.
        // Integer division drops an incomplete last one.
        const int64_t divCount = count.numerator() / count.denominator();
        for (int64_t i = 0; i < divCount; ++i) {
            const ReducedFraction tupletStart = barStart + divLen * int(i);
            const ReducedFraction tupletEnd = barStart + divLen * int(i + 1);
            // A chord played up to half a quant early can still open the tuplet, but the search
            // does not reach back before the bar.
            const ReducedFraction searchStart = std::max(barStart, tupletStart - tol);
            auto windowStart = startChord;
            while (windowStart != endChord && windowStart->first < searchStart) {
                ++windowStart;
            }
            // Ensures at least one chord in the window, so windowEnd below comes after
            // windowStart.
            if (windowStart == endChord || windowStart->first >= tupletEnd) {
                continue;
            }
            // Looked up in the whole map and not bounded by endChord, so the window can include a
            // chord that sounds before tupletEnd but is counted to the next bar. The ownership
            // test then decides on it.
            const auto windowEnd = chords.lower_bound(tupletEnd);
            if (!isNextBarOwnershipOk(windowStart, windowEnd, chords, barIndex)) {
                continue;
            }
            for (int n : numbers) {
                if (!isTupletLenAllowed(divLen, n, windowStart, windowEnd, basicQuant)) {
                    continue;
                }
                TupletInfo candidate = findTupletApproximation(divLen, n, basicQuant, tupletStart, windowStart,
                                                               windowEnd);
                if (simplify && !haveChordsInTheMiddleBetweenTupletChords(windowStart, windowEnd, candidate)) {
                    detectStaccato(candidate);
                }
                // Has to follow the staccato step, because it reads the staccato notes that step
                // recorded.
                candidate.sumLengthOfRests = findSumLengthOfRests(candidate, barStart);
                if (isTupletAllowed(candidate)) {
                    // Ids stay with their tuplets while the vector is filtered, sorted and
                    // shortened. Indexes do not, so later steps that outlast such changes refer to
                    // a tuplet by id.
                    candidate.id = id++;
                    candidates.push_back(candidate);
                }
            }
        }
    }
    return candidates;
}

// Handles one bar from search to finished map entries. The steps depend on each other: chords have
// to be divided and split before the tied chords are looked for, ties come before voices, and
// voices before the entries are written.
void findTuplets(ChordMap::iterator startChord, ChordMap::iterator endChord, ChordMap& chords,
                 const ReducedFraction& basicQuant, TupletMap& tuplets, const TimeSigMap* sigmap, int barIndex)
{
    if (chords.empty() || startChord == endChord || !currentOpers().searchTuplets.value(currentTrack())) {
        return;
    }
    const ReducedFraction barStart = barStartOf(sigmap, barIndex);
    const ReducedFraction barEnd = barStartOf(sigmap, barIndex + 1);
    const ReducedFraction barFraction(sigmap->timesig(barStart.ticks()).timesig());

    std::vector<TupletInfo> candidates = detectTuplets(startChord, endChord, barStart, barFraction, chords,
                                                       basicQuant, barIndex);
    if (candidates.empty()) {
        return;
    }
    filterTuplets(candidates, basicQuant);
    const bool simplify = currentOpers().simplifyDurations.value(currentTrack());
    // Runs before the notes are sorted, as the recorded staccato indexes refer to the present
    // order.
    if (simplify) {
        markStaccatoTupletNotes(candidates);
    }
    std::list<ChordMap::iterator> nonTuplets = findNonTupletChords(candidates, startChord, endChord);
    addChordsBetweenTupletNotes(candidates, nonTuplets, chords, barStart, basicQuant);
    sortNotesByPitch(startChord, endChord);
    sortTupletsByAveragePitch(candidates);
    // Both steps divide a chord so that its parts can go to different voices, which makes sense
    // only with more than one voice for tuplets.
    if (tupletVoiceLimit() > 1) {
        splitFirstTupletChords(candidates, chords);
        minimizeOffTimeError(candidates, chords, nonTuplets, barStart, basicQuant);
    }
    // Comes after minimizeOffTimeError, which can move marked notes out of a tuplet and into this
    // list.
    if (simplify) {
        cleanStaccatoOfNonTuplets(nonTuplets);
    }
    const ReducedFraction prevBarStart = findPrevBarStart(barStart, barEnd - barStart);
    // Uses the note order made by sortNotesByPitch, since the records keep indexes of tied notes.
    std::list<TiedTuplet> backTied = findBackTiedTuplets(chords, candidates, prevBarStart, barStart, basicQuant,
                                                         barIndex);
    assignVoices(candidates, nonTuplets, backTied, chords, basicQuant, barStart, barIndex);
    const size_t oldSize = tuplets.size();
    addTupletEvents(tuplets, candidates, backTied);
    // chords of the next bar join this one only with a tuplet written to hold them
    if (tuplets.size() > oldSize) {
        setBarIndexesOfNextBarChords(candidates, nonTuplets, barIndex);
    }
}

// Goes through the chords bar by bar. A bar is complete when the first chord with a higher bar
// index appears, and the chords from startChord up to that one are handed to findTuplets. The bar
// indexes of the chords must be set beforehand.
void findAllTuplets(TupletMap& tuplets, ChordMap& chords, const TimeSigMap* sigmap,
                    const ReducedFraction& basicQuant)
{
    if (chords.empty()) {
        return;
    }
    auto startChord = chords.begin();
    int barIndex = startChord->second.barIndex;
    for (auto it = std::next(startChord); it != chords.end(); ++it) {
        if (it->second.barIndex <= barIndex) {
            continue;
        }
        const size_t oldSize = tuplets.size();
        findTuplets(startChord, it, chords, basicQuant, tuplets, sigmap, barIndex);
        // The bar just finished may have taken chords that follow it in the map. They now carry
        // its index, so they are counted up to the bar end and skipped; with one taken chord the
        // next bar starts one entry later.
        if (tuplets.size() > oldSize) {
            const ReducedFraction barEnd = barStartOf(sigmap, barIndex + 1);
            int taken = 0;
            for (auto next = it; next != chords.end() && next->first < barEnd; ++next) {
                if (next->second.barIndex == barIndex) {
                    ++taken;
                }
            }
            for (; taken > 0 && it != chords.end(); --taken) {
                ++it;
            }
        }
        startChord = it;
        // Leaves before the loop head can step past the end.
        if (it == chords.end()) {
            break;
        }
        barIndex = it->second.barIndex;
    }
    // The last bar has no later chord to close it, so it is handled here.
    if (startChord != chords.end()) {
        findTuplets(startChord, chords.end(), chords, basicQuant, tuplets, sigmap, barIndex);
    }
    // Needs the tuplets of all bars, because a long note can end inside a tuplet of a later bar.
    setAllTupletOffTimes(tuplets, chords, sigmap);
}

// Steps that write the chosen candidates into the track

void markStaccatoTupletNotes(std::vector<TupletInfo>& tuplets)
{
    for (TupletInfo& t : tuplets) {
        for (const auto& staccato : t.staccatoChords) {
            const auto held = t.chords.find(staccato.first);
            if (held == t.chords.end()) {
                continue;
            }
            QList<MidiNote>& notes = held->second->second.notes;
            if (staccato.second >= 0 && staccato.second < notes.size()) {
                notes[staccato.second].staccato = true;
            }
        }
        // The marks are on the notes now, and the indexes would point to other notes once the
        // chords are sorted.
        t.staccatoChords.clear();
    }
}

// A chord or note that has left its tuplet may still carry the mark it got there, and outside a
// tuplet that mark is not wanted.
void cleanStaccatoOfNonTuplets(std::list<ChordMap::iterator>& nonTuplets)
{
    for (ChordMap::iterator& chord : nonTuplets) {
        for (MidiNote& note : chord->second.notes) {
            note.staccato = false;
        }
    }
}

// Gives the tuplets those remaining chords that fit their grid better than the regular one. A
// chord that joins leaves the list, so it goes to the first tuplet in the vector that suits it and
// is not offered to the others.
void addChordsBetweenTupletNotes(std::vector<TupletInfo>& tuplets, std::list<ChordMap::iterator>& nonTuplets,
                                 const ChordMap& chords, const ReducedFraction& barStart,
                                 const ReducedFraction& basicQuant)
{
    for (TupletInfo& t : tuplets) {
        const ReducedFraction ratio = tupletLimits(t.tupletNumber).ratio;
        const Interval span(t.onTime, t.onTime + t.len);
        for (auto it = nonTuplets.begin(); it != nonTuplets.end();) {
            const ChordMap::iterator chord = *it;
            // A chord at or before the start of the tuplet is not between its notes; ties from
            // earlier chords are the task of findBackTiedTuplets.
            if (chord->first <= t.onTime || !haveIntersection(chordInterval(*chord, chords, basicQuant, barStart), span)) {
                ++it;
                continue;
            }
            ReducedFraction tupletError = Quantize::findOnTimeTupletQuantError(*chord, t.len, ratio, barStart);
            ReducedFraction regularError = Quantize::findOnTimeQuantError(*chord, basicQuant);
            const ReducedFraction off = MChord::maxNoteOffTime(chord->second.notes);
            // The end counts only when it falls inside the tuplet. A note that ends later does not
            // end on this grid.
            if (off < span.second) {
                tupletError += Quantize::findOffTimeTupletQuantError(chord->first, off, t.len, ratio, barStart);
                regularError += Quantize::findOffTimeQuantError(*chord, off, basicQuant);
            }
            // On equal errors the chord stays outside: 1/96 against 1/48 joins, 1/48 against 1/48
            // does not.
            if (tupletError < regularError) {
                t.chords.insert({ chord->first, chord });
                it = nonTuplets.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void sortNotesByPitch(ChordMap::iterator startChord, ChordMap::iterator endChord)
{
    for (auto it = startChord; it != endChord; ++it) {
        QList<MidiNote>& notes = it->second.notes;
        // Highest note first, which splitTupletChord relies on when it takes the front note. Equal
        // pitches keep their order.
        std::stable_sort(notes.begin(), notes.end(),
                         [](const MidiNote& a, const MidiNote& b) { return a.pitch > b.pitch; });
    }
}

// Rounds half up, so pitches 60 and 61 average 61. Without notes it returns -1, which sorts such a
// tuplet behind those with real pitches.
int averagePitch(const std::map<ReducedFraction, ChordMap::iterator>& chords)
{
    long long sum = 0;
    int count = 0;
    for (const auto& held : chords) {
        for (const MidiNote& note : held.second->second.notes) {
            sum += note.pitch;
            ++count;
        }
    }
    if (count == 0) {
        return -1;
    }
    return int(std::floor(double(sum) / count + 0.5));
}

// Puts the tuplets in falling order of average pitch. The averages are worked out once, each
// before its tuplet is moved into the pair, and equal averages keep the order of the candidates.
void sortTupletsByAveragePitch(std::vector<TupletInfo>& tuplets)
{
    std::vector<std::pair<int, TupletInfo> > sorted;
    for (TupletInfo& t : tuplets) {
        sorted.push_back({ averagePitch(t.chords), std::move(t) });
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const std::pair<int, TupletInfo>& a, const std::pair<int, TupletInfo>& b) {
                         return a.first > b.first;
                     });
    tuplets.clear();
    for (auto& s : sorted) {
        tuplets.push_back(std::move(s.second));
    }
}

namespace {

// A chord at the time of chord, holding notes and copying its tuplet state.
ChordMap::iterator insertChordLike(ChordMap& chords, ChordMap::iterator chord, const QList<MidiNote>& notes)
{
    MidiChord copy;
    copy.voice = chord->second.voice;
    copy.isInTuplet = chord->second.isInTuplet;
    copy.barIndex = chord->second.barIndex;
    copy.tuplet = chord->second.tuplet;
    copy.notes = notes;
    // The new entry goes behind the others of the same time, and existing iterators into the map
    // stay valid.
    return chords.insert({ chord->first, copy });
}

}  // namespace

// Divides the first chord of a tuplet in two. The top note moves to a new chord, which this tuplet
// then holds, while the lower notes stay in the old entry for whoever else holds it: pitches 72,
// 67 and 64 become 72 in the new chord and 67 with 64 in the old one.
void splitTupletChord(std::vector<TupletInfo>::iterator tuplet, ChordMap& chords)
{
    if (tuplet->chords.empty()) {
        return;
    }
    const ChordMap::iterator chord = tuplet->chords.begin()->second;
    if (chord->second.notes.size() < 2) {
        return;
    }
    const QList<MidiNote> first { chord->second.notes.front() };
    chord->second.notes.removeFirst();
    tuplet->chords.begin()->second = insertChordLike(chords, chord, first);
}

// Separates tuplets that begin on the same chord, so that each can have its own voice. For each
// tuplet the nearest one before it in pitch order that shares the chord is split; being higher on
// average, it takes the top note.
void splitFirstTupletChords(std::vector<TupletInfo>& tuplets, ChordMap& chords)
{
    for (size_t k = 1; k < tuplets.size(); ++k) {
        const TupletInfo& b = tuplets[k];
        if (b.firstChordIndex != 0 || b.chords.empty()) {
            continue;
        }
        for (size_t a = k; a-- > 0;) {
            const TupletInfo& t = tuplets[a];
            if (t.firstChordIndex == 0 && !t.chords.empty()
                && &*t.chords.begin()->second == &*b.chords.begin()->second) {
                splitTupletChord(tuplets.begin() + long(a), chords);
                break;
            }
        }
    }
}

// Frees notes of the first chord of a tuplet whose end suits the regular grid at least as well as
// the tuplet grid. The old map entry keeps the freed notes and joins the list outside the tuplets;
// the notes that stay get a new entry. Run only with more than one tuplet voice.
void minimizeOffTimeError(std::vector<TupletInfo>& tuplets, ChordMap& chords,
                          std::list<ChordMap::iterator>& nonTuplets, const ReducedFraction& barStart,
                          const ReducedFraction& basicQuant)
{
    for (auto t = tuplets.begin(); t != tuplets.end();) {
        if (t->chords.empty() || t->firstChordIndex != 0) {
            ++t;
            continue;
        }
        const ChordMap::iterator chord = t->chords.begin()->second;
        // A chord played before the bar line is measured from the bar start, as in the other
        // tuplet steps.
        const ReducedFraction onTime = std::max(chord->first, barStart);
        const ReducedFraction noteLen = t->len / t->tupletNumber;
        const ReducedFraction ratio = tupletLimits(t->tupletNumber).ratio;
        const int noteCount = chord->second.notes.size();
        QList<MidiNote> leaving;
        QList<MidiNote> staying;
        for (const MidiNote& note : chord->second.notes) {
            const ReducedFraction len = note.offTime - onTime;
            bool leave = false;
            // Only notes longer than one tuplet note and no longer than the tuplet can leave. If
            // the tuplet has other chords, one note of the first chord has to stay: of three notes
            // at most two leave. A tuplet with this chord alone may lose them all.
            if (len <= t->len && len > noteLen
                && (t->chords.size() == 1 || leaving.size() < noteCount - 1)) {
                // Equal errors let the note go: 1/48 on both grids frees it, 1/96 against 1/48 on
                // the regular grid keeps it.
                leave = Quantize::findOffTimeTupletQuantError(onTime, note.offTime, t->len, ratio, barStart)
                        >= Quantize::findOffTimeQuantError(*chord, note.offTime, basicQuant);
            }
            (leave ? leaving : staying).append(note);
        }
        if (leaving.empty()) {
            ++t;
            continue;
        }
        chord->second.notes = leaving;
        nonTuplets.push_back(chord);
        if (!staying.empty()) {
            t->chords.begin()->second = insertChordLike(chords, chord, staying);
            ++t;
            continue;
        }
        // No note stayed, which happens only when this was the sole chord, so the tuplet goes as
        // well.
        t->chords.erase(t->chords.begin());
        if (t->chords.empty()) {
            t = tuplets.erase(t);
        } else {
            ++t;
        }
    }
}

// Back-tied tuplets

std::map<const ChordEntry*, int> findMappedTupletChords(const std::vector<TupletInfo>& tuplets)
{
    std::map<const ChordEntry*, int> mapped;
    for (size_t i = 0; i < tuplets.size(); ++i) {
        for (const auto& held : tuplets[i].chords) {
            mapped.insert({ &*held.second, int(i) });
        }
    }
    return mapped;
}

// Tuplets that only touch do not intersect: one from 0 to 1/4 and one from 1/4 to 1/2 are apart.
bool areTupletsIntersect(const TupletInfo& a, const TupletInfo& b)
{
    return a.onTime + a.len > b.onTime && a.onTime < b.onTime + b.len;
}

int findTupletWithChord(const MidiChord& chord, const std::vector<TupletInfo>& tuplets)
{
    for (size_t i = 0; i < tuplets.size(); ++i) {
        for (const auto& held : tuplets[i].chords) {
            // Compared by address, so the argument has to be the chord inside the map; a copy of
            // it is never found.
            if (&held.second->second == &chord) {
                return int(i);
            }
        }
    }
    return -1;
}

// Finds the notes of an earlier chord that end inside a tuplet and can be written as tied into it.
// For a triplet from 1/4 to 1/2 whose first chord is at 1/3, a note from 1/8 to 1/3 fills the
// silent first third through a tie.
std::vector<int> findTiedNotes(const TupletInfo& tuplet, ChordMap::const_iterator chord, const ChordMap& chords,
                               const ReducedFraction& barStart, const ReducedFraction& basicQuant)
{
    std::vector<int> tied;
    if (tuplet.chords.empty()) {
        return tied;
    }
    const ReducedFraction ratio = tupletLimits(tuplet.tupletNumber).ratio;
    const ReducedFraction firstOn = Quantize::findQuantizedTupletChordOnTime(*tuplet.chords.begin()->second,
                                                                             tuplet.len, ratio, barStart);
    // The chord has to be over when the first chord of the tuplet begins, because both will share
    // one voice.
    if (Quantize::findMaxQuantizedTupletOffTime(*chord, tuplet.len, ratio, barStart) > firstOn) {
        return tied;
    }
    // Only a chord that starts before the tuplet can be tied into it.
    if (findOnTimeBetweenChords(*chord, chords, basicQuant, barStart) >= tuplet.onTime) {
        return tied;
    }
    const QList<MidiNote>& notes = chord->second.notes;
    for (int k = 0; k < notes.size(); ++k) {
        const ReducedFraction& offTime = notes[k].offTime;
        const ReducedFraction off = Quantize::findQuantizedTupletNoteOffTime(chord->first, offTime, tuplet.len, ratio,
                                                                             barStart).first;
        // A note that ends by the start of the tuplet does not reach into it.
        if (off < barStart || off <= tuplet.onTime) {
            continue;
        }
        const ReducedFraction regularOff = Quantize::findQuantizedNoteOffTime(*chord, offTime, basicQuant).first;
        // The tie is dropped if the regular grid describes the end of the note more closely; equal
        // errors keep it.
        if (absDiff(offTime, off) > absDiff(offTime, regularOff)) {
            continue;
        }
        tied.push_back(k);
    }
    return tied;
}

// Looks, for each tuplet, for an earlier chord whose notes run into it. At most one record is made
// for a tuplet, and a chord is used for one tuplet only. Records with a voice of -1 get theirs in
// setBackTiedVoices.
std::list<TiedTuplet> findBackTiedTuplets(ChordMap& chords, const std::vector<TupletInfo>& tuplets,
                                          const ReducedFraction& prevBarStart, const ReducedFraction& barStart,
                                          const ReducedFraction& basicQuant, int barIndex)
{
    std::list<TiedTuplet> backTied;
    VoiceMap voiceMap;
    std::set<const ChordEntry*> usedChords;
    std::set<int> usedHolders;
    const std::map<const ChordEntry*, int> mapped = findMappedTupletChords(tuplets);
    for (const TupletInfo& t : tuplets) {
        if (t.chords.empty()) {
            continue;
        }
        const Interval span(t.onTime, t.onTime + t.len);
        ChordMap::iterator cur = t.chords.begin()->second;
        // Goes back from the first chord of the tuplet into the previous bar and stops at the
        // first chord that suits, so the nearest one is taken.
        while (cur != chords.begin() && cur->first >= prevBarStart) {
            --cur;
            const auto holding = mapped.find(&*cur);
            // Passes over chords of this tuplet and of tuplets that overlap it, as these cannot
            // share its voice.
            if (holding != mapped.end() && areTupletsIntersect(tuplets[size_t(holding->second)], t)) {
                continue;
            }
            // Chords of earlier bars already have a final voice, which the tie must follow. Those
            // of this bar are still undecided and give -1.
            const int voice = cur->second.barIndex < barIndex ? cur->second.voice : -1;
            // In a known voice, a tuplet that overlaps another one already tied there cannot be
            // placed.
            if (voice != -1 && haveIntersection(span, voiceMap[voice])) {
                continue;
            }
            const std::vector<int> tied = findTiedNotes(t, cur, chords, barStart, basicQuant);
            if (tied.empty() || usedChords.count(&*cur)) {
                continue;
            }
            const int holder = findTupletWithChord(cur->second, tuplets);
            if (usedHolders.count(holder)) {
                continue;
            }
            TiedTuplet record;
            record.tupletId = t.id;
            record.voice = voice;
            // Points at the entry in the map, through which the voice steps later write the voice
            // of the chord.
            record.chord = &*cur;
            record.tiedNoteIndexes = tied;
            backTied.push_back(record);
            voiceMap[voice].push_back(span);
            usedChords.insert(&*cur);
            usedHolders.insert(holder);
            break;
        }
    }
    return backTied;
}

void eraseBackTiedTuplet(int id, std::list<TiedTuplet>& backTied)
{
    for (auto it = backTied.begin(); it != backTied.end(); ++it) {
        if (it->tupletId == id) {
            backTied.erase(it);
            return;
        }
    }
}

// Drops a record together with the records whose tied chord is held by the given tuplet, so no tie
// of a chain stays behind on its own. The record itself is left out of the search and erased last,
// which yields a valid next position for the caller's loop.
std::list<TiedTuplet>::iterator eraseBackTiedTuplet(std::list<TiedTuplet>::iterator record,
                                                    std::list<TiedTuplet>& backTied, const TupletInfo& tuplet)
{
    for (const auto& held : tuplet.chords) {
        for (auto it = backTied.begin(); it != backTied.end(); ++it) {
            if (it->chord == &*held.second && it != record) {
                backTied.erase(it);
                break;
            }
        }
    }
    return backTied.erase(record);
}

// Collects the spans of the tied tuplets by voice. Undecided records land under -1, a key that the
// checks of real voices do not look at.
VoiceMap findBackTupletIntervals(const std::list<TiedTuplet>& backTied, const std::vector<TupletInfo>& tuplets)
{
    VoiceMap spans;
    for (const TiedTuplet& record : backTied) {
        const auto t = tupletFromId(record.tupletId, tuplets);
        if (t != tuplets.end()) {
            spans[record.voice].push_back({ t->onTime, t->onTime + t->len });
        }
    }
    return spans;
}

// Covers a tie as a whole, from the start of the tied chord, or of the tuplet that holds it, to
// the end of the tuplet it leads into. The tuplet of the record must still be in the vector, since
// the lookup is used without a test.
Interval backTiedInterval(const TiedTuplet& record, const std::vector<TupletInfo>& tuplets, const ChordMap& chords,
                          const ReducedFraction& basicQuant, const ReducedFraction& barStart)
{
    const ReducedFraction end = tupletInterval(*tupletFromId(record.tupletId, tuplets), basicQuant).second;
    const int holder = findTupletWithChord(record.chord->second, tuplets);
    const ReducedFraction start = holder == -1 ? chordInterval(*record.chord, chords, basicQuant, barStart).first
                                               : tupletInterval(tuplets[size_t(holder)], basicQuant).first;
    return { start, end };
}

// Returns the lowest voice in which the tuplet meets no other tied span, or limit when every voice
// is taken. A tied chord that has no voice yet must fit there too, because the two ends of a tie
// share a voice.
int findVoiceForBackTied(const ChordEntry& chord, int limit, const Interval& span, VoiceMap& backSpans,
                         const ChordMap& chords, bool isChordPending, const ReducedFraction& basicQuant,
                         const ReducedFraction& barStart)
{
    for (int v = 0; v < limit; ++v) {
        const std::vector<Interval>& spans = backSpans[v];
        if (haveIntersection(span, spans)) {
            continue;
        }
        if (isChordPending && haveIntersection(chordInterval(chord, chords, basicQuant, barStart), spans)) {
            continue;
        }
        return v;
    }
    return limit;
}

// Passes the voice on along a chain of ties: later records whose tied chord lies in this tuplet
// have to stay in its voice. Records that already have a voice, or whose tuplet is settled, are
// left as they are.
void setVoiceOfConnectedBackTied(std::list<TiedTuplet>& backTied, int voice, const std::set<int>& pendingTuplets,
                                 const TupletInfo& tuplet, std::list<TiedTuplet>::iterator record)
{
    for (const auto& held : tuplet.chords) {
        for (auto it = std::next(record); it != backTied.end(); ++it) {
            if (pendingTuplets.count(it->tupletId) && it->chord == &*held.second && it->voice == -1) {
                it->voice = voice;
                break;
            }
        }
    }
}

void setTupletVoice(std::map<ReducedFraction, ChordMap::iterator>& chords, int voice)
{
    for (auto& held : chords) {
        held.second->second.voice = voice;
    }
}

// Brings the chord at the start of a tie into the voice of its record. A chord outside the tuplets
// is settled alone; a chord inside one takes its whole tuplet along.
void setTiedChordVoice(std::list<TiedTuplet>& backTied, std::vector<TupletInfo>& tuplets,
                       std::set<int>& pendingTuplets, std::set<ChordEntry*>& pendingChords, VoiceMap& voiceMap,
                       VoiceMap& backSpans, const ChordMap& chords, std::list<TiedTuplet>::iterator record,
                       bool isChordPending, const ReducedFraction& basicQuant, const ReducedFraction& barStart)
{
    if (isChordPending) {
        const Interval span = chordInterval(*record->chord, chords, basicQuant, barStart);
        backSpans[record->voice].push_back(span);
        record->chord->second.voice = record->voice;
        // With one tuplet voice the span is kept out of voiceMap, so that it does not stop
        // setTupletVoices from using that voice. Clashes are then sorted out by
        // excludeExtraVoiceTuplets.
        if (tupletVoiceLimit() > 1) {
            voiceMap[record->voice].push_back(span);
        }
        // Settled here, so setNonTupletVoices will not move the chord away from its tie.
        pendingChords.erase(record->chord);
        return;
    }
    const int holder = findTupletWithChord(record->chord->second, tuplets);
    // Neither waiting nor in a tuplet of this bar, so there is nothing left to place.
    if (holder == -1) {
        return;
    }
    TupletInfo& u = tuplets[size_t(holder)];
    for (auto it = std::next(record); it != backTied.end(); ++it) {
        // The tuplet with the tied chord has a tie of its own later in the list. It gets the voice
        // now but is placed when that record has its turn, where its span is checked.
        if (it->tupletId == u.id) {
            if (it->voice == -1) {
                it->voice = record->voice;
            }
            return;
        }
    }
    setTupletVoice(u.chords, record->voice);
    const Interval span = tupletInterval(u, basicQuant);
    voiceMap[record->voice].push_back(span);
    backSpans[record->voice].push_back(span);
    pendingTuplets.erase(u.id);
}

// Records whose tied chord lies in an earlier bar already know their voice. Each pass
// places or drops every such record of a pending tuplet; a pass that finds none ends
// the repetition, and every pass takes a tuplet off the pending set or a record off
// the list, so the loop is bounded by their sizes.
void setVoicesFromPrevBars(std::list<TiedTuplet>& backTied, std::vector<TupletInfo>& tuplets,
                           std::set<int>& pendingTuplets, std::set<ChordEntry*>&, VoiceMap& voiceMap,
                           VoiceMap& backSpans, const ChordMap& chords, const ReducedFraction& basicQuant,
                           const ReducedFraction& barStart)
{
    // Starts empty on purpose: backSpans already contains the spans of these very records, so
    // testing against it would make each one clash with itself.
    VoiceMap placed;
    bool changed = true;
    while (changed) {
        changed = false;
        for (auto r = backTied.begin(); r != backTied.end();) {
            if (r->voice == -1 || !pendingTuplets.count(r->tupletId)) {
                ++r;
                continue;
            }
            const auto t = tupletFromId(r->tupletId, tuplets);
            const Interval span(t->onTime, t->onTime + t->len);
            changed = true;
            // Two ties from earlier bars ask for the same voice at the same time. The first keeps
            // it, and the other tuplet stays pending, to be placed without its tie.
            if (haveIntersection(span, placed[r->voice])) {
                r = eraseBackTiedTuplet(r, backTied, *t);
                continue;
            }
            setTupletVoice(t->chords, r->voice);
            // Records that gain a voice here come later in the list and so are placed in the same
            // pass.
            setVoiceOfConnectedBackTied(backTied, r->voice, pendingTuplets, *t, r);
            placed[r->voice].push_back(span);
            backSpans[r->voice].push_back(span);
            voiceMap[r->voice].push_back(span);
            // The tied chord blocks the voice as well, not just the tuplet.
            voiceMap[r->voice].push_back(chordInterval(*r->chord, chords, basicQuant, barStart));
            pendingTuplets.erase(t->id);
            ++r;
        }
    }
}

// Places the tuplets that continue earlier chords. They come before all others because a tie
// leaves less choice of voice. First come the ties with a voice fixed by an earlier bar, then the
// rest in list order. What finds no voice loses its tie and stays pending for setTupletVoices.
void setBackTiedVoices(std::list<TiedTuplet>& backTied, std::vector<TupletInfo>& tuplets,
                       std::set<int>& pendingTuplets, std::set<ChordEntry*>& pendingChords, VoiceMap& voiceMap,
                       const ChordMap& chords, const ReducedFraction& basicQuant, const ReducedFraction& barStart)
{
    const int limit = tupletVoiceLimit();
    VoiceMap backSpans = findBackTupletIntervals(backTied, tuplets);
    setVoicesFromPrevBars(backTied, tuplets, pendingTuplets, pendingChords, voiceMap, backSpans, chords, basicQuant,
                          barStart);
    for (auto r = backTied.begin(); r != backTied.end();) {
        if (!pendingTuplets.count(r->tupletId)) {
            ++r;
            continue;
        }
        const auto t = tupletFromId(r->tupletId, tuplets);
        const Interval span(t->onTime, t->onTime + t->len);
        const bool isChordPending = pendingChords.count(r->chord) > 0;
        if (r->voice == -1) {
            const int v = findVoiceForBackTied(*r->chord, limit, span, backSpans, chords, isChordPending, basicQuant,
                                               barStart);
            // Every voice is blocked, so the tie is given up and not the tuplet.
            if (v == limit) {
                r = eraseBackTiedTuplet(r, backTied, *t);
                continue;
            }
            // The other branch handles a voice handed on by a connected record: it cannot be
            // changed, only checked against what has been placed since.
            r->voice = v;
        } else if (haveIntersection(span, backSpans[r->voice])
                   || (isChordPending
                       && haveIntersection(chordInterval(*r->chord, chords, basicQuant, barStart),
                                           backSpans[r->voice]))) {
            r = eraseBackTiedTuplet(r, backTied, *t);
            continue;
        }
        setVoiceOfConnectedBackTied(backTied, r->voice, pendingTuplets, *t, r);
        setTupletVoice(t->chords, r->voice);
        backSpans[r->voice].push_back(span);
        // voiceMap gets the longer interval with held notes, since later tuplets and chords must
        // keep clear of those too, whereas backSpans keeps the bare span.
        voiceMap[r->voice].push_back(tupletInterval(*t, basicQuant));
        pendingTuplets.erase(t->id);
        setTiedChordVoice(backTied, tuplets, pendingTuplets, pendingChords, voiceMap, backSpans, chords, r,
                          isChordPending, basicQuant, barStart);
        ++r;
    }
}

// Tuplet voices

std::set<int> findPendingTuplets(const std::vector<TupletInfo>& tuplets)
{
    std::set<int> ids;
    for (const TupletInfo& t : tuplets) {
        ids.insert(t.id);
    }
    return ids;
}

// Holds pointers to entries of the map, so that the voice steps can write to the chords and strike
// them off by address.
std::set<ChordEntry*> findPendingNonTuplets(const std::list<ChordMap::iterator>& nonTuplets)
{
    std::set<ChordEntry*> chords;
    for (const ChordMap::iterator& chord : nonTuplets) {
        chords.insert(&*chord);
    }
    return chords;
}

// Fills the voices one after another, going through the waiting tuplets by rising id. With spans
// of 0 to 1/4, 0 to 1/2 and 1/2 to 3/4, voice 0 takes the first and third and voice 1 the second.
// Tuplets that fit nowhere stay pending, and removeUnusedTuplets drops them.
void setTupletVoices(std::vector<TupletInfo>& tuplets, std::set<int>& pendingTuplets, VoiceMap& voiceMap,
                     const ReducedFraction& basicQuant)
{
    const int limit = tupletVoiceLimit();
    for (int v = 0; v < limit && !pendingTuplets.empty(); ++v) {
        for (auto id = pendingTuplets.begin(); id != pendingTuplets.end();) {
            TupletInfo& t = *tupletFromId(*id, tuplets);
            const Interval span = tupletInterval(t, basicQuant);
            std::vector<Interval>& spans = voiceMap[v];
            if (haveIntersection(span, spans)) {
                ++id;
                continue;
            }
            setTupletVoice(t.chords, v);
            spans.push_back(span);
            id = pendingTuplets.erase(id);
        }
    }
}

// Dissolves the tuplets left without a voice. Their chords go back among those outside the tuplets
// and wait for a voice again.
void removeUnusedTuplets(std::vector<TupletInfo>& tuplets, std::list<ChordMap::iterator>& nonTuplets,
                         std::set<int>& pendingTuplets, std::list<TiedTuplet>& backTied,
                         std::set<ChordEntry*>& pendingChords, int barIndex)
{
    if (pendingTuplets.empty()) {
        return;
    }
    std::vector<TupletInfo> kept;
    for (TupletInfo& t : tuplets) {
        if (!pendingTuplets.count(t.id)) {
            kept.push_back(std::move(t));
            continue;
        }
        eraseBackTiedTuplet(t.id, backTied);
        for (const auto& held : t.chords) {
            // A chord counted to the next bar is not taken back here; it is left for the search of
            // its own bar.
            if (held.second->second.barIndex == barIndex) {
                nonTuplets.push_back(held.second);
                pendingChords.insert(&*held.second);
            }
        }
    }
    tuplets = std::move(kept);
    pendingTuplets.clear();
}

// With a single voice, a tuplet cannot stand beside a chord that sounds at the same time outside
// it, so such tuplets are removed. Their chords become ordinary ones and may in turn clash with
// further tuplets, which is why rounds are repeated until one frees no chord. Returns whether a
// tuplet was removed.
bool excludeExtraVoiceTuplets(std::vector<TupletInfo>& tuplets, std::list<ChordMap::iterator>& nonTuplets,
                              std::list<TiedTuplet>& backTied, const ChordMap& chords,
                              const ReducedFraction& basicQuant, const ReducedFraction& barStart, int barIndex)
{
    if (tuplets.empty() || nonTuplets.empty()) {
        return false;
    }
    size_t n = tuplets.size();
    // The first round compares with all chords outside the tuplets. Later rounds need only those
    // just freed, which are put at the front of the list and counted here.
    size_t examined = nonTuplets.size();
    bool excluded = false;
    while (true) {
        std::list<ChordMap::iterator> newChords;
        for (size_t i = 0; i < n;) {
            const TupletInfo& t = tuplets[i];
            const Interval span = tupletInterval(t, basicQuant);
            bool overlaps = false;
            size_t k = 0;
            for (auto it = nonTuplets.begin(); it != nonTuplets.end() && k < examined; ++it, ++k) {
                if (!haveIntersection(chordInterval(**it, chords, basicQuant, barStart), span)) {
                    continue;
                }
                // The chord tied into this tuplet belongs to the same line and does not count as a
                // clash.
                const bool isTiedChord = std::any_of(backTied.begin(), backTied.end(), [&](const TiedTuplet& r) {
                    return r.tupletId == t.id && r.chord == &**it;
                });
                if (!isTiedChord) {
                    overlaps = true;
                    break;
                }
            }
            if (!overlaps) {
                ++i;
                continue;
            }
            for (const auto& held : t.chords) {
                if (held.second->second.barIndex == barIndex) {
                    newChords.push_back(held.second);
                }
            }
            eraseBackTiedTuplet(t.id, backTied);
            --n;
            if (i != n) {
                // The last live tuplet fills the gap, and i stays where it is so that this one is
                // tested too. Removing the second of four copies the fourth into its place and
                // leaves n at 3. Places from n on are cut off at the end.
                tuplets[i] = tuplets[n];
            }
            excluded = true;
        }
        if (newChords.empty()) {
            break;
        }
        examined = newChords.size();
        nonTuplets.splice(nonTuplets.begin(), newChords);
    }
    tuplets.resize(n);
    return excluded;
}

// Distance in pitch between a chord and the first tuplet found in a voice. A voice without a
// tuplet to compare with gives the largest int, so it ranks behind any voice that has one. Tuplet
// chords averaging 60 and 64 give 62, and a chord averaging 67 is then 5 away.
int findPitchDist(const QList<MidiNote>& notes, const std::vector<TupletInfo>& tuplets, int voice)
{
    const int none = std::numeric_limits<int>::max();
    const auto reference = std::find_if(tuplets.begin(), tuplets.end(), [voice](const TupletInfo& t) {
        return !t.chords.empty() && t.chords.begin()->second->second.voice == voice;
    });
    if (reference == tuplets.end() || notes.isEmpty()) {
        return none;
    }
    long long sum = 0;
    int count = 0;
    for (const auto& held : reference->chords) {
        if (!held.second->second.notes.isEmpty()) {
            sum += MChord::chordAveragePitch(held.second->second.notes);
            ++count;
        }
    }
    const int avg = count ? int(std::floor(double(sum) / count + 0.5)) : 0;
    if (avg == 0) {
        return none;
    }
    return std::abs(MChord::chordAveragePitch(notes) - avg);
}

// Gives each waiting chord the free voice whose tuplet is nearest in pitch. On equal distance the
// lower voice wins, so without any tuplet to compare with the chord goes to the lowest free voice.
// voiceMap is only read here: chords placed in this step do not block one another.
void setNonTupletVoices(std::set<ChordEntry*>& pendingChords, const VoiceMap& voiceMap,
                        const std::vector<TupletInfo>& tuplets, const ChordMap& chords,
                        const ReducedFraction& basicQuant, const ReducedFraction& barStart)
{
    const int voiceLimit = MidiVoice::voiceLimit();
    for (ChordEntry* chord : pendingChords) {
        const Interval span = chordInterval(*chord, chords, basicQuant, barStart);
        int chosen = -1;
        int bestDist = 0;
        // with every voice blocked the chord takes the nearest in pitch of them all
        int nearest = 0;
        int nearestDist = 0;
        for (int v = 0; v < voiceLimit; ++v) {
            const int dist = findPitchDist(chord->second.notes, tuplets, v);
            if (v == 0 || dist < nearestDist) {
                nearest = v;
                nearestDist = dist;
            }
            const auto spans = voiceMap.find(v);
            if (spans != voiceMap.end() && haveIntersection(span, spans->second)) {
                continue;
            }
            if (chosen == -1 || dist < bestDist) {
                chosen = v;
                bestDist = dist;
            }
        }
        chord->second.voice = chosen == -1 ? nearest : chosen;
    }
    pendingChords.clear();
}

// Settles voices from the most bound to the least: tuplets with ties, the other tuplets, then
// single chords. Tuplets without a voice are dissolved before the last step, so that their chords
// take part in it.
void assignVoices(std::vector<TupletInfo>& tuplets, std::list<ChordMap::iterator>& nonTuplets,
                  std::list<TiedTuplet>& backTiedTuplets, const ChordMap& chords, const ReducedFraction& basicQuant,
                  const ReducedFraction& barStart, int barIndex)
{
    std::set<int> pendingTuplets = findPendingTuplets(tuplets);
    std::set<ChordEntry*> pendingChords = findPendingNonTuplets(nonTuplets);
    VoiceMap voiceMap;
    setBackTiedVoices(backTiedTuplets, tuplets, pendingTuplets, pendingChords, voiceMap, chords, basicQuant,
                      barStart);
    setTupletVoices(tuplets, pendingTuplets, voiceMap, basicQuant);
    removeUnusedTuplets(tuplets, nonTuplets, pendingTuplets, backTiedTuplets, pendingChords, barIndex);
    if (tupletVoiceLimit() == 1
        && excludeExtraVoiceTuplets(tuplets, nonTuplets, backTiedTuplets, chords, basicQuant, barStart, barIndex)) {
        // The map still holds the time of tuplets that were just removed, and chords would avoid
        // voices that are free again, so it is built anew from those that remain.
        voiceMap.clear();
        for (const TupletInfo& t : tuplets) {
            if (!t.chords.empty()) {
                voiceMap[t.chords.begin()->second->second.voice].push_back(tupletInterval(t, basicQuant));
            }
        }
    }
    setNonTupletVoices(pendingChords, voiceMap, tuplets, chords, basicQuant, barStart);
}

// Tuplets of the track

void addTupletEvents(TupletMap& tuplets, const std::vector<TupletInfo>& tupletInfos,
                     const std::list<TiedTuplet>& backTiedTuplets)
{
    for (const TupletInfo& info : tupletInfos) {
        if (info.chords.empty()) {
            continue;
        }
        TupletData data;
        data.voice = info.chords.begin()->second->second.voice;
        data.onTime = info.onTime;
        data.len = info.len;
        data.tupletNumber = info.tupletNumber;
        const TupletMap::iterator entry = tuplets.insert({ info.onTime, data });
        const ReducedFraction end = info.onTime + info.len;
        for (const auto& held : info.chords) {
            MidiChord& chord = held.second->second;
            chord.isInTuplet = true;
            chord.tuplet = entry;
            for (MidiNote& note : chord.notes) {
                // A note that sounds beyond the tuplet is not marked, although its chord is: in a
                // triplet from 0 to 1/4 a note ending at 1/4 is linked and one ending at 3/8 is
                // not.
                if (note.offTime <= end) {
                    note.isInTuplet = true;
                    note.tuplet = entry;
                }
            }
        }
        const auto record = std::find_if(backTiedTuplets.begin(), backTiedTuplets.end(),
                                         [&info](const TiedTuplet& r) { return r.tupletId == info.id; });
        if (record != backTiedTuplets.end()) {
            // Of a chord tied into the tuplet only the tied notes are linked. The chord itself
            // starts outside, so its own flag is not touched.
            QList<MidiNote>& notes = record->chord->second.notes;
            for (int k : record->tiedNoteIndexes) {
                if (k >= 0 && k < notes.size()) {
                    notes[k].isInTuplet = true;
                    notes[k].tuplet = entry;
                }
            }
        }
    }
}

// Links notes that run over the end of their bar and stop inside a tuplet of the same voice. Notes
// already linked keep their link, and one that stops exactly at the edge of a tuplet is not
// linked.
void setAllTupletOffTimes(TupletMap& tuplets, ChordMap& chords, const TimeSigMap* sigmap)
{
    for (auto& chord : chords) {
        const ReducedFraction barEnd = barStartOf(sigmap, chord.second.barIndex + 1);
        for (MidiNote& note : chord.second.notes) {
            if (note.isInTuplet || note.offTime <= barEnd) {
                continue;
            }
            const auto found = findTupletContainingTime(chord.second.voice, note.offTime, tuplets, true);
            if (found != tuplets.end()) {
                note.isInTuplet = true;
                // the map is the caller's, so the entry can be handed out writable
                note.tuplet = tuplets.erase(found, found);
            }
        }
    }
}

// Tells whether a chord gives the tuplet a reason to exist. A chord that starts with the tuplet
// does so only if one of its notes ends earlier than the tuplet; one that starts inside always
// does; an earlier one does if a note of it ends before the tuplet does. A lone chord filling 0 to
// 1/4 exactly needs no triplet.
bool hasNonTrivialChord(const ReducedFraction& chordOnTime, const QList<MidiNote>& notes,
                        const ReducedFraction& onTime, const ReducedFraction& len)
{
    const ReducedFraction end = onTime + len;
    if (chordOnTime == onTime) {
        return std::any_of(notes.begin(), notes.end(),
                           [&](const MidiNote& n) { return n.offTime - chordOnTime < len; });
    }
    if (chordOnTime > onTime) {
        return chordOnTime < end;
    }
    return std::any_of(notes.begin(), notes.end(), [&](const MidiNote& n) { return n.offTime < end; });
}

// True also when no chord at all is found in the range, so an empty tuplet counts as useless.
bool isTupletUseless(int voice, const ReducedFraction& onTime, const ReducedFraction& len,
                     const ReducedFraction& maxChordLen, const ChordMap& chords)
{
    const std::vector<ChordMap::const_iterator> found = MChord::findChordsForTimeRange(voice, onTime, onTime + len,
                                                                                      chords, maxChordLen);
    return std::none_of(found.begin(), found.end(), [&](const ChordMap::const_iterator& c) {
        return hasNonTrivialChord(c->first, c->second.notes, onTime, len);
    });
}

// Erases an entry after clearing every link to it. The flags have to go first, because chords and
// notes keep iterators that the erase makes invalid. Returns the entry after the erased one.
TupletMap::iterator removeTuplet(TupletMap::iterator tuplet, TupletMap& tuplets,
                                 const ReducedFraction& maxChordLen, ChordMap& chords)
{
    const ReducedFraction start = tuplet->second.onTime;
    const ReducedFraction end = start + tuplet->second.len;
    auto it = chords.lower_bound(end);
    while (it != chords.begin()) {
        --it;
        // A linked note may begin before the tuplet, but by no more than the longest chord length.
        // With a length of 1/2 and a tuplet starting at 1, chords at 1/2 and earlier cannot reach
        // it, and the walk ends.
        if (!(it->first + maxChordLen > start)) {
            break;
        }
        // The flag is tested first, since the iterator means something only while the flag is set.
        if (it->second.isInTuplet && it->second.tuplet == tuplet) {
            it->second.isInTuplet = false;
        }
        for (MidiNote& note : it->second.notes) {
            if (note.isInTuplet && note.tuplet == tuplet) {
                note.isInTuplet = false;
            }
        }
    }
    return tuplets.erase(tuplet);
}

TupletMap::iterator removeTupletIfEmpty(TupletMap::iterator tuplet, TupletMap& tuplets,
                                        const ReducedFraction& maxChordLen, ChordMap& chords)
{
    const TupletData& data = tuplet->second;
    if (isTupletUseless(data.voice, data.onTime, data.len, maxChordLen, chords)) {
        return removeTuplet(tuplet, tuplets, maxChordLen, chords);
    }
    return tuplet;
}

// Checks that every link leads into the tuplet map of the same track. Copying a track copies its
// iterators unchanged, so in the copy they still lead to the entries of the source. The linked
// entry must exist in one map or the other, as its address is taken through the iterator.
bool areTupletLinksSound(const MTrack& track)
{
    std::set<const TupletData*> own;
    for (const auto& t : track.tuplets) {
        own.insert(&t.second);
    }
    for (const auto& chord : track.chords) {
        if (chord.second.isInTuplet && !own.count(&chord.second.tuplet->second)) {
            return false;
        }
        for (const MidiNote& note : chord.second.notes) {
            if (note.isInTuplet && !own.count(&note.tuplet->second)) {
                return false;
            }
        }
    }
    return true;
}

void removeEmptyTuplets(MTrack& track)
{
    if (track.tuplets.empty()) {
        return;
    }
    // Worked out once for the whole loop, because removing a tuplet clears flags but changes no
    // chord length.
    const ReducedFraction maxChordLen = MChord::findMaxChordLength(track.chords);
    for (auto it = track.tuplets.begin(); it != track.tuplets.end();) {
        const auto next = removeTupletIfEmpty(it, track.tuplets, maxChordLen, track.chords);
        it = next == it ? std::next(it) : next;
    }
}

// Tuplets of the score

void addElementToTuplet(int voice, const ReducedFraction& onTime, const ReducedFraction& len, DurationElement* el,
                        TupletMap& tuplets)
{
    const auto found = findTupletsForTimeRange(voice, onTime, len, tuplets, true);
    if (!found.empty()) {
        // an empty erase turns the entry writable
        tuplets.erase(found.front(), found.front())->second.elements.push_back(el);
    }
}

// Makes a score tuplet for each entry that has collected elements, so addElementToTuplet must have
// been called for the staff before. Entries without elements are passed over.
void createTupletNotes(Staff* staff, const TupletMap& tuplets)
{
    Score* score = staff->score();
    const int track = staff->idx() * VOICES;
    for (const auto& entry : tuplets) {
        const TupletData& data = entry.second;
        if (data.elements.empty()) {
            continue;
        }
        const ReducedFraction ratio = tupletLimits(data.tupletNumber).ratio;
        Tuplet* tuplet = new Tuplet(score);
        tuplet->setRatio(ratio.fraction());
        tuplet->setTicks(data.len.fraction());
        // The written length of one note is the whole length divided by the number of regular
        // notes it replaces. A triplet over 1/4 with ratio 3/2 gives 1/8, and a duplet over 3/8
        // with ratio 2/3 gives 1/8 as well.
        tuplet->setBaseLen(TDuration((data.len / ratio.denominator()).fraction()));
        tuplet->setTrack(track + data.voice);
        tuplet->setTick(data.onTime.fraction());
        tuplet->setParent(score->tick2measure(data.onTime.fraction()));
        for (DurationElement* el : data.elements) {
            // The link is set in both directions: the tuplet lists the element and the element
            // knows its tuplet.
            tuplet->add(el);
            el->setTuplet(tuplet);
        }
    }
}

}  // namespace MidiTuplet
}  // namespace Cv
