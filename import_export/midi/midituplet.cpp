#include "midituplet.h"

#include <algorithm>
#include <map>
#include <set>

#include "mchord.h"
#include "meter.h"
#include "midioperationsdata.h"
#include "midivoice.h"
#include "mtrack.h"
#include "quantize.h"
#include "timesigmap.h"

namespace Cv {
namespace MidiTuplet {

namespace {

// The options of the current file, or the built-in ones without a file.
const MidiOperations::Opers& currentOpers()
{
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
    int index = 0;
    ChordMap::iterator chord;
    ReducedFraction tupletError;
    ReducedFraction regularError;
    ReducedFraction gain;
};

}  // namespace

// Limits and queries

const std::map<int, TupletLimits>& tupletsLimits()
{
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
    return tupletLen / tupletNumber >= Quantize::findQuantForRange(beg, end, basicQuant);
}

int tupletVoiceLimit()
{
    const int voices = MidiVoice::toIntVoiceCount(currentOpers().maxVoiceCount.value(currentTrack()));
    return voices == 1 ? 1 : voices - 1;
}

bool isMoreTupletVoicesAllowed(int voicesInUse, int availableVoices)
{
    return voicesInUse < availableVoices && voicesInUse < tupletVoiceLimit();
}

std::vector<TupletInfo>::iterator tupletFromId(int id, std::vector<TupletInfo>& tuplets)
{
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
    const auto found = findTupletsForTimeRange(voice, time, ReducedFraction(0, 1), tuplets, strict);
    return found.empty() ? tuplets.end() : found.front();
}

std::vector<TupletData> findTupletsInBarForDuration(int voice, const ReducedFraction& barStart,
                                                    const ReducedFraction& durationOnTime,
                                                    const ReducedFraction& durationLen, const TupletMap& tuplets)
{
    std::vector<TupletData> result;
    for (auto it = tuplets.lower_bound(barStart); it != tuplets.end() && it->first < durationOnTime + durationLen;
         ++it) {
        const TupletData& t = it->second;
        if (t.voice == voice && durationOnTime < t.onTime + t.len) {
            result.push_back(t);
            result.back().onTime -= barStart;
        }
    }
    return result;
}

bool haveIntersection(const Interval& a, const Interval& b, bool strict)
{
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
    if (windowEnd == chords.begin() || windowEnd == windowStart) {
        return false;
    }
    const auto last = std::prev(windowEnd);
    if (last->second.barIndex == barIndex) {
        return true;
    }
    int count = 0;
    for (auto it = last;; --it) {
        if (it->second.barIndex > barIndex) {
            ++count;
        }
        if (it == windowStart) {
            break;
        }
    }
    return count == 1;
}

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
            if (it->first < point - noteLen / 2) {
                continue;
            }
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
        if (p.chord->first == tuplet.chords.begin()->first) {
            tuplet.firstChordIndex = p.index;
        }
    }
    if (tuplet.firstChordIndex == -1) {
        tuplet.firstChordIndex = 0;
    }
    return tuplet;
}

bool haveChordsInTheMiddleBetweenTupletChords(ChordMap::const_iterator windowStart,
                                              ChordMap::const_iterator windowEnd, const TupletInfo& tuplet)
{
    const ReducedFraction noteLen = tuplet.len / tuplet.tupletNumber;
    for (auto it = windowStart; it != windowEnd; ++it) {
        bool isHeld = false;
        for (const auto& held : tuplet.chords) {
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
            if (absDiff(it->first, middle) < noteLen / 2) {
                return true;
            }
        }
    }
    return false;
}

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
        const ReducedFraction q = chord.first < barStart
                                  ? barStart
                                  : Quantize::findQuantizedTupletChordOnTime(chord, tuplet.len, ratio, barStart);
        if (pos < q) {
            sum += q - pos;
        }
        ReducedFraction maxOff(0, 1);
        for (int k = 0; k < chord.second.notes.size(); ++k) {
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

bool isTupletAllowed(const TupletInfo& tuplet)
{
    const int n = tuplet.tupletNumber;
    const ReducedFraction noteLen = tuplet.len / n;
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

Interval chordInterval(const ChordEntry& chord, const ChordMap& chords, const ReducedFraction& basicQuant,
                       const ReducedFraction& barStart)
{
    const ReducedFraction start = findOnTimeBetweenChords(chord, chords, basicQuant, barStart);
    ReducedFraction end = Quantize::findMaxQuantizedOffTime(chord, basicQuant);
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
    return start < ReducedFraction(0, 1) ? ReducedFraction(0, 1) : start;
}

std::list<ChordMap::iterator> findNonTupletChords(const std::vector<TupletInfo>& tuplets,
                                                   ChordMap::iterator startChord, ChordMap::iterator endChord)
{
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
        const int64_t divCount = count.numerator() / count.denominator();
        for (int64_t i = 0; i < divCount; ++i) {
            const ReducedFraction tupletStart = barStart + divLen * int(i);
            const ReducedFraction tupletEnd = barStart + divLen * int(i + 1);
            const ReducedFraction searchStart = std::max(barStart, tupletStart - tol);
            auto windowStart = startChord;
            while (windowStart != endChord && windowStart->first < searchStart) {
                ++windowStart;
            }
            if (windowStart == endChord || windowStart->first >= tupletEnd) {
                continue;
            }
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
                candidate.sumLengthOfRests = findSumLengthOfRests(candidate, barStart);
                if (isTupletAllowed(candidate)) {
                    candidate.id = id++;
                    candidates.push_back(candidate);
                }
            }
        }
    }
    return candidates;
}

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
    if (simplify) {
        markStaccatoTupletNotes(candidates);
    }
    std::list<ChordMap::iterator> nonTuplets = findNonTupletChords(candidates, startChord, endChord);
    addChordsBetweenTupletNotes(candidates, nonTuplets, chords, barStart, basicQuant);
    sortNotesByPitch(startChord, endChord);
    sortTupletsByAveragePitch(candidates);
    if (tupletVoiceLimit() > 1) {
        splitFirstTupletChords(candidates, chords);
        minimizeOffTimeError(candidates, chords, nonTuplets, barStart, basicQuant);
    }
    if (simplify) {
        cleanStaccatoOfNonTuplets(nonTuplets);
    }
    const ReducedFraction prevBarStart = findPrevBarStart(barStart, barEnd - barStart);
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
        if (it == chords.end()) {
            break;
        }
        barIndex = it->second.barIndex;
    }
    if (startChord != chords.end()) {
        findTuplets(startChord, chords.end(), chords, basicQuant, tuplets, sigmap, barIndex);
    }
    setAllTupletOffTimes(tuplets, chords, sigmap);
}

// Steps that write the chosen candidates into the track

void markStaccatoTupletNotes(std::vector<TupletInfo>&)
{
}

void addChordsBetweenTupletNotes(std::vector<TupletInfo>&, std::list<ChordMap::iterator>&, const ChordMap&,
                                 const ReducedFraction&, const ReducedFraction&)
{
}

void sortNotesByPitch(ChordMap::iterator, ChordMap::iterator)
{
}

void sortTupletsByAveragePitch(std::vector<TupletInfo>&)
{
}

void splitFirstTupletChords(std::vector<TupletInfo>&, ChordMap&)
{
}

void minimizeOffTimeError(std::vector<TupletInfo>&, ChordMap&, std::list<ChordMap::iterator>&,
                          const ReducedFraction&, const ReducedFraction&)
{
}

void cleanStaccatoOfNonTuplets(std::list<ChordMap::iterator>&)
{
}

std::list<TiedTuplet> findBackTiedTuplets(const ChordMap&, const std::vector<TupletInfo>&, const ReducedFraction&,
                                          const ReducedFraction&, const ReducedFraction&, int)
{
    return std::list<TiedTuplet>();
}

void assignVoices(std::vector<TupletInfo>&, std::list<ChordMap::iterator>&, std::list<TiedTuplet>&,
                  const ChordMap&, const ReducedFraction&, const ReducedFraction&, int)
{
}

void addTupletEvents(TupletMap&, const std::vector<TupletInfo>&, const std::list<TiedTuplet>&)
{
}

void setAllTupletOffTimes(TupletMap&, ChordMap&, const TimeSigMap*)
{
}

void removeEmptyTuplets(MTrack& track)
{
    if (track.tuplets.empty()) {
        return;
    }
    std::set<const MidiTuplet::TupletData*> used;
    for (const auto& chord : track.chords) {
        if (chord.second.isInTuplet) {
            used.insert(&chord.second.tuplet->second);
        }
        for (const MidiNote& note : chord.second.notes) {
            if (note.isInTuplet) {
                used.insert(&note.tuplet->second);
            }
        }
    }
    for (auto it = track.tuplets.begin(); it != track.tuplets.end();) {
        if (used.count(&it->second)) {
            ++it;
        } else {
            it = track.tuplets.erase(it);
        }
    }
}

}  // namespace MidiTuplet
}  // namespace Cv
