#ifndef CV_CLEFTYPELIST_H
#define CV_CLEFTYPELIST_H

#include "clef.h"

namespace Cv {

// The clef of a staff as shown in concert pitch and as shown transposed.
struct ClefTypeList {
    ClefType concertClef = ClefType::G;
    ClefType transposingClef = ClefType::G;

    ClefTypeList() = default;
    explicit ClefTypeList(ClefType t) : concertClef(t), transposingClef(t) {}
    ClefTypeList(ClefType concert, ClefType transposing) : concertClef(concert), transposingClef(transposing) {}

    bool operator==(const ClefTypeList& t) const
    {
        return concertClef == t.concertClef && transposingClef == t.transposingClef;
    }
    bool operator!=(const ClefTypeList& t) const { return !(*this == t); }
};

}  // namespace Cv

#endif
