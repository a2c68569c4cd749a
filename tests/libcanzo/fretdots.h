#ifndef CV_TEST_FRETDOTS_H
#define CV_TEST_FRETDOTS_H

// The dots of a fretboard diagram's string, for the diagram tests.

#include <vector>

#include "marks/fretdiagram.h"

namespace CvTest {

using Frets = std::vector<int>;

// The frets of a string's existing dots, in list order.
inline Frets dotFrets(const Cv::FretDiagram& fd, int string)
{
    Frets f;
    for (const Cv::FretItem::Dot& d : fd.dot(string)) {
        if (d.exists()) {
            f.push_back(d.fret);
        }
    }
    return f;
}

}  // namespace CvTest

#endif
