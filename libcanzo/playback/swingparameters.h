#ifndef CV_SWINGPARAMETERS_H
#define CV_SWINGPARAMETERS_H

namespace Cv {

// How a pair of notes swings: the unit in ticks (240 eighths, 120
// sixteenths, 0 none) and the share of the pair's length, in per cent, that
// the first note takes (50 is straight).
struct SwingParameters {
    int swingUnit = 0;
    int swingRatio = 60;
};

}  // namespace Cv

#endif
