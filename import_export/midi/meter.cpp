/*
 * Measures how strong each point of a bar is and uses that to cut a note or rest into written
 * values. divisionInfo builds a grid of lengths and levels for each tuplet and one for the bar,
 * and levelOfTick and findMaxLevelBetween read them. toDurationList splits a span where a point is
 * stronger than one of its edges, merges some pieces back for notes, and turns the rest into
 * values with tuplet ratios. The last functions translate time signatures to and from the user's
 * choices.
 */
#include "meter.h"

#include <deque>
#include <map>

#include "notes/durationlist.h"
#include "midituplet.h"
#include "maps/timesigmap.h"

namespace Cv {

namespace MidiBar {

ReducedFraction findBarStart(const ReducedFraction& time, const TimeSigMap* sigmap)
{
    int bar = 0;
    int beat = 0;
    int tick = 0;
    sigmap->tickValues(int(time.ticks()), &bar, &beat, &tick);
    return ReducedFraction::fromTicks(sigmap->bar2tick(bar, 0));
}

}  // namespace MidiBar

namespace MidiDuration {

double durationCount(const QList<std::pair<ReducedFraction, TDuration> >& list)
{
    double count = 0.0;
    for (const auto& d : list) {
        count += d.second.dots() > 0 ? 1.5 : 1.0;
    }
    return count;
}

}  // namespace MidiDuration

namespace Meter {

namespace {

// The numerator is taken as stored, because it alone decides the meter: a 6/8 bar reduced to 3/4
// would turn from duple to triple.
int64_t numeratorOf(const ReducedFraction& barFraction)
{
    return barFraction.numerator();
}

// Integer part of a non-negative fraction.
int64_t trunc(const ReducedFraction& f)
{
    return f.numerator() / f.denominator();
}

bool isWhole(const ReducedFraction& f)
{
    return f.reduced().denominator() == 1;
}

const ReducedFraction& minSplitLen()
{
    static const ReducedFraction len(1, 64);
    return len;
}

// Needs at least one entry. The list ends with the first length below 1/64: from 1/4 at level -2
// it runs to 1/64 at -6 and 1/128 at -7.
void halveDownToMinimum(std::vector<DivLengthInfo>& divLengths)
{
    while (divLengths.back().len >= minSplitLen()) {
        const DivLengthInfo& last = divLengths.back();
        divLengths.push_back({ last.len / 2, last.level - 1 });
    }
}

MaxLevel tupletBoundary(const ReducedFraction& pos)
{
    MaxLevel level;
    level.level = TUPLET_BOUNDARY_LEVEL;
    level.levelCount = 1;
    level.pos = pos;
    return level;
}

// In 3/4 this matches 0 to 1/2 and 1/4 to 3/4. Levels alone would leave 0 to 1/2 whole, as the
// point at 1/4 is no stronger than either edge. The forced split stays for rests; for notes
// excludeNodes can merge it again.
bool is2of3RestInTripleMeter(const ReducedFraction& start, const ReducedFraction& end,
                             const ReducedFraction& barFraction)
{
    if (!isTriple(barFraction)) {
        return false;
    }
    const bool atBarEdge = start == ReducedFraction(0, 1) || end == barFraction;
    return atBarEdge && end - start == barFraction * 2 / 3;
}

// In 6/8, with a beat of 3/8, a rest from 1/8 to 3/8 matches: it starts a third into a beat and
// ends on a beat. It is then split at 1/4, which the levels alone would not ask for.
bool is23EndOfBeatInCompoundMeter(const ReducedFraction& start, const ReducedFraction& end,
                                  const ReducedFraction& barFraction)
{
    if (!isCompound(barFraction)) {
        return false;
    }
    const ReducedFraction beat = beatLength(barFraction);
    const ReducedFraction inBeat = start - beat * ReducedFraction(trunc((start / beat).reduced()), 1);
    return inBeat == beat / 3 && isWhole(end / beat);
}

// Level 10 serves to force the split. As an edge of the next spans the point gets its level in the
// bar, read from the last grid, or it would outrank ordinary points inside them.
int adjustEdgeLevelIfTuplet(const MaxLevel& maxLevel, const std::vector<DivisionInfo>& divsInfo)
{
    if (maxLevel.level == TUPLET_BOUNDARY_LEVEL) {
        return levelOfTick(maxLevel.pos, { divsInfo.back() });
    }
    return maxLevel.level;
}

// Slides over three neighbouring nodes and drops the middle one if that saves a written value and
// its split level is at most tol above both neighbours. The first and last nodes always stay, so
// the span keeps its ends.
void excludeNodes(std::map<ReducedFraction, Node>& nodes, int tol, bool useDots)
{
    if (nodes.size() < 3) {
        return;
    }
    auto a = nodes.begin();
    auto b = std::next(a);
    auto c = std::next(b);
    while (c != nodes.end()) {
        if (!badLevelCondition(b->second.splitLevel - a->second.tickLevel,
                               b->second.splitLevel - c->second.tickLevel, tol)
            && isLessNoteCount(a->first, b->first, c->first, useDots)) {
            // Erasing from a map leaves the other iterators valid. a stays put, so the merged
            // piece can grow further.
            nodes.erase(b);
            b = c;
            ++c;
        } else {
            a = b;
            b = c;
            ++c;
        }
    }
}

QList<std::pair<ReducedFraction, TDuration> >
collectDurations(const std::map<ReducedFraction, Node>& nodes, const std::vector<MidiTuplet::TupletData>& tuplets,
                 bool useDots)
{
    QList<std::pair<ReducedFraction, TDuration> > result;
    for (auto a = nodes.begin(), b = std::next(nodes.begin()); b != nodes.end(); ++a, ++b) {
        const ReducedFraction ratio = findTupletRatio(a->first, b->first, tuplets);
        // Sounding length becomes written length: with a ratio of 3/2, 1/12 is written as 1/8.
        // Outside tuplets 2/2 changes nothing.
        const ReducedFraction len = (b->first - a->first) * ratio;
        for (const TDuration& d : Cv::toDurationList(len.fraction(), useDots, 1)) {
            result.append({ ratio, d });
        }
    }
    return result;
}

}  // namespace

bool isSimple(const ReducedFraction& barFraction)
{
    return numeratorOf(barFraction) <= 4;
}

bool isCompound(const ReducedFraction& barFraction)
{
    const int64_t n = numeratorOf(barFraction);
    return n % 3 == 0 && n > 3;
}

bool isComplex(const ReducedFraction& barFraction)
{
    const int64_t n = numeratorOf(barFraction);
    return n == 5 || n == 7;
}

bool isDuple(const ReducedFraction& barFraction)
{
    const int64_t n = numeratorOf(barFraction);
    return n == 2 || n == 6;
}

bool isTriple(const ReducedFraction& barFraction)
{
    const int64_t n = numeratorOf(barFraction);
    return n == 3 || n == 9;
}

bool isQuadruple(const ReducedFraction& barFraction)
{
    return numeratorOf(barFraction) % 4 == 0;
}

bool isQuintuple(const ReducedFraction& barFraction)
{
    return numeratorOf(barFraction) % 5 == 0;
}

bool isSeptuple(const ReducedFraction& barFraction)
{
    return numeratorOf(barFraction) % 7 == 0;
}

// Gives 3/8 for 6/8, 9/8 and 12/8, and 1/4 for 3/4, 4/4 and 5/4.
ReducedFraction beatLength(const ReducedFraction& barFraction)
{
    if (isDuple(barFraction)) {
        return barFraction / 2;
    }
    if (isTriple(barFraction)) {
        return barFraction / 3;
    }
    if (isQuadruple(barFraction)) {
        return barFraction / 4;
    }
    if (isComplex(barFraction)) {
        return barFraction / int(numeratorOf(barFraction));
    }
    return barFraction / 4;
}

// A power of two has one set bit: 8 & 7 is 0, but 6 & 5 is 4. Zero would pass that test, so it is
// ruled out first.
bool isPowerOfTwo(unsigned int value)
{
    return value && !(value & (value - 1));
}

bool isSimpleNoteDuration(const ReducedFraction& duration)
{
    if (duration <= ReducedFraction(0, 1)) {
        return false;
    }
    const ReducedFraction div = (duration / ReducedFraction(1, 4)).reduced();
    if (div.numerator() == 1) {
        // The range check comes before the cast, which could otherwise cut off high bits and make
        // a large term look like a power of two.
        return div.denominator() <= 0xffffffffLL && isPowerOfTwo(unsigned(div.denominator()));
    }
    return div.denominator() == 1 && div.numerator() <= 0xffffffffLL && isPowerOfTwo(unsigned(div.numerator()));
}

bool isQuarterDuration(const ReducedFraction& duration)
{
    return duration.numerator() == 1 && duration.denominator() == 4;
}

// Entries run from long to short with falling levels; levelOfTick and maxLevelBetween rely on this
// to meet the strongest division first. 4/4 gives 1 at level 0, 1/2 at -1, 1/4 at -2, 1/8 at -3
// and so on.
DivisionInfo metricDivisionsOfBar(const ReducedFraction& barFraction)
{
    DivisionInfo info;
    info.onTime = ReducedFraction(0, 1);
    info.len = barFraction;
    info.isTuplet = false;
    auto& divs = info.divLengths;
    divs.push_back({ barFraction, 0 });
    const int64_t n = numeratorOf(barFraction);
    if (isDuple(barFraction)) {
        divs.push_back({ barFraction / 2, -1 });
    } else if (isTriple(barFraction)) {
        divs.push_back({ barFraction / 3, -1 });
    } else if (isQuadruple(barFraction)) {
        divs.push_back({ barFraction / 2, -1 });
        divs.push_back({ barFraction / 4, -2 });
    } else if (isQuintuple(barFraction)) {
        divs.push_back({ barFraction / 5, -1 });
    } else if (isSeptuple(barFraction)) {
        divs.push_back({ barFraction / 7, -1 });
    } else {
        divs.push_back({ barFraction / int(n), -1 });
    }
    // Compound beats are cut in thirds before the halving, and the thirds drop two levels: 6/8
    // gives 3/8 at -1, 1/8 at -3 and 1/16 at -4.
    if (isCompound(barFraction)) {
        const DivLengthInfo last = divs.back();
        divs.push_back({ last.len / 3, last.level - 2 });
    }
    halveDownToMinimum(divs);
    return info;
}

DivisionInfo metricDivisionsOfTuplet(const MidiTuplet::TupletData& tuplet, int tupletStartLevel)
{
    DivisionInfo info;
    info.onTime = tuplet.onTime;
    info.len = tuplet.len;
    info.isTuplet = true;
    info.divLengths.push_back({ tuplet.len, TUPLET_BOUNDARY_LEVEL });
    info.divLengths.push_back({ tuplet.len / tuplet.tupletNumber, tupletStartLevel });
    halveDownToMinimum(info.divLengths);
    return info;
}

// Tuplets go in first and the bar last. levelOfTick lets the first matching grid win, and
// findMaxLevelBetween and adjustEdgeLevelIfTuplet take back() for the bar, so this order must be
// kept.
std::vector<DivisionInfo> divisionInfo(const ReducedFraction& barFraction,
                                       const std::vector<MidiTuplet::TupletData>& tupletsInBar)
{
    std::vector<DivisionInfo> divsInfo;
    const DivisionInfo barInfo = metricDivisionsOfBar(barFraction);
    for (const MidiTuplet::TupletData& tuplet : tupletsInBar) {
        // Tuplet notes rank one below the bar division of the tuplet's length: a triplet over 1/4
        // in 4/4 gets -3. A length that is no bar division keeps -1.
        int startLevel = -1;
        for (const DivLengthInfo& div : barInfo.divLengths) {
            if (div.len == tuplet.len) {
                startLevel = div.level - 1;
                break;
            }
        }
        divsInfo.push_back(metricDivisionsOfTuplet(tuplet, startLevel));
    }
    divsInfo.push_back(barInfo);
    return divsInfo;
}

// Both ends of a grid are included, so the tick where a tuplet ends still gets level 10. A tick
// inside a tuplet but on none of its divisions falls through to the next grid.
int levelOfTick(const ReducedFraction& tick, const std::vector<DivisionInfo>& divsInfo)
{
    for (const DivisionInfo& info : divsInfo) {
        if (tick < info.onTime || tick > info.onTime + info.len) {
            continue;
        }
        for (const DivLengthInfo& div : info.divLengths) {
            if (isWhole((tick - info.onTime) / div.len)) {
                return div.level;
            }
        }
    }
    return 0;
}

// minDuration must be above zero or the loop would not end. 4/4 in steps of 1/4 gives 0, -2, -1,
// -2.
std::vector<int> metricLevelsOfBar(const ReducedFraction& barFraction, const std::vector<DivisionInfo>& divsInfo,
                                   const ReducedFraction& minDuration)
{
    std::vector<int> levels;
    for (ReducedFraction t(0, 1); t < barFraction; t += minDuration) {
        levels.push_back(levelOfTick(t, divsInfo));
    }
    return levels;
}

// Compound and complex meters leave out lengths above the beat: 6/8 starts at 3/8 and 5/4 at 1/4,
// while 4/4 keeps the whole bar.
std::vector<ReducedFraction> divisionsOfBarForTuplets(const ReducedFraction& barFraction)
{
    const DivisionInfo info = metricDivisionsOfBar(barFraction);
    const bool skipLong = isCompound(barFraction) || isComplex(barFraction);
    const ReducedFraction beat = beatLength(barFraction);
    std::vector<ReducedFraction> lengths;
    for (const DivLengthInfo& div : info.divLengths) {
        if (!skipLong || div.len <= beat) {
            lengths.push_back(div.len);
        }
    }
    return lengths;
}

// Finds the strongest division point strictly between the two ends. If there is none, or the span
// is empty or leaves the grid, pos stays -1/1, which toDurationList tests for.
MaxLevel maxLevelBetween(const ReducedFraction& startTickInBar, const ReducedFraction& endTickInBar,
                         const DivisionInfo& divInfo)
{
    const ReducedFraction s = startTickInBar - divInfo.onTime;
    const ReducedFraction e = endTickInBar - divInfo.onTime;
    MaxLevel level;
    if (s >= e || s < ReducedFraction(0, 1) || e > divInfo.len) {
        return level;
    }
    for (const DivLengthInfo& div : divInfo.divLengths) {
        const ReducedFraction len = div.len;
        ReducedFraction lastPoint = len * ReducedFraction(trunc(e / len), 1);
        if (lastPoint == e) {
            lastPoint -= len;
        }
        if (s < lastPoint) {
            const ReducedFraction firstPoint = len * ReducedFraction(trunc(s / len), 1);
            level.level = div.level;
            // Counts the points of this length inside the span. In 3/4, 0 to 3/4 holds 1/4 and
            // 1/2, so the count is 2 and pos is 1/4.
            level.levelCount = int(trunc((lastPoint - firstPoint) / len));
            level.pos = firstPoint + len + divInfo.onTime;
            return level;
        }
    }
    return level;
}

// A tuplet edge inside the span goes before bar points, the tuplet's end being tried first. With a
// triplet from 1/4 to 1/2, the span 0 to 1 is cut at 1/2, then 0 to 1/2 at 1/4.
MaxLevel findMaxLevelBetween(const ReducedFraction& startTickInBar, const ReducedFraction& endTickInBar,
                             const std::vector<DivisionInfo>& divsInfo)
{
    for (size_t i = 0; i + 1 < divsInfo.size(); ++i) {
        const DivisionInfo& tuplet = divsInfo[i];
        const ReducedFraction tupletEnd = tuplet.onTime + tuplet.len;
        if (startTickInBar < tupletEnd && endTickInBar > tupletEnd) {
            return tupletBoundary(tupletEnd);
        }
        if (startTickInBar < tuplet.onTime && tuplet.onTime < endTickInBar && endTickInBar <= tupletEnd) {
            return tupletBoundary(tuplet.onTime);
        }
        if (startTickInBar >= tuplet.onTime && endTickInBar <= tupletEnd) {
            return maxLevelBetween(startTickInBar, endTickInBar, tuplet);
        }
    }
    return maxLevelBetween(startTickInBar, endTickInBar, divsInfo.back());
}

int tupletNumberForDuration(const ReducedFraction& startTick, const ReducedFraction& endTick,
                            const std::vector<MidiTuplet::TupletData>& tupletsInBar)
{
    for (const MidiTuplet::TupletData& tuplet : tupletsInBar) {
        if (startTick >= tuplet.onTime && endTick <= tuplet.onTime + tuplet.len) {
            return tuplet.tupletNumber;
        }
    }
    return -1;
}

ReducedFraction findTupletRatio(const ReducedFraction& startTick, const ReducedFraction& endTick,
                                const std::vector<MidiTuplet::TupletData>& tupletsInBar)
{
    const int number = tupletNumberForDuration(startTick, endTick, tupletsInBar);
    if (number == -1) {
        return ReducedFraction(2, 2);
    }
    return MidiTuplet::tupletLimits(number).ratio;
}

// One side is enough. Splitting uses tol 0 and merging tol 1, so notes may run across a point one
// level stronger than an edge.
bool badLevelCondition(int startLevelDiff, int endLevelDiff, int tol)
{
    return startLevelDiff > tol || endLevelDiff > tol;
}

int noteCount(const ReducedFraction& duration, bool useDots)
{
    return int(Cv::toDurationList(duration.fraction(), useDots, 1).size());
}

bool isLessNoteCount(const ReducedFraction& t1, const ReducedFraction& t2, const ReducedFraction& t3, bool useDots)
{
    return noteCount(t3 - t1, useDots) < noteCount(t2 - t1, useDots) + noteCount(t3 - t2, useDots);
}

// In 4/4, 1/8 to 5/8 splits at 1/2, then 1/8 to 1/2 splits at 1/4. A rest stays eighth, quarter,
// eighth. For a note with dots, 1/4 is merged away, being one level above 1/8, while 1/2 is two
// above and stays: dotted quarter, eighth. Empty, reversed or out-of-bar spans give an empty list.
QList<std::pair<ReducedFraction, TDuration> >
toDurationList(const ReducedFraction& startTickInBar, const ReducedFraction& endTickInBar,
               const ReducedFraction& barFraction, const std::vector<MidiTuplet::TupletData>& tupletsInBar,
               DurationType durationType, bool useDots, bool)
{
    if (startTickInBar < ReducedFraction(0, 1) || endTickInBar <= startTickInBar || endTickInBar > barFraction) {
        return {};
    }
    const std::vector<DivisionInfo> divsInfo = divisionInfo(barFraction, tupletsInBar);
    std::map<ReducedFraction, Node> nodes;
    const int startLevel = levelOfTick(startTickInBar, divsInfo);
    const int endLevel = levelOfTick(endTickInBar, divsInfo);
    nodes[startTickInBar] = { startLevel, startLevel };
    nodes[endTickInBar] = { endLevel, endLevel };

    std::deque<std::pair<ReducedFraction, ReducedFraction> > queue;
    queue.push_back({ startTickInBar, endTickInBar });
    while (!queue.empty()) {
        const auto span = queue.front();
        queue.pop_front();
        if (span.second - span.first < minSplitLen()) {
            continue;
        }
        const MaxLevel split = findMaxLevelBetween(span.first, span.second, divsInfo);
        if (split.pos == ReducedFraction(-1, 1)) {
            continue;
        }
        // Several equal points weigh more than one. Over a full 3/4 bar two points at -1 make 0,
        // no stronger than the bar's edges, so the span is not split.
        const int effectiveLevel = split.level + split.levelCount - 1;
        // Both edges are in nodes already, as a split point is stored before the spans that use it
        // are queued.
        const bool stronger = badLevelCondition(effectiveLevel - nodes[span.first].tickLevel,
                                                effectiveLevel - nodes[span.second].tickLevel, 0);
        if (stronger || is2of3RestInTripleMeter(span.first, span.second, barFraction)
            || (durationType == DurationType::REST
                && is23EndOfBeatInCompoundMeter(span.first, span.second, barFraction))) {
            nodes[split.pos] = { adjustEdgeLevelIfTuplet(split, divsInfo), effectiveLevel };
            queue.push_back({ span.first, split.pos });
            queue.push_back({ split.pos, span.second });
        }
    }
    if (durationType == DurationType::NOTE) {
        excludeNodes(nodes, 1, useDots);
    }
    return collectDurations(nodes, tupletsInBar, useDots);
}

namespace {

// A table position is the enum value, and the bounds 9 and 4 and loop limits 10 and 5 below repeat
// the table sizes, so a new entry must change them together.
const int userNumerators[] = { 2, 3, 4, 5, 6, 7, 9, 12, 15, 21 };
const int userDenominators[] = { 2, 4, 8, 16, 32 };

}  // namespace

ReducedFraction userTimeSigToFraction(MidiOperations::TimeSigNumerator numerator,
                                      MidiOperations::TimeSigDenominator denominator)
{
    const int n = int(numerator);
    const int d = int(denominator);
    return ReducedFraction(n >= 0 && n <= 9 ? userNumerators[n] : 4, d >= 0 && d <= 4 ? userDenominators[d] : 4);
}

// A numerator that is not in the table, such as 11, gives index 2, which means 4.
MidiOperations::TimeSigNumerator fractionNumeratorToUserValue(int numerator)
{
    for (int i = 0; i < 10; ++i) {
        if (userNumerators[i] == numerator) {
            return MidiOperations::TimeSigNumerator(i);
        }
    }
    return MidiOperations::TimeSigNumerator(2);
}

MidiOperations::TimeSigDenominator fractionDenominatorToUserValue(int denominator)
{
    for (int i = 0; i < 5; ++i) {
        if (userDenominators[i] == denominator) {
            return MidiOperations::TimeSigDenominator(i);
        }
    }
    return MidiOperations::TimeSigDenominator(1);
}

}  // namespace Meter
}  // namespace Cv
