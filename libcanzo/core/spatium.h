#ifndef CV_SPATIUM_H
#define CV_SPATIUM_H

#include <QMetaType>

namespace Cv {

// A length in staff spaces (the distance between two staff lines).
class Spatium
{
public:
    constexpr Spatium() = default;
    explicit constexpr Spatium(double v) : _val(v) {}

    constexpr double val() const { return _val; }
    static double toDouble(const Spatium& v) { return v._val; }

    bool operator>(const Spatium& a) const { return _val > a._val; }
    bool operator<(const Spatium& a) const { return _val < a._val; }
    // Exact comparison without tolerance: Spatium(0.1) + Spatium(0.2) does not equal Spatium(0.3).
    bool operator==(const Spatium& a) const { return _val == a._val; }
    bool operator!=(const Spatium& a) const { return _val != a._val; }
    bool isZero() const { return _val == 0.0; }

    Spatium& operator+=(const Spatium& a) { _val += a._val; return *this; }
    Spatium& operator-=(const Spatium& a) { _val -= a._val; return *this; }
    Spatium& operator/=(double d) { _val /= d; return *this; }
    Spatium& operator*=(double d) { _val *= d; return *this; }
    Spatium operator-() const { return Spatium(-_val); }

private:
    double _val = 0.0;
};

inline Spatium operator+(const Spatium& a, const Spatium& b) { return Spatium(a.val() + b.val()); }
inline Spatium operator-(const Spatium& a, const Spatium& b) { return Spatium(a.val() - b.val()); }
inline Spatium operator*(const Spatium& a, double b) { return Spatium(a.val() * b); }
inline Spatium operator*(double a, const Spatium& b) { return Spatium(a * b.val()); }
inline Spatium operator/(const Spatium& a, double b) { return Spatium(a.val() / b); }
// The unit cancels: Spatium(3) / Spatium(2) is the plain number 1.5.
inline double operator/(const Spatium& a, const Spatium& b) { return a.val() / b.val(); }

}  // namespace Cv

// Needed to store a Spatium in a QVariant.
Q_DECLARE_METATYPE(Cv::Spatium)

#endif
