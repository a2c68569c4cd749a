#ifndef CV_MXMLOCTAVESHIFTDESC_H
#define CV_MXMLOCTAVESHIFTDESC_H

#include "core/fraction.h"

namespace Cv {

// One octave-shift start or stop of a MusicXML direction.
struct MxmlOctaveShiftDesc {
    enum class Type : char { UP, DOWN, STOP, NONE };
    Type tp = Type::NONE;
    short size = 0;
    Fraction time;
    short num = -1;
};

}  // namespace Cv

#endif
