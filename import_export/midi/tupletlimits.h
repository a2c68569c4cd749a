#ifndef CV_TUPLETLIMITS_H
#define CV_TUPLETLIMITS_H

#include "reducedfraction.h"

namespace Cv {
namespace MidiTuplet {

// What a tuplet of one tuplet number needs and how it is written.
struct TupletLimits
{
    // Tuplet number over the plain notes in the same time.
    ReducedFraction ratio;
    int minChordCount = 0;
    int minChordCountExtraVoice = 0;
    int minChordCountStaccato = 0;
    int minChordCountHuman = 0;
};

}  // namespace MidiTuplet
}  // namespace Cv

#endif
