#ifndef CV_DIFF_DIFFTYPE_H
#define CV_DIFF_DIFFTYPE_H

namespace Cv {

// Kind of a run of lines in the comparison of two score texts.
enum DiffType : int {
    EQUAL   = 0,  // in both texts
    INSERT  = 1,  // only in the second text
    DELETE  = 2,  // only in the first text
    REPLACE = 3   // a DELETE and an INSERT of one place, joined by TextDiff::merge
};

} // namespace Cv

#endif
