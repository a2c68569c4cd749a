#ifndef CV_TUPLETERRORRESULT_H
#define CV_TUPLETERRORRESULT_H

#include <cstddef>

#include "reducedfraction.h"

namespace Cv {
namespace MidiTuplet {

// The quality of a set of tuplets; unset while tupletCount is 0.
struct TupletErrorResult
{
    double averageError = 0.0;
    double chordShare = 0.0;
    ReducedFraction sumLengthOfRests { 0, 1 };
    size_t voiceCount = 0;
    size_t tupletCount = 0;

    // Whether this set is better: the relative differences of error, chord share
    // and rests balance each other; on an exact balance fewer voices, then fewer
    // tuplets win.
    bool operator<(const TupletErrorResult& other) const;
};

}  // namespace MidiTuplet
}  // namespace Cv

#endif
