#ifndef CV_DIFF_MEASUREINFO_H
#define CV_DIFF_MEASUREINFO_H

namespace Cv {

class Measure;

// One staff of a pair of measures to compare again.
struct MeasureInfo {
    const Measure* m1 = nullptr;
    const Measure* m2 = nullptr;
    int staff = 0;

    bool operator==(const MeasureInfo& o) const { return m1 == o.m1 && m2 == o.m2 && staff == o.staff; }
    bool operator!=(const MeasureInfo& o) const { return !(*this == o); }
};

} // namespace Cv

#endif
