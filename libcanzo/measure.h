#ifndef CV_MEASURE_H
#define CV_MEASURE_H

#include "fraction.h"

namespace Cv {

// One bar of the score. So far only its lengths and the irregular mark.
class Measure
{
public:
    // Actual length.
    Fraction ticks() const { return _ticks; }
    void setTicks(const Fraction& f) { _ticks = f; }
    // Nominal time signature.
    Fraction timesig() const { return _timesig; }
    void setTimesig(const Fraction& f) { _timesig = f; }
    bool irregular() const { return _irregular; }
    void setIrregular(bool v) { _irregular = v; }

    // A pickup: irregular and shorter than its time signature.
    bool isAnacrusis() const { return _irregular && _ticks < _timesig; }

private:
    Fraction _ticks { 4, 4 };
    Fraction _timesig { 4, 4 };
    bool _irregular = false;
};

}  // namespace Cv

#endif
