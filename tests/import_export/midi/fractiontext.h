#ifndef CV_TEST_FRACTIONTEXT_H
#define CV_TEST_FRACTIONTEXT_H

// Short forms for writing and comparing fractions in the MIDI tests.

#include <cstdint>

#include <QString>

#include "reducedfraction.h"

namespace CvTest {

inline Cv::ReducedFraction rf(int64_t n, int64_t d) { return Cv::ReducedFraction(n, d); }

// "n" for whole numbers, "n/d" otherwise, reduced.
inline QString fractionText(const Cv::ReducedFraction& f)
{
    const Cv::ReducedFraction r = f.reduced();
    return r.denominator() == 1 ? QString::number(r.numerator())
                                : QString("%1/%2").arg(r.numerator()).arg(r.denominator());
}

}  // namespace CvTest

#endif
