#ifndef CV_MIDINOTE_H
#define CV_MIDINOTE_H

#include "tupletdata.h"

namespace Cv {

class Tie;

// One sounding note of an import track.
struct MidiNote
{
    int pitch = 0;
    int velo = 0;
    ReducedFraction offTime;
    Tie* tie = nullptr;
    bool staccato = false;
    bool isInTuplet = false;
    // Into the owning track's tuplets; valid while isInTuplet.
    MidiTuplet::TupletMap::iterator tuplet;
    // The grid step offTime was quantized with; -1 before.
    ReducedFraction offTimeQuant { -1, 1 };
    ReducedFraction origOnTime;
};

}  // namespace Cv

#endif
