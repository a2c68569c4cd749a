#ifndef CV_REDUCEDFRACTION_H
#define CV_REDUCEDFRACTION_H

#include <cstdint>

namespace Cv {

class Fraction;

// An exact time or length of the MIDI import in whole notes. Results of
// arithmetic stay unreduced; an operand is reduced only when a term grows
// past 9999. Terms are 64 bits; a result that does not fit throws
// std::overflow_error instead of wrapping.
class ReducedFraction
{
public:
    ReducedFraction() = default;
    ReducedFraction(int64_t z, int64_t n)
        : _numerator(z), _denominator(n) {}
    explicit ReducedFraction(const Fraction&);

    // Reduced; the sign of a negative denominator moves to the numerator.
    Fraction fraction() const;
    // The same terms, as a time signature keeps them (6/8 is not 3/4).
    Fraction unreducedFraction() const;
    static ReducedFraction fromTicks(int64_t ticks);
    ReducedFraction reduced() const;
    void reduce();
    void preventOverflow();

    int64_t numerator() const { return _numerator; }
    int64_t denominator() const { return _denominator; }
    // Engine ticks, rounded to the nearest; clamped to the int range.
    int ticks() const;

    ReducedFraction& operator+=(const ReducedFraction&);
    ReducedFraction& operator-=(const ReducedFraction&);
    ReducedFraction& operator*=(const ReducedFraction&);
    ReducedFraction& operator*=(int);
    ReducedFraction& operator/=(const ReducedFraction&);
    ReducedFraction& operator/=(int);

    ReducedFraction operator+(const ReducedFraction& v) const { ReducedFraction f(*this); return f += v; }
    ReducedFraction operator-(const ReducedFraction& v) const { ReducedFraction f(*this); return f -= v; }
    ReducedFraction operator*(const ReducedFraction& v) const { ReducedFraction f(*this); return f *= v; }
    ReducedFraction operator*(int v) const { ReducedFraction f(*this); return f *= v; }
    ReducedFraction operator/(const ReducedFraction& v) const { ReducedFraction f(*this); return f /= v; }
    ReducedFraction operator/(int v) const { ReducedFraction f(*this); return f /= v; }

    bool operator<(const ReducedFraction&) const;
    bool operator<=(const ReducedFraction&) const;
    bool operator>(const ReducedFraction&) const;
    bool operator>=(const ReducedFraction&) const;
    bool operator==(const ReducedFraction&) const;
    bool operator!=(const ReducedFraction&) const;

private:
    int64_t _numerator = 0;
    int64_t _denominator = 1;
};

// The numerator of z/n brought to the denominator lcm.
int64_t fractionPart(int64_t lcm, int64_t numerator, int64_t denominator);
// A tick of a MIDI file as a time; a division in ticks per second is taken
// as engine ticks.
ReducedFraction toCantoviaTicks(int64_t tick, int division, bool isDivisionInTps);

}  // namespace Cv

#endif
