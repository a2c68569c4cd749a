#ifndef CV_TRANSPOSE_H
#define CV_TRANSPOSE_H

namespace Cv {

struct Interval;

// The tpc moved by the interval, with at most one sharp or flat (two when
// double accidentals are allowed). An invalid tpc stays as it is.
int transposeTpc(int tpc, const Interval&, bool useDoubleSharpsFlats);

}  // namespace Cv

#endif
