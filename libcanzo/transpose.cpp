#include "transpose.h"

#include "interval.h"
#include "key.h"
#include "pitchspelling.h"

namespace Cv {

namespace {

const int tpcLowestDoubleSharp = 27;  // F double sharp
const int tpcHighestDoubleFlat = 5;   // B double flat

// tpc brought into the valid range by octaves; without double accidentals
// a double sharp or flat is respelled.
int foldTransposedTpc(int tpc, bool useDoubleSharpsFlats)
{
    while (tpc > TPC_MAX) {
        tpc -= 12;
    }
    while (tpc < TPC_MIN) {
        tpc += 12;
    }
    if (!useDoubleSharpsFlats) {
        if (tpc >= tpcLowestDoubleSharp) {
            tpc -= 12;
        } else if (tpc <= tpcHighestDoubleFlat) {
            tpc += 12;
        }
    }
    return tpc;
}

}  // namespace

int transposeTpc(int tpc, const Interval& interval, bool useDoubleSharpsFlats)
{
    if (tpc == TPC_INVALID || interval.isZero()) {
        return tpc;
    }
    const int maxAlter = useDoubleSharpsFlats ? 2 : 1;
    const int pitch = tpc2pitch(tpc) + interval.chromatic;
    int step = tpc2step(tpc) + interval.diatonic;
    int alter = 0;
    for (int i = 0; i < 10; ++i) {
        step = ((step % 7) + 7) % 7;
        alter = pitch - tpc2pitch(step2tpc(step, AccidentalVal::NATURAL));
        alter = ((alter % 12) + 12) % 12;
        if (alter > 6) {
            alter -= 12;
        }
        if (alter > maxAlter) {
            ++step;
        } else if (alter < -maxAlter) {
            --step;
        } else {
            break;
        }
    }
    step = ((step % 7) + 7) % 7;
    return step2tpc(step, AccidentalVal(qBound(-3, alter, 3)));
}

void transposeInterval(int pitch, int tpc, int* rpitch, int* rtpc, const Interval& interval,
                       bool useDoubleSharpsFlats)
{
    *rpitch = pitch + interval.chromatic;
    *rtpc = transposeTpc(tpc, interval, useDoubleSharpsFlats);
}

int transposeTpcDiatonicByKey(int tpc, int steps, Key key, bool keepAlteredDegrees, bool useDoubleSharpsFlats)
{
    if (tpc == TPC_INVALID) {
        return tpc;
    }
    int alter = 0;
    const int step = tpc2stepByKey(tpc, key, &alter);
    int result = step2tpcByKey(step + steps, key);
    if (keepAlteredDegrees) {
        result += alter * 7;
    }
    return foldTransposedTpc(result, useDoubleSharpsFlats);
}

}  // namespace Cv
