#ifndef CV_TRANSPOSE_H
#define CV_TRANSPOSE_H

namespace Cv {

struct Interval;
enum class Key : int;

// How a selection is transposed: to a key, by an interval of the interval
// table, or by scale steps.
enum class TransposeMode : char {
    TO_KEY, BY_INTERVAL, DIATONICALLY
};

enum class TransposeDirection : char {
    UP, DOWN, CLOSEST
};

// The tpc moved by the interval, with at most one sharp or flat (two when
// double accidentals are allowed). An invalid tpc stays as it is.
int transposeTpc(int tpc, const Interval&, bool useDoubleSharpsFlats);
// A spelled pitch moved by the interval.
void transposeInterval(int pitch, int tpc, int* rpitch, int* rtpc, const Interval& interval,
                       bool useDoubleSharpsFlats);
// The tpc moved by steps along the scale of key; keepAlteredDegrees keeps
// the note's sharp or flat against the key.
int transposeTpcDiatonicByKey(int tpc, int steps, Key key, bool keepAlteredDegrees, bool useDoubleSharpsFlats);

}  // namespace Cv

#endif
