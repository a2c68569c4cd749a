/*
 * Evaluates an ease curve given as two cubics, X for time and Y for progress, over one parameter
 * t. timeList takes equal steps in Y, turns each into t with tFromY and reads the time from X.
 * tFromX inverts the other cubic, whose shape depends on the two ease values, and so has to handle
 * several cases.
 */
#include "easeinout.h"

#include <algorithm>
#include <cmath>

namespace Cv {

double EaseInOut::X(double t) const
{
    const double u = 1.0 - t;
    return 3.0 * _easeIn * t * u * u + 3.0 * (1.0 - _easeOut) * u * t * t + t * t * t;
}

double EaseInOut::Y(double t) const
{
    return 3.0 * t * t - 2.0 * t * t * t;
}

double EaseInOut::tFromY(double y)
{
    // Adding 4 pi selects the root within [0, 1]: y = 0 gives cos(4 pi / 3) + 0.5 = 0, and y = 1
    // gives cos(5 pi / 3) + 0.5 = 1. Outside 0 to 1, acos has no result.
    return std::cos((std::acos(1.0 - 2.0 * y) + 4.0 * M_PI) / 3.0) + 0.5;
}

// X(t) - x = 0 as a cubic a t^3 + b t^2 + c t + d, solved in closed form.
double EaseInOut::tFromX(double x) const
{
    const double eps = 1e-12;
    const double a = 3.0 * _easeIn + 3.0 * _easeOut - 2.0;
    const double b = 3.0 - 3.0 * _easeOut - 6.0 * _easeIn;
    const double c = 3.0 * _easeIn;
    const double d = -x;
    std::vector<double> roots;
    // The cubic term vanishes when the eases add up to 2/3. With both at 1/3 the square term goes
    // too and X(t) is t itself.
    if (std::abs(a) < eps) {
        if (std::abs(b) < eps) {
            if (std::abs(c) > eps) {
                roots.push_back(-d / c);
            }
        } else {
            const double disc = c * c - 4.0 * b * d;
            if (disc >= 0.0) {
                roots.push_back((-c + std::sqrt(disc)) / (2.0 * b));
                roots.push_back((-c - std::sqrt(disc)) / (2.0 * b));
            }
        }
    } else {
        // the depressed cubic u^3 + p u + q = 0 with t = u - b / 3a
        const double p = (3.0 * a * c - b * b) / (3.0 * a * a);
        const double q = (2.0 * b * b * b - 9.0 * a * b * c + 27.0 * a * a * d) / (27.0 * a * a * a);
        const double shift = -b / (3.0 * a);
        const double disc = q * q / 4.0 + p * p * p / 27.0;
        // This case has to come first, since the trigonometric form divides by p.
        if (std::abs(p) < eps) {
            roots.push_back(std::cbrt(-q) + shift);
        } else if (disc > 0.0) {
            const double s = std::sqrt(disc);
            roots.push_back(std::cbrt(-q / 2.0 + s) + std::cbrt(-q / 2.0 - s) + shift);
        } else {
            // three real roots: the trigonometric form
            const double r = 2.0 * std::sqrt(-p / 3.0);
            // Rounding can push the value slightly past 1 or -1, where acos gives no number.
            const double arg = std::clamp(3.0 * q / (2.0 * p) * std::sqrt(-3.0 / p), -1.0, 1.0);
            const double phi = std::acos(arg) / 3.0;
            for (int k = 0; k < 3; ++k) {
                roots.push_back(r * std::cos(phi - 2.0 * M_PI * k / 3.0) + shift);
            }
        }
    }
    for (double t : roots) {
        // Roots may lie outside the curve; the small margin keeps one that rounding moved just
        // past an end.
        if (t >= -1e-9 && t <= 1.0 + 1e-9) {
            return std::clamp(t, 0.0, 1.0);
        }
    }
    return std::clamp(x, 0.0, 1.0);
}

void EaseInOut::timeList(int nbNotes, int duration, std::vector<int>* times) const
{
    if (nbNotes <= 0) {
        times->push_back(0);
        return;
    }
    // With both eases at 0, X and Y are the same cubic, so time equals progress and the inversion
    // can be skipped. Four notes over 480 then give 0, 120, 240, 360, 480.
    const bool linear = _easeIn == 0.0 && _easeOut == 0.0;
    for (int i = 0; i <= nbNotes; ++i) {
        const double y = double(i) / nbNotes;
        const double x = linear ? y : X(tFromY(y));
        times->push_back(int(std::lround(x * duration)));
    }
}

}  // namespace Cv
