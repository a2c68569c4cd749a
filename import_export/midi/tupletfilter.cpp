/*
 * Reduces a list of candidate tuplets to the compatible set with the best TupletErrorResult.
 * filterTuplets first drops redundant and surplus candidates, then moves a group of
 * non-overlapping ones to the end and records which pairs conflict. findNextTuplet searches the
 * combinations by backtracking and rates only sets that can take no further candidate. From the
 * conflict table on, candidates are known by their position in the vector, so its order must not
 * change until the chosen ones are copied out.
 */
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "midituplet.h"
#include "quantize.h"

namespace Cv {
namespace MidiTuplet {

namespace {

// Bounds the search, whose number of combinations can double with each further candidate.
const size_t maxCandidateCount = 17;

using VoiceSpans = std::map<int, std::vector<Interval> >;
using FirstChordUse = std::map<const ChordEntry*, int>;

// What one search shares across its recursion. The references point to data of findBestTuplets and
// its caller, which has to outlive it. selected is the current path and grows and shrinks with the
// recursion; best is a copy of the best path so far, set once bestError.tupletCount is not 0.
struct SearchState
{
    const std::vector<TupletCommon>& commons;
    const std::vector<TupletInfo>& tuplets;
    const std::vector<Interval>& spans;
    int groupStart;
    const ReducedFraction& basicQuant;
    std::vector<int> selected;
    std::vector<int> best;
    TupletErrorResult bestError;
};

double fractionAsDouble(const ReducedFraction& f)
{
    return double(f.numerator()) / double(f.denominator());
}

// Rates a candidate as if it were the whole set, leaving out the error of chords it does not hold.
// A triplet with 2 chords gets a chord share of 2/3.
TupletErrorResult singleTupletError(const TupletInfo& t)
{
    TupletErrorResult r;
    const double chords = double(t.chords.size());
    r.averageError = fractionAsDouble(t.tupletSumError) / chords;
    r.chordShare = chords / t.tupletNumber;
    r.sumLengthOfRests = t.sumLengthOfRests;
    r.voiceCount = 1;
    r.tupletCount = 1;
    return r;
}

int findAvailableVoice(int position, const std::vector<Interval>& spans, const VoiceSpans& voiceSpans)
{
    for (int voice = 0;; ++voice) {
        const auto found = voiceSpans.find(voice);
        if (found == voiceSpans.end() || !haveIntersection(spans[size_t(position)], found->second)) {
            return voice;
        }
    }
}

// Gives each span in turn the lowest voice it fits, so voices run from 0 without gaps and the
// map's size is the voice count. If A overlaps B and B overlaps C, but not A with C, they get 0, 1
// and 0.
VoiceSpans prepareVoiceIntervals(const std::vector<int>& selected, const std::vector<Interval>& spans)
{
    VoiceSpans voiceSpans;
    for (int position : selected) {
        const int voice = findAvailableVoice(position, spans, voiceSpans);
        voiceSpans[voice].push_back(spans[size_t(position)]);
    }
    return voiceSpans;
}

FirstChordUse prepareUsedFirstChords(const std::vector<int>& selected, const std::vector<TupletInfo>& tuplets)
{
    FirstChordUse use;
    for (int position : selected) {
        const TupletInfo& t = tuplets[size_t(position)];
        // Only tuplets whose first chord sits at index 0 count, as only these may share it. The
        // key is the address of the chord's map entry, which tells apart chords at the same time.
        if (t.firstChordIndex == 0 && !t.chords.empty()) {
            ++use[&*t.chords.begin()->second];
        }
    }
    return use;
}

bool canUseIndex(int position, const std::vector<TupletInfo>& tuplets, const std::vector<Interval>& spans,
                 const VoiceSpans& voiceSpans, const FirstChordUse& firstUse)
{
    const TupletInfo& t = tuplets[size_t(position)];
    if (t.firstChordIndex == 0 && !t.chords.empty()) {
        const ChordEntry& first = *t.chords.begin()->second;
        const auto found = firstUse.find(&first);
        if (found != firstUse.end() && !isMoreTupletVoicesAllowed(found->second, first.second.notes.size())) {
            return false;
        }
    }
    const int voice = findAvailableVoice(position, spans, voiceSpans);
    // The voice count the set would have with this candidate. One that fits voice 0 beside a
    // single used voice leaves it at 1 and passes; one that overlaps needs voice 1, makes 2, and
    // must then hold enough chords.
    const int voices = std::max(voice + 1, int(voiceSpans.size()));
    if (voices < 2) {
        return true;
    }
    return int(t.chords.size()) >= tupletLimits(t.tupletNumber).minChordCountExtraVoice;
}

bool isInCommonIndexes(int position, const std::vector<int>& selected, const std::vector<TupletCommon>& commons)
{
    for (int s : selected) {
        // A conflict is stored only under the smaller position, so the lookup goes from there to
        // the larger.
        if (s < position && commons[size_t(s)].commonIndexes.count(position)) {
            return true;
        }
        if (s >= position && commons[size_t(position)].commonIndexes.count(s)) {
            return true;
        }
    }
    return false;
}

// Positions passed over before the last selected one; with 0 and 3 selected these are 1 and 2. If
// one of them still fits, the set is not complete and is not rated.
std::vector<int> findUnusedIndexes(const std::vector<int>& selected)
{
    std::vector<int> unused;
    if (selected.empty()) {
        return unused;
    }
    const std::set<int> used(selected.begin(), selected.end());
    for (int i = 0; i < selected.back(); ++i) {
        if (!used.count(i)) {
            unused.push_back(i);
        }
    }
    return unused;
}

bool hasFreeIndex(const std::vector<int>& positions, const SearchState& s, const VoiceSpans& voiceSpans,
                  const FirstChordUse& firstUse)
{
    for (int j : positions) {
        if (!isInCommonIndexes(j, s.selected, s.commons)
            && canUseIndex(j, s.tuplets, s.spans, voiceSpans, firstUse)) {
            return true;
        }
    }
    return false;
}

void tryUpdateBestIndexes(SearchState& s, const VoiceSpans& voiceSpans)
{
    const TupletErrorResult error = findTupletError(s.selected, s.tuplets, voiceSpans.size(), s.basicQuant);
    // On equal quality the set found first stays.
    if (s.bestError.tupletCount == 0 || error < s.bestError) {
        s.bestError = error;
        s.best = s.selected;
    }
}

// Each pass of the loop takes the first open candidate, explores the sets that add it to the
// current path, and leaves it closed for the passes after. On return selected is as it was on
// entry.
void findNextTuplet(SearchState& s, ValidTuplets& open)
{
    while (!open.empty()) {
        const int index = open.first();
        // With nothing selected and groupStart reached, only the group at the end remains. Its
        // members fit together, so the whole group is rated in place of its subsets and the search
        // ends here.
        const bool groupBegins = s.selected.empty() && index == s.groupStart;
        if (groupBegins) {
            for (int i = s.groupStart; i < int(s.tuplets.size()); ++i) {
                s.selected.push_back(i);
            }
        } else {
            s.selected.push_back(index);
        }
        const VoiceSpans voiceSpans = prepareVoiceIntervals(s.selected, s.spans);
        const FirstChordUse firstUse = prepareUsedFirstChords(s.selected, s.tuplets);
        if (groupBegins) {
            std::vector<int> below;
            for (int j = 0; j < s.groupStart; ++j) {
                below.push_back(j);
            }
            if (!hasFreeIndex(below, s, voiceSpans, firstUse)) {
                tryUpdateBestIndexes(s, voiceSpans);
            }
            s.selected.clear();
            return;
        }
        // Closed before the state is saved, so restore reopens what this branch closed but not
        // index itself; in the other order the loop would pick index again forever.
        open.close(index);
        const ValidTuplets::Links saved = open.save();
        for (int common : s.commons[size_t(index)].commonIndexes) {
            if (open.empty()) {
                break;
            }
            if (open.isOpen(common)) {
                open.close(common);
            }
        }
        for (int j = open.first(); j < open.size();) {
            // The next position is read first, because j may be closed before the step.
            const int next = open.next(j);
            if (!canUseIndex(j, s.tuplets, s.spans, voiceSpans, firstUse)) {
                open.close(j);
            }
            j = next;
        }
        if (!open.empty()) {
            findNextTuplet(s, open);
        } else if (!hasFreeIndex(findUnusedIndexes(s.selected), s, voiceSpans, firstUse)) {
            tryUpdateBestIndexes(s, voiceSpans);
        }
        s.selected.pop_back();
        open.restore(saved);
    }
}

}  // namespace

void removeUselessTuplets(std::vector<TupletInfo>& tuplets)
{
    // Puts candidates of one tuplet number together, shorter ones first. The pair loop relies on
    // this: it stops at the first other number and removes only the later one of a pair.
    std::stable_sort(tuplets.begin(), tuplets.end(), [](const TupletInfo& a, const TupletInfo& b) {
        if (a.tupletNumber != b.tupletNumber) {
            return a.tupletNumber < b.tupletNumber;
        }
        return a.len < b.len;
    });
    for (size_t i = 0; i < tuplets.size(); ++i) {
        for (size_t j = i + 1; j < tuplets.size() && tuplets[j].tupletNumber == tuplets[i].tupletNumber;) {
            const TupletInfo& a = tuplets[i];
            const TupletInfo& b = tuplets[j];
            // b adds nothing if it spans a while all its chords lie within a. With a from 0 to 1/4
            // and b from 0 to 1/2, b goes when its last chord is before 1/4. After the erase the
            // next candidate stands at j, so j does not advance.
            const bool covered = !b.chords.empty() && a.onTime >= b.onTime && a.onTime + a.len <= b.onTime + b.len
                                 && b.chords.rbegin()->first < a.onTime + a.len
                                 && b.chords.begin()->first >= a.onTime;
            if (covered) {
                tuplets.erase(tuplets.begin() + long(j));
            } else {
                ++j;
            }
        }
    }
}

void removeExtraTuplets(std::vector<TupletInfo>& tuplets)
{
    if (tuplets.size() <= maxCandidateCount) {
        return;
    }
    std::vector<std::pair<TupletErrorResult, TupletInfo> > rated;
    for (const TupletInfo& t : tuplets) {
        rated.push_back({ singleTupletError(t), t });
    }
    std::stable_sort(rated.begin(), rated.end(),
                     [](const std::pair<TupletErrorResult, TupletInfo>& a,
                        const std::pair<TupletErrorResult, TupletInfo>& b) { return a.first < b.first; });
    tuplets.clear();
    for (size_t i = 0; i < maxCandidateCount; ++i) {
        tuplets.push_back(rated[i].second);
    }
}

bool haveCommonChords(int i, int j, const std::vector<TupletInfo>& tuplets)
{
    for (const auto& a : tuplets[size_t(i)].chords) {
        for (const auto& b : tuplets[size_t(j)].chords) {
            if (&*a.second == &*b.second) {
                return true;
            }
        }
    }
    return false;
}

std::set<int> findLongestUncommonGroup(const std::vector<TupletInfo>& tuplets, const ReducedFraction& basicQuant)
{
    std::vector<std::tuple<ReducedFraction, ReducedFraction, int> > records;
    for (int p = 0; p < int(tuplets.size()); ++p) {
        const Interval span = tupletInterval(tuplets[size_t(p)], basicQuant);
        records.emplace_back(span.first, span.second, p);
    }
    // Greedy choice by earliest end; among equal ends the latest start comes first and the others
    // are skipped. Spans 0 to 1/4, 1/8 to 1/2 and 1/4 to 1/2 give the first and the third.
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
        if (std::get<1>(a) != std::get<1>(b)) {
            return std::get<1>(a) < std::get<1>(b);
        }
        return std::get<0>(a) > std::get<0>(b);
    });
    std::set<int> group;
    const std::tuple<ReducedFraction, ReducedFraction, int>* last = nullptr;
    for (size_t i = 0; i < records.size(); ++i) {
        if (i > 0 && std::get<1>(records[i]) == std::get<1>(records[i - 1])) {
            continue;
        }
        const auto& r = records[i];
        if (!last || (std::get<0>(r) >= std::get<1>(*last)
                      && !haveCommonChords(std::get<2>(r), std::get<2>(*last), tuplets))) {
            group.insert(std::get<2>(r));
            last = &r;
        }
    }
    return group;
}

// Works from the back, so a swap puts a non-member only at a position already handled and the
// group's lower positions stay right. With 0 and 2 of four, 2 swaps with 3, then 0 with 2, and the
// members end at 2 and 3. The set is emptied on the way.
void moveUncommonTupletsToEnd(std::vector<TupletInfo>& tuplets, std::set<int>& group)
{
    int target = int(tuplets.size()) - 1;
    for (int p = int(tuplets.size()) - 1; p >= 0; --p) {
        if (!group.count(p)) {
            continue;
        }
        if (p != target) {
            std::swap(tuplets[size_t(p)], tuplets[size_t(target)]);
        }
        --target;
        group.erase(p);
    }
}

// Sharing a chord is a conflict unless it is the first chord of both, at index 0, and has notes
// enough for another tuplet voice.
bool areInCommons(const TupletInfo& t1, const TupletInfo& t2)
{
    for (auto a = t1.chords.begin(); a != t1.chords.end(); ++a) {
        for (auto b = t2.chords.begin(); b != t2.chords.end(); ++b) {
            if (&*a->second != &*b->second) {
                continue;
            }
            if (t1.firstChordIndex != 0 || t2.firstChordIndex != 0 || a != t1.chords.begin()
                || b != t2.chords.begin()) {
                return true;
            }
            if (!isMoreTupletVoicesAllowed(1, a->second->second.notes.size())) {
                return true;
            }
        }
    }
    return false;
}

std::vector<TupletCommon> findTupletCommons(const std::vector<TupletInfo>& tuplets)
{
    std::vector<TupletCommon> commons(tuplets.size());
    for (size_t i = 0; i < tuplets.size(); ++i) {
        for (size_t j = i + 1; j < tuplets.size(); ++j) {
            if (areInCommons(tuplets[i], tuplets[j])) {
                commons[i].commonIndexes.insert(int(j));
            }
        }
    }
    return commons;
}

TupletErrorResult findTupletError(const std::vector<int>& selected, const std::vector<TupletInfo>& tuplets,
                                  size_t voiceCount, const ReducedFraction& basicQuant)
{
    ReducedFraction sumError(0, 1);
    ReducedFraction rests(0, 1);
    size_t chordCount = 0;
    int places = 0;
    std::set<const ChordEntry*> heldChords;
    const std::set<int> chosen(selected.begin(), selected.end());
    for (int position : selected) {
        const TupletInfo& t = tuplets[size_t(position)];
        sumError += t.tupletSumError;
        rests += t.sumLengthOfRests;
        chordCount += t.chords.size();
        places += t.tupletNumber;
        for (const auto& chord : t.chords) {
            heldChords.insert(&*chord.second);
        }
    }
    for (int p = 0; p < int(tuplets.size()); ++p) {
        if (chosen.count(p)) {
            continue;
        }
        // Chords held only by unselected candidates add their error on the basic grid, so a set
        // does not look better by leaving chords out.
        for (const auto& chord : tuplets[size_t(p)].chords) {
            if (!heldChords.count(&*chord.second)) {
                sumError += Quantize::findOnTimeQuantError(*chord.second, basicQuant);
            }
        }
    }
    TupletErrorResult result;
    const ReducedFraction e = sumError.reduced();
    // Divides by the chords of the chosen tuplets only, so selected must not be empty. Two
    // triplets with 3 and 2 chords give a chord share of 5 / 6.
    result.averageError = double(e.numerator()) / (double(e.denominator()) * double(chordCount));
    result.chordShare = double(chordCount) / places;
    result.sumLengthOfRests = rests;
    result.voiceCount = voiceCount;
    result.tupletCount = selected.size();
    return result;
}

std::vector<int> findBestTuplets(const std::vector<TupletCommon>& commons, const std::vector<TupletInfo>& tuplets,
                                 int groupStart, const ReducedFraction& basicQuant)
{
    const std::vector<Interval> spans = findTupletIntervals(tuplets, basicQuant);
    SearchState s { commons, tuplets, spans, groupStart, basicQuant, {}, {}, TupletErrorResult() };
    ValidTuplets open(int(tuplets.size()));
    findNextTuplet(s, open);
    return s.best;
}

void filterTuplets(std::vector<TupletInfo>& tuplets, const ReducedFraction& basicQuant)
{
    if (tuplets.empty()) {
        return;
    }
    removeUselessTuplets(tuplets);
    removeExtraTuplets(tuplets);
    std::set<int> group = findLongestUncommonGroup(tuplets, basicQuant);
    // A groupStart past the last position is never reached, which switches the group shortcut off.
    int groupStart = int(tuplets.size());
    if (group.size() > 1) {
        groupStart = int(tuplets.size() - group.size());
        moveUncommonTupletsToEnd(tuplets, group);
    }
    // Built after the move, since conflicts are stored as positions.
    const std::vector<TupletCommon> commons = findTupletCommons(tuplets);
    const std::vector<int> best = findBestTuplets(commons, tuplets, groupStart, basicQuant);
    std::vector<TupletInfo> chosen;
    for (int position : best) {
        chosen.push_back(tuplets[size_t(position)]);
    }
    tuplets.swap(chosen);
}

}  // namespace MidiTuplet
}  // namespace Cv
