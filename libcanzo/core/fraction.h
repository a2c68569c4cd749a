/*
 * Provides the rational time value, stored as a numerator and denominator of 64 bits so that cross
 * products of int-sized parts fit. The constructor keeps the sign in the numerator, and the
 * comparisons depend on that. The binary operators copy the left operand and apply the compound
 * form to it, so their rules on reducing are those of the compound operators. A zero denominator
 * can be held and is reported by isValid.
 */
#ifndef CV_FRACTION_H
#define CV_FRACTION_H

#include <cstdint>
#include <QMetaType>
#include <QString>

namespace Cv {

// An exact rational count of whole notes. Values are not kept reduced:
// sums stay unreduced (1/4 + 1/4 is 2/4), comparisons are by value.
// -1/1 marks a time that is not set.
class Fraction
{
public:
    constexpr Fraction() = default;
    // A negative denominator is turned positive by negating both parts: (1, -4) is stored as -1/4.
    // Widening before the negation lets even the smallest int be negated.
    constexpr Fraction(int z, int n)
        : _numerator(n < 0 ? -int64_t(z) : int64_t(z)), _denominator(n < 0 ? -int64_t(n) : int64_t(n)) {}

    // The value is narrowed to int; numerator64 gives it whole.
    int numerator() const { return int(_numerator); }
    int denominator() const { return int(_denominator); }
    int64_t numerator64() const { return _numerator; }
    int64_t denominator64() const { return _denominator; }
    void setNumerator(int v) { _numerator = v; }
    // The value is stored as given, without the sign handling of set, so v must not be negative or
    // the ordering operators go wrong.
    void setDenominator(int v) { _denominator = v; }
    void set(int z, int n) { *this = Fraction(z, n); }

    // Looks at the numerator alone, so 0/0 counts as zero as well.
    bool isZero() const { return _numerator == 0; }
    bool isNotZero() const { return _numerator != 0; }
    bool isValid() const { return _denominator != 0; }
    bool negative() const { return _numerator < 0; }

    Fraction reduced() const;
    // Goes through the int constructor, so the reduced parts have to fit an int.
    void reduce() { *this = reduced(); }
    Fraction absValue() const { return _numerator < 0 ? Fraction(-numerator(), denominator()) : *this; }
    // The constructor puts the sign right: -3/4 becomes 4/-3 and is stored as -4/3. The inverse of
    // zero is 1/0, which is not valid.
    Fraction inverse() const { return Fraction(denominator(), numerator()); }

    // equal denominators (ticks of one bar) add in place
    Fraction& operator+=(const Fraction& v)
    {
        if (_denominator == v._denominator) {
            _numerator += v._numerator;
            return *this;
        }
        return addOther(v);
    }
    Fraction& operator-=(const Fraction&);
    Fraction& operator*=(const Fraction&);
    Fraction& operator*=(int);
    Fraction& operator/=(const Fraction&);
    Fraction& operator/=(int);

    Fraction operator+(const Fraction& v) const { Fraction f(*this); return f += v; }
    Fraction operator-(const Fraction& v) const { Fraction f(*this); return f -= v; }
    Fraction operator-() const { Fraction f(*this); f._numerator = -f._numerator; return f; }
    Fraction operator*(const Fraction& v) const { Fraction f(*this); return f *= v; }
    Fraction operator*(int v) const { Fraction f(*this); return f *= v; }
    Fraction operator/(const Fraction& v) const { Fraction f(*this); return f /= v; }
    Fraction operator/(int v) const { Fraction f(*this); return f /= v; }

    // Cross products compare without reducing: 1/4 equals 2/8 because 1 * 8 = 2 * 4. By the same
    // rule 0/0 equals every value, so test isValid first where it can occur.
    bool operator==(const Fraction& v) const { return _numerator * v._denominator == v._numerator * _denominator; }
    bool operator!=(const Fraction& v) const { return !(*this == v); }
    // Same numerator and denominator: 3/4 is not 6/8.
    bool identical(const Fraction& v) const { return _numerator == v._numerator && _denominator == v._denominator; }
    // Multiplying across keeps the order only with positive denominators: 3/4 < 7/8 because 24 <
    // 28.
    bool operator<(const Fraction& v) const { return _numerator * v._denominator < v._numerator * _denominator; }
    bool operator<=(const Fraction& v) const { return _numerator * v._denominator <= v._numerator * _denominator; }
    bool operator>(const Fraction& v) const { return _numerator * v._denominator > v._numerator * _denominator; }
    bool operator>=(const Fraction& v) const { return _numerator * v._denominator >= v._numerator * _denominator; }

    // Integer ticks at Canzo::division per quarter note, rounded half away from zero.
    int ticks() const;
    static Fraction fromTicks(int ticks);

    QString toString() const;
    QString print() const { return toString(); }
    static Fraction fromString(const QString&);

private:
    // The slower path of operator+=, taken when the denominators differ.
    Fraction& addOther(const Fraction& v);

    // The default value is 0/1, a valid zero and not the unset mark.
    int64_t _numerator = 0;
    int64_t _denominator = 1;
};

}  // namespace Cv

// Lets a QVariant carry a fraction, as the property conversions need.
Q_DECLARE_METATYPE(Cv::Fraction)

#endif
