#ifndef CV_TEST_TEXTDIFFRUN_H
#define CV_TEST_TEXTDIFFRUN_H

#include "diff/textdiff.h"

namespace CvTest {

// A run of the type over lines [s0, e0] of the first text and [s1, e1] of
// the second, with their texts.
inline Cv::TextDiff textDiffRun(Cv::DiffType t, int s0, int e0, int s1, int e1, const QString& t0 = QString(),
                                const QString& t1 = QString())
{
    Cv::TextDiff d;
    d.type = t;
    d.start[0] = s0;
    d.end[0] = e0;
    d.start[1] = s1;
    d.end[1] = e1;
    d.text[0] = t0;
    d.text[1] = t1;
    return d;
}

}  // namespace CvTest

#endif
