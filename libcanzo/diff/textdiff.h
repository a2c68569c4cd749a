#ifndef CV_DIFF_TEXTDIFF_H
#define CV_DIFF_TEXTDIFF_H

#include <QString>

#include "diff/difftype.h"

namespace Cv {

// One run of equal, inserted or deleted lines of two texts. Index 0 is the
// first text, 1 the second; lines count from 1 and every line of `text`
// ends with a newline. On a side without lines, `start` is the number of the
// line that follows the run's place there and `end` is `start` - 1.
struct TextDiff {
    DiffType type = EQUAL;
    QString text[2];
    int start[2] = { 0, 0 };
    int end[2] = { 0, 0 };

    bool merge(const TextDiff& other);
    QString toString(DiffType asType, bool prefixLines = false) const;
};

} // namespace Cv

#endif
