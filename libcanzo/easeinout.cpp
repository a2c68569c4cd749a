/*
 * Spreads times over a duration along a cubic Bézier curve: timeList takes equal steps in y, finds
 * t with tFromY and reads the time from X.
 */
#include "easeinout.h"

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
    // Inverts Y for y from 0 to 1, the range acos accepts here; y = 0.5 gives cos(1.5π) + 0.5 =
    // 0.5.
    return std::cos((std::acos(1.0 - 2.0 * y) + 4.0 * M_PI) / 3.0) + 0.5;
}

void EaseInOut::timeList(int nbNotes, int duration, std::vector<int>* times) const
{
    if (nbNotes <= 0) {
        times->push_back(0);
        return;
    }
    const bool linear = _easeIn == 0.0 && _easeOut == 0.0;
    for (int i = 0; i <= nbNotes; ++i) {
        const double y = double(i) / nbNotes;
        const double x = linear ? y : X(tFromY(y));
        times->push_back(int(std::lround(x * duration)));
    }
}

}  // namespace Cv
