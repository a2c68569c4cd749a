#include "transpose.h"

#include "interval.h"
#include "pitchspelling.h"

namespace Cv {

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

}  // namespace Cv
