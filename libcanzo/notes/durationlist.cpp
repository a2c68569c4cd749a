// Two ways to write a length as notated values. The greedy one takes the
// longest value that fits, again and again. The rhythmic one splits the
// length where it crosses a grid point (a denominator unit or a binary part
// of one) stronger than both of its ends, and at beats when the rules for
// notes and rests in simple and compound meters ask for it.

#include "durationlist.h"

#include "model/measure.h"

namespace Cv {

namespace {

// Whether f is a whole number of ticks.
bool onTickGrid(const Fraction& f)
{
    return Fraction::fromTicks(f.ticks()) == f;
}

// How far the position f lies past the last multiple of beat before it.
Fraction offsetInBeat(const Fraction& f, const Fraction& beat)
{
    const Fraction q = f / beat;
    const int64_t whole = q.numerator64() / q.denominator64();
    return f - beat * int(whole);
}

}  // namespace

std::vector<TDuration> toDurationList(Fraction l, bool useDots, int maxDots)
{
    std::vector<TDuration> dList;
    dList.reserve(8);
    if (!useDots) {
        maxDots = 0;
    }
    for (TDuration d(l, maxDots, TDuration::DurationType::V_LONG); d.isValid() && l > Fraction(0, 1);
         d = TDuration(l, maxDots, d.type())) {
        dList.push_back(d);
        l -= d.fraction();
    }
    return dList;
}

std::vector<TDuration> toRhythmicDurationList(const Fraction& l, bool isRest, Fraction rtickStart,
                                              const TimeSigFrac& nominal, const Measure* msr, int maxDots)
{
    std::vector<TDuration> dList;
    dList.reserve(8);

    if (msr && msr->isAnacrusis()) {
        // A pickup holds the end of a full measure: its positions move by the missing part.
        const Fraction nominalLength = Fraction::fromTicks(nominal.dUnitTicks() * nominal.numerator());
        rtickStart += nominalLength - msr->ticks();
    } else if (msr && isRest && l == msr->ticks()) {
        dList.push_back(TDuration(TDuration::DurationType::V_MEASURE));
        return dList;
    }

    if (nominal.isCompound()) {
        splitCompoundBeatsForList(&dList, l, isRest, rtickStart, nominal, maxDots);
    } else {
        populateRhythmicList(&dList, l, isRest, rtickStart, nominal, maxDots);
    }
    return dList;
}

void splitCompoundBeatsForList(std::vector<TDuration>* dList, const Fraction& l, bool isRest,
                               const Fraction& rtickStart, const TimeSigFrac& nominal, int maxDots)
{
    const Fraction rtickEnd = rtickStart + l;
    const int beatTicks = 3 * nominal.dUnitTicks();
    if (beatTicks <= 0) {
        populateRhythmicList(dList, l, isRest, rtickStart, nominal, maxDots);
        return;
    }
    // Positions finer than a tick (a dotted 128th) are measured exactly:
    // rounded ticks would lose or add a part of a tick to the pieces.
    const Fraction beat = Fraction::fromTicks(beatTicks);
    const BeatType startBeat = onTickGrid(rtickStart) ? nominal.rtick2beatType(rtickStart.ticks()) : BeatType::SUBBEAT;
    const BeatType endBeat = onTickGrid(rtickEnd) ? nominal.rtick2beatType(rtickEnd.ticks()) : BeatType::SUBBEAT;

    if (startBeat > BeatType::COMPOUND_UNSTRESSED) {
        const Fraction toNextBeat = beat - offsetInBeat(rtickStart, beat);
        if (l > toNextBeat) {
            populateRhythmicList(dList, toNextBeat, isRest, rtickStart, nominal, maxDots);
            splitCompoundBeatsForList(dList, l - toNextBeat, isRest, rtickStart + toNextBeat, nominal, maxDots);
            return;
        }
    }
    if (endBeat > BeatType::COMPOUND_UNSTRESSED) {
        const Fraction last = offsetInBeat(rtickEnd, beat);
        if (last < l) {
            populateRhythmicList(dList, l - last, isRest, rtickStart, nominal, maxDots);
            populateRhythmicList(dList, last, isRest, rtickEnd - last, nominal, maxDots);
            return;
        }
    }
    populateRhythmicList(dList, l, isRest, rtickStart, nominal, maxDots);
}

void populateRhythmicList(std::vector<TDuration>* dList, const Fraction& l, bool isRest, const Fraction& rtickStart,
                          const TimeSigFrac& nominal, int maxDots)
{
    if (l <= Fraction(0, 1)) {
        return;
    }
    const Fraction rtickEnd = rtickStart + l;
    const int startTicks = rtickStart.ticks();
    const int endTicks = rtickEnd.ticks();

    const int startLevel = onTickGrid(rtickStart) ? nominal.rtick2subbeatLevel(startTicks) : -1;
    const int endLevel = onTickGrid(rtickEnd) ? nominal.rtick2subbeatLevel(endTicks) : -1;
    int splitTicks = 0;
    const int strongestLevel = nominal.strongestSubbeatLevelInRange(startTicks, endTicks, &splitTicks);

    if (startLevel < 0 || endLevel < 0 || strongestLevel < 0) {
        // Off the binary grid (tuplets, values finer than a tick): no meter to follow.
        const std::vector<TDuration> greedy = toDurationList(l, maxDots > 0, maxDots);
        dList->insert(dList->end(), greedy.begin(), greedy.end());
        return;
    }

    bool needToSplit = strongestLevel < startLevel && strongestLevel < endLevel;

    if (startLevel == endLevel) {
        // Syncopation (eighth, quarter, eighth) keeps the long value. Two levels
        // apart, the start lies as far from the next grid point of the level
        // between as from the previous one, which keeps it too.
        const int levelDiff = startLevel - strongestLevel;
        if (levelDiff == 1) {
            needToSplit = false;
        } else if (levelDiff == 2) {
            const int grid = nominal.subbeatTicks(startLevel - 1);
            const int offset = grid > 0 ? startTicks % grid : 0;
            needToSplit = (grid - offset) != offset;
        }
    }

    if (!needToSplit && strongestLevel == 0) {
        const BeatType startBeat = nominal.rtick2beatType(startTicks);
        const BeatType endBeat = nominal.rtick2beatType(endTicks);
        int beatsCrossed = 0;
        const bool lastOfEquals = startBeat <= BeatType::SIMPLE_UNSTRESSED;
        const BeatType strongestBeat = nominal.strongestBeatInRange(startTicks, endTicks, &beatsCrossed, &splitTicks,
                                                                    lastOfEquals);
        needToSplit = forceRhythmicSplit(isRest, startBeat, endBeat, beatsCrossed, strongestBeat, nominal);
    }

    if (!needToSplit) {
        const TDuration d(l, maxDots, TDuration::DurationType::V_LONG);
        if (d.isValid() && d.fraction() == l) {
            dList->push_back(d);
            return;
        }
    }

    const Fraction split = Fraction::fromTicks(splitTicks);
    if (split <= rtickStart || split >= rtickEnd) {
        // No grid point inside (a position before the measure start): nothing to split at.
        const std::vector<TDuration> greedy = toDurationList(l, maxDots > 0, maxDots);
        dList->insert(dList->end(), greedy.begin(), greedy.end());
        return;
    }
    populateRhythmicList(dList, split - rtickStart, isRest, rtickStart, nominal, maxDots);
    populateRhythmicList(dList, rtickEnd - split, isRest, split, nominal, maxDots);
}

bool forceRhythmicSplit(bool isRest, BeatType startBeat, BeatType endBeat, int beatsCrossed,
                        BeatType strongestBeatCrossed, const TimeSigFrac& nominal)
{
    const int n = nominal.numerator();
    const bool byThree = n > 3 && n % 3 == 0;
    const int q = n / 3;

    auto simple = [&] {
        return forceRhythmicSplitSimple(isRest, startBeat, endBeat, beatsCrossed, strongestBeatCrossed);
    };
    auto compound = [&] {
        return forceRhythmicSplitCompound(isRest, startBeat, endBeat, beatsCrossed, strongestBeatCrossed);
    };

    if (strongestBeatCrossed <= BeatType::SIMPLE_STRESSED) {
        if (n == 3) {
            return isRest ? true : simple();
        }
        if (n == 1) {
            return true;
        }
        if (n > 3 && !byThree && n % 2 != 0) {
            return true;
        }
        if (byThree && q % 3 != 0 && q % 2 != 0) {
            return true;
        }
        if (byThree && q % 3 == 0) {
            return isRest ? true : compound();
        }
        // Even counts go on to the rules below.
    }
    if (isRest && strongestBeatCrossed <= BeatType::SIMPLE_UNSTRESSED) {
        if (n == 2 || n == 3) {
            return true;
        }
        if (byThree) {
            return q % 3 == 0 ? true : compound();
        }
        return simple();
    }
    return (n <= 3 || n % 3 != 0) ? simple() : compound();
}

bool forceRhythmicSplitSimple(bool isRest, BeatType startBeat, BeatType endBeat, int beatsCrossed,
                              BeatType strongestBeatCrossed)
{
    switch (strongestBeatCrossed) {
    case BeatType::SIMPLE_STRESSED:
        if (isRest) {
            return true;
        }
        if (startBeat <= BeatType::SIMPLE_STRESSED || endBeat <= BeatType::SIMPLE_STRESSED) {
            return false;
        }
        return startBeat > BeatType::SIMPLE_UNSTRESSED || endBeat > BeatType::SIMPLE_UNSTRESSED;
    case BeatType::SIMPLE_UNSTRESSED:
        if (startBeat <= BeatType::SIMPLE_STRESSED && endBeat <= BeatType::SIMPLE_STRESSED) {
            return false;
        }
        if (startBeat == BeatType::SUBBEAT || endBeat == BeatType::SUBBEAT) {
            return isRest || beatsCrossed > 1;
        }
        return false;
    default:
        return false;
    }
}

bool forceRhythmicSplitCompound(bool isRest, BeatType startBeat, BeatType endBeat, int beatsCrossed,
                                BeatType strongestBeatCrossed)
{
    switch (strongestBeatCrossed) {
    case BeatType::COMPOUND_UNSTRESSED:
        return false;
    case BeatType::COMPOUND_SUBBEAT:
        if (startBeat <= BeatType::COMPOUND_UNSTRESSED && endBeat <= BeatType::COMPOUND_UNSTRESSED) {
            return false;
        }
        if (isRest && startBeat > BeatType::COMPOUND_UNSTRESSED) {
            return true;
        }
        return forceRhythmicSplitSimple(isRest, startBeat, endBeat, beatsCrossed, BeatType::SIMPLE_UNSTRESSED);
    case BeatType::COMPOUND_STRESSED:
        return forceRhythmicSplitSimple(isRest, startBeat, endBeat, beatsCrossed / 3, BeatType::SIMPLE_STRESSED);
    default:
        return forceRhythmicSplitSimple(isRest, startBeat, endBeat, beatsCrossed, strongestBeatCrossed);
    }
}

}  // namespace Cv
