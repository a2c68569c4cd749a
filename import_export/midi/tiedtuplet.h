#ifndef CV_TIEDTUPLET_H
#define CV_TIEDTUPLET_H

#include <utility>
#include <vector>

#include "midichord.h"

namespace Cv {
namespace MidiTuplet {

// A tuplet of the bar whose first chord continues notes of an earlier chord.
struct TiedTuplet
{
    int tupletId = 0;
    // -1 while not known.
    int voice = -1;
    std::pair<const ReducedFraction, MidiChord>* chord = nullptr;
    std::vector<int> tiedNoteIndexes;
};

}  // namespace MidiTuplet
}  // namespace Cv

#endif
