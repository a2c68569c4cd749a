/*
 * Converts time signatures into tick lengths and grades positions in a bar by metrical weight.
 * Beat lengths come from ticks_beat; positions below the beat are found by halving that length
 * level by level until it turns odd. A denominator of 0 gives beat length 0, which is tested
 * before any division by it.
 */
#include "timesigfrac.h"

#include "core/canzo.h"

#include <QtDebug>

namespace Cv {

int ticks_beat(int n)
{
    const int whole = 4 * Canzo::division;
    if (n == 0 || whole % n != 0) {
        qWarning("Canzo: ticks_beat(): bad divisor %d", n);
        if (n == 0) {
            return 0;
        }
    }
    return whole / n;
}

int ticksPerMeasure(int numerator, int denominator)
{
    return ticks_beat(denominator) * numerator;
}

int rasterEval(int t, int raster, int base, int numerator, int denominator, int addend)
{
    const int delta = t - base;
    const int m = ticksPerMeasure(numerator, denominator);
    if (m == 0) {
        return t;  // a bar without length has nothing to snap to
    }
    // With bars of 1920 ticks, base 0, raster 480 and addend 240, t 2200 keeps its bar start 1920
    // and the remaining 280 rounds to 480, giving 2400.
    const int r = raster ? raster : m;
    return base + (delta / m) * m + ((delta % m + addend) / r) * r;
}

int TimeSigFrac::dUnitTicks() const
{
    return ticks_beat(denominator());
}

BeatType TimeSigFrac::rtick2beatType(int rtick) const
{
    if (rtick == 0) {
        return BeatType::DOWNBEAT;
    }
    const int unit = dUnitTicks();
    if (unit == 0 || rtick % unit != 0) {
        return BeatType::SUBBEAT;
    }
    const bool compound = isCompound();
    if (compound && rtick % (3 * unit) != 0) {
        return BeatType::COMPOUND_SUBBEAT;
    }
    const int beat = compound ? rtick / (3 * unit) : rtick / unit;
    const int beats = compound ? numerator() / 3 : numerator();

    // Stressed beats recur every p beats: 3 in triple groupings, the longer
    // half first for odd counts, every other beat for even counts.
    int p;
    // 5/4 gives p 3, so beat 3 counted from 0 is stressed; 4/4 gives p 2 and stresses beat 2.
    if (beats % 3 == 0) {
        p = 3;
    } else if (beats % 2 != 0) {
        p = (beats + 1) / 2;
    } else {
        p = 2;
    }
    if (p < 1) {
        p = 1;  // negative one-beat signatures
    }
    if (beat % p == 0) {
        return compound ? BeatType::COMPOUND_STRESSED : BeatType::SIMPLE_STRESSED;
    }
    return compound ? BeatType::COMPOUND_UNSTRESSED : BeatType::SIMPLE_UNSTRESSED;
}

BeatType TimeSigFrac::strongestBeatInRange(int from, int to, int* beats, int* tick, bool lastOfEquals) const
{
    BeatType result = BeatType::SUBBEAT;
    const int unit = dUnitTicks();
    if (unit <= 0) {
        return result;
    }
    // Starts strictly after from, even when from is itself on a beat, and stops before to. *beats
    // is only added to, and *tick stays untouched if no beat lies between.
    for (int t = from + unit - from % unit; t < to; t += unit) {
        if (beats) {
            ++*beats;
        }
        const BeatType type = rtick2beatType(t);
        if (type < result || (lastOfEquals && type == result)) {
            result = type;
            if (tick) {
                *tick = t;
            }
        }
    }
    return result;
}

int TimeSigFrac::subbeatTicks(int level) const
{
    int ticks = dUnitTicks();
    while (level-- > 0) {
        ticks /= 2;
    }
    return ticks;
}

int TimeSigFrac::maxSubbeatLevel() const
{
    int unit = dUnitTicks();
    int level = 0;
    while (unit != 0 && unit % 2 == 0) {
        unit /= 2;
        ++level;
    }
    return level;
}

int TimeSigFrac::rtick2subbeatLevel(int rtick) const
{
    int unit = dUnitTicks();
    if (unit == 0) {
        return -1;
    }
    int r = rtick % unit;
    if (r == 0) {
        return 0;
    }
    if (unit % 2 != 0) {
        return -1;
    }
    // With a beat of 480, rtick 120 leaves 120 at level 1 and 0 at level 2, so 2 returns. A tick
    // that no halving reaches returns -(level + 1) for the last level tried.
    for (int level = 1;; ++level) {
        unit /= 2;
        r %= unit;
        if (r == 0) {
            return level;
        }
        if (unit % 2 != 0) {
            return -(level + 1);
        }
    }
}

int TimeSigFrac::strongestSubbeatLevelInRange(int from, int to, int* tick) const
{
    int unit = dUnitTicks();
    if (unit == 0) {
        return -1;
    }
    for (int level = 0;; ++level) {
        // True when a grid point lies strictly between from and to: for 100 to 400 and a beat of
        // 480, level 0 has none and level 1 finds 240. The last such point is reported.
        if (from / unit < (to - 1) / unit) {
            if (tick) {
                *tick = unit * ((to - 1) / unit);
            }
            return level;
        }
        if (unit % 2 != 0) {
            return -(level + 1);
        }
        unit /= 2;
    }
}

}  // namespace Cv
