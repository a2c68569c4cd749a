#ifndef CV_BEAM_H
#define CV_BEAM_H

#include <QMetaType>

namespace Cv {

// A beam joining chords and rests. For now only its mode enumeration:
// how a chord or rest asks to be beamed with its neighbours.
class Beam
{
    Q_GADGET

public:
    enum class Mode : signed char {
        INVALID = -1,
        AUTO = 0,
        BEGIN = 1,
        MID = 2,
        END = 3,
        NONE = 4,
        BEGIN32 = 5,
        BEGIN64 = 6,
    };
    Q_ENUM(Mode)
};

}  // namespace Cv

#endif
