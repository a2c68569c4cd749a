#ifndef CV_TIMESIGFRAC_H
#define CV_TIMESIGFRAC_H

#include "core/fraction.h"

namespace Cv {

// Metrical weight of a position in a bar; a lower value is stronger.
enum class BeatType : char {
    DOWNBEAT,
    COMPOUND_STRESSED,
    SIMPLE_STRESSED,
    COMPOUND_UNSTRESSED,
    SIMPLE_UNSTRESSED,
    COMPOUND_SUBBEAT,
    SUBBEAT
};

// Ticks of one 1/n note; n should divide 4 * Canzo::division.
int ticks_beat(int n);
int ticksPerMeasure(int numerator, int denominator);
// Snaps t to a raster inside the bars of the signature n/d starting at base.
int rasterEval(int t, int raster, int base, int numerator, int denominator, int addend);

// A time signature N/D that grades the ticks of its bar: beats come from
// the denominator unit (three units in compound meters), binary subbeat
// levels from halving that unit.
class TimeSigFrac : public Fraction
{
public:
    constexpr TimeSigFrac() = default;
    constexpr TimeSigFrac(int n, int d) : Fraction(n, d) {}
    TimeSigFrac(const Fraction& f) : Fraction(f) {}

    bool isCompound() const { return numerator() > 3 && numerator() % 3 == 0; }

    int dUnitTicks() const;
    BeatType rtick2beatType(int rtick) const;
    BeatType strongestBeatInRange(int from, int to, int* beats = nullptr, int* tick = nullptr,
                                  bool lastOfEquals = false) const;

    int subbeatTicks(int level) const;
    int maxSubbeatLevel() const;
    int rtick2subbeatLevel(int rtick) const;
    int strongestSubbeatLevelInRange(int from, int to, int* tick = nullptr) const;
};

}  // namespace Cv

#endif
