#ifndef CV_EASEINOUT_H
#define CV_EASEINOUT_H

#include <vector>

namespace Cv {

// An ease curve from (0, 0) to (1, 1): a cubic Bezier curve with the
// control points (easeIn, 0) and (1 - easeOut, 1), both fractions of 1.
class EaseInOut
{
public:
    EaseInOut(double easeIn = 0.0, double easeOut = 0.0) : _easeIn(easeIn), _easeOut(easeOut) {}

    double X(double t) const;
    double Y(double t) const;
    // The curve parameter t with Y(t) = y.
    static double tFromY(double y);
    // The curve parameter t in [0, 1] with X(t) = x.
    double tFromX(double x) const;
    // Appends n + 1 onsets from 0 to duration, spread along the curve.
    void timeList(int nbNotes, int duration, std::vector<int>* times) const;

private:
    double _easeIn;
    double _easeOut;
};

}  // namespace Cv

#endif
