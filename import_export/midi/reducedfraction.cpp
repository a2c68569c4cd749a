/*
 * Does exact arithmetic, comparison and tick conversion on times held as two 64-bit terms. Sums,
 * differences and comparisons bring both sides to the least common denominator through
 * commonDenominator and fractionPart, while products and quotients work on the terms directly. The
 * arithmetic operators first run preventOverflow on their fraction operands and then go through
 * the checked helpers mul, add and sub. One whole note is four times Canzo::division ticks, the
 * factor that ticks and fromTicks share.
 */
#include "reducedfraction.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include "core/canzo.h"
#include "core/fraction.h"

namespace Cv {

namespace {

[[noreturn]] void overflow()
{
    throw std::overflow_error("time value out of range");
}

int64_t mul(int64_t a, int64_t b)
{
    int64_t r;
    if (__builtin_mul_overflow(a, b, &r)) {
        overflow();
    }
    return r;
}

int64_t add(int64_t a, int64_t b)
{
    int64_t r;
    if (__builtin_add_overflow(a, b, &r)) {
        overflow();
    }
    return r;
}

int64_t sub(int64_t a, int64_t b)
{
    int64_t r;
    if (__builtin_sub_overflow(a, b, &r)) {
        overflow();
    }
    return r;
}

// Euclid's algorithm with the sign dropped at the end, so reduce divides by a positive number and
// both terms keep their signs. For 6 and 8 the pair runs 8, 6, then 6, 2, then 2, 0 and gives 2.
int64_t gcd(int64_t a, int64_t b)
{
    if (b > a) {
        std::swap(a, b);
    }
    while (b != 0) {
        const int64_t t = a % b;
        a = b;
        b = t;
    }
    return a < 0 ? -a : a;
}

int64_t commonDenominator(int64_t d1, int64_t d2)
{
    const int64_t g = gcd(d1, d2);
    // Dividing first keeps the intermediate value small: 4 and 6 give 4 / 2 * 6 = 12 without
    // passing through 24.
    const int64_t l = mul(d1 / g, d2);
    return l < 0 ? -l : l;
}

}  // namespace

ReducedFraction::ReducedFraction(const Fraction& f)
    : _numerator(f.numerator64()), _denominator(f.denominator64())
{
}

Fraction ReducedFraction::fraction() const
{
    return reduced().unreducedFraction();
}

Fraction ReducedFraction::unreducedFraction() const
{
    ReducedFraction r(*this);
    if (r._denominator < 0) {
        r._numerator = -r._numerator;
        r._denominator = -r._denominator;
    }
    // Fraction is built from two ints, so larger terms throw here instead of being cut by the
    // casts below.
    if (r._numerator > std::numeric_limits<int>::max() || r._numerator < std::numeric_limits<int>::min()
        || r._denominator > std::numeric_limits<int>::max()) {
        overflow();
    }
    return Fraction(int(r._numerator), int(r._denominator));
}

ReducedFraction ReducedFraction::fromTicks(int64_t ticks)
{
    return ReducedFraction(ticks, 4 * Canzo::division).reduced();
}

ReducedFraction ReducedFraction::reduced() const
{
    ReducedFraction r(*this);
    r.reduce();
    return r;
}

void ReducedFraction::reduce()
{
    if (_numerator == 0) {
        _denominator = 1;
        return;
    }
    const int64_t g = gcd(_numerator, _denominator);
    _numerator /= g;
    _denominator /= g;
}

void ReducedFraction::preventOverflow()
{
    static const int64_t limit = 9999;
    if (_numerator > limit || _denominator > limit) {
        reduce();
    }
}

int ReducedFraction::ticks() const
{
    const int64_t w = 4 * Canzo::division;
    const int64_t n = _numerator;
    const int64_t d = _denominator;
    // Whole notes and the remainder are scaled apart, which keeps the products smaller, and d / 2
    // rounds. If w were 100, 5/3 would give 1 * 100 + (2 * 100 + 1) / 3 = 167.
    const int64_t t = add(mul(n / d, w), add(mul(n % d, w), d / 2) / d);
    if (t > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (t < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return int(t);
}

ReducedFraction& ReducedFraction::operator+=(const ReducedFraction& val)
{
    preventOverflow();
    ReducedFraction v(val);
    v.preventOverflow();
    const int64_t l = commonDenominator(_denominator, v._denominator);
    // The steps that can throw finish before a term is stored, so an overflow leaves the time's
    // value as it was. 1/4 + 1/6 has l = 12 and gives 3 + 2 = 5, that is 5/12.
    _numerator = add(fractionPart(l, _numerator, _denominator), fractionPart(l, v._numerator, v._denominator));
    _denominator = l;
    return *this;
}

ReducedFraction& ReducedFraction::operator-=(const ReducedFraction& val)
{
    preventOverflow();
    ReducedFraction v(val);
    v.preventOverflow();
    const int64_t l = commonDenominator(_denominator, v._denominator);
    _numerator = sub(fractionPart(l, _numerator, _denominator), fractionPart(l, v._numerator, v._denominator));
    _denominator = l;
    return *this;
}

ReducedFraction& ReducedFraction::operator*=(const ReducedFraction& val)
{
    preventOverflow();
    ReducedFraction v(val);
    v.preventOverflow();
    _numerator = mul(_numerator, v._numerator);
    _denominator = mul(_denominator, v._denominator);
    return *this;
}

ReducedFraction& ReducedFraction::operator*=(int val)
{
    preventOverflow();
    _numerator = mul(_numerator, val);
    return *this;
}

ReducedFraction& ReducedFraction::operator/=(const ReducedFraction& val)
{
    preventOverflow();
    ReducedFraction v(val);
    v.preventOverflow();
    // Multiplies crosswise, so a negative divisor leaves a negative denominator.
    _numerator = mul(_numerator, v._denominator);
    _denominator = mul(_denominator, v._numerator);
    return *this;
}

ReducedFraction& ReducedFraction::operator/=(int val)
{
    preventOverflow();
    _denominator = mul(_denominator, val);
    return *this;
}

namespace {

// Both numerators over the common denominator.
std::pair<int64_t, int64_t> onCommonDenominator(const ReducedFraction& a, const ReducedFraction& b)
{
    // The common denominator is positive, so a negative denominator turns the sign of its part:
    // 1/-2 and 1/4 become -2 and 1 over 4, and compare in the right order.
    const int64_t l = commonDenominator(a.denominator(), b.denominator());
    return { fractionPart(l, a.numerator(), a.denominator()), fractionPart(l, b.numerator(), b.denominator()) };
}

}  // namespace

bool ReducedFraction::operator<(const ReducedFraction& v) const
{
    const auto p = onCommonDenominator(*this, v);
    return p.first < p.second;
}

bool ReducedFraction::operator<=(const ReducedFraction& v) const
{
    const auto p = onCommonDenominator(*this, v);
    return p.first <= p.second;
}

bool ReducedFraction::operator>(const ReducedFraction& v) const
{
    return v < *this;
}

bool ReducedFraction::operator>=(const ReducedFraction& v) const
{
    return v <= *this;
}

bool ReducedFraction::operator==(const ReducedFraction& v) const
{
    const auto p = onCommonDenominator(*this, v);
    return p.first == p.second;
}

bool ReducedFraction::operator!=(const ReducedFraction& v) const
{
    return !(*this == v);
}

// lcm has to be a multiple of denominator, because the division drops a remainder.
int64_t fractionPart(int64_t lcm, int64_t numerator, int64_t denominator)
{
    return mul(lcm / denominator, numerator);
}

ReducedFraction toCantoviaTicks(int64_t tick, int division, bool isDivisionInTps)
{
    if (!isDivisionInTps) {
        const int64_t f = division;
        const int64_t d = Canzo::division;
        // Whole quarters and the rest are scaled apart, with f / 2 for rounding. With f = 96, tick
        // 100 and d = 480 the result is 480 + (4 * 480 + 48) / 96 = 500.
        tick = (tick / f) * d + ((tick % f) * d + f / 2) / f;
    }
    return ReducedFraction::fromTicks(tick);
}

}  // namespace Cv
