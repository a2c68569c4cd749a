/*
 * Does the arithmetic, tick conversion and text form of fractions on 64-bit members. Adding and
 * subtracting bring both operands to a common denominator and leave the result unreduced, whereas
 * multiplying and dividing reduce except where the other operand makes that needless. Conversions
 * to and from ticks depend on Canzo::division and carry the unset mark -1/1 across as -1.
 */
#include "fraction.h"

#include "canzo.h"

#include <cstdint>
#include <cstdlib>

namespace Cv {

// Euclid with the larger value as the first dividend; result made non-negative.
static int gcd(int64_t a, int64_t b)
{
    if (b > a) {
        std::swap(a, b);
    }
    while (b != 0) {
        int64_t r = a % b;
        a = b;
        b = r;
    }
    return int(a < 0 ? -a : a);
}

Fraction Fraction::reduced() const
{
    const int g = gcd(_numerator, _denominator);
    if (g == 0) {
        return *this;  // 0/0: nothing to divide by
    }
    return Fraction(int(_numerator / g), int(_denominator / g));
}

Fraction& Fraction::addOther(const Fraction& v)
{
    // A tick in a bar and the bar's tick: where one denominator is a
    // multiple of the other, that other is their greatest common divisor.
    if (_denominator > 0 && v._denominator > 0 && _denominator <= INT32_MAX && v._denominator <= INT32_MAX) {
        const uint32_t a = uint32_t(_denominator);
        const uint32_t b = uint32_t(v._denominator);
        if (b % a == 0) {
            const int m = int(b / a);
            // 1/4 + 3/16: m is 4, so the sum is (1 * 4 + 3) / 16 = 7/16.
            _numerator = _numerator * m + v._numerator;
            _denominator *= m;
            return *this;
        }
        if (a % b == 0) {
            _numerator = _numerator + v._numerator * int64_t(a / b);
            return *this;
        }
    }
    const int g = gcd(_denominator, v._denominator);
    if (g == 0) {
        return *this;
    }
    // 1/4 + 1/6: g is 2 and m is 3, giving (1 * 3 + 1 * 2) / 12 = 5/12.
    const int m = int(v._denominator / g);
    _numerator = _numerator * m + v._numerator * (_denominator / g);
    _denominator *= m;
    return *this;
}

Fraction& Fraction::operator-=(const Fraction& v)
{
    if (_denominator == v._denominator) {
        _numerator -= v._numerator;
    } else {
        const int g = gcd(_denominator, v._denominator);
        if (g == 0) {
            return *this;
        }
        const int m = int(v._denominator / g);
        _numerator = _numerator * m - v._numerator * (_denominator / g);
        _denominator *= m;
    }
    return *this;
}

Fraction& Fraction::operator*=(const Fraction& v)
{
    _numerator *= v._numerator;
    _denominator *= v._denominator;
    // A whole factor skips the reduction: 1/4 times 2/1 stays 2/4, while 1/4 times 2/3 becomes
    // 1/6.
    if (v._denominator != 1) {
        reduce();
    }
    return *this;
}

Fraction& Fraction::operator*=(int v)
{
    _numerator *= v;
    return *this;
}

Fraction& Fraction::operator/=(const Fraction& v)
{
    // Moves the divisor's sign into the numerator, so that the denominator does not turn negative:
    // 1/2 divided by -1/4 gives -4/2.
    const int64_t sign = v._numerator < 0 ? -1 : 1;
    _numerator *= v._denominator * sign;
    _denominator *= v._numerator * sign;
    if (v._numerator != 1 && v._numerator != -1) {
        reduce();
    }
    return *this;
}

Fraction& Fraction::operator/=(int v)
{
    _denominator *= v;
    // Besides reducing, this rebuilds the value through the constructor, which moves a negative
    // divisor's sign to the numerator: 1/4 divided by -2 ends as -1/8.
    reduce();
    return *this;
}

int Fraction::ticks() const
{
    // Only the exact pair -1/1 is the unset mark; -2/2 is converted like any other time.
    if (_numerator == -1 && _denominator == 1) {
        return -1;
    }
    if (_denominator == 0) {
        return 0;
    }
    const int64_t n = _numerator < 0 ? -_numerator : _numerator;
    // Half the denominator is added before the truncating division, to round to the nearest tick.
    // With a division of 480, 1/7 gives (1920 + 3) / 7 = 274. Working on the magnitude makes
    // negative times round symmetrically.
    const int64_t t = (n * 4 * Canzo::division + _denominator / 2) / _denominator;
    return int(_numerator < 0 ? -t : t);
}

Fraction Fraction::fromTicks(int ticks)
{
    if (ticks == -1) {
        return Fraction(-1, 1);
    }
    return Fraction(ticks, 4 * Canzo::division).reduced();
}

QString Fraction::toString() const
{
    return QString("%1/%2").arg(_numerator).arg(_denominator);
}

// Accepts "z/n" or a plain integer (n = 1).
Fraction Fraction::fromString(const QString& str)
{
    const int i = str.indexOf('/');
    if (i == -1) {
        return Fraction(str.toInt(), 1);
    }
    // A part that is no number reads as 0, so "3/x" gives 3/0, which isValid rejects.
    return Fraction(str.leftRef(i).toInt(), str.midRef(i + 1).toInt());
}

}  // namespace Cv
