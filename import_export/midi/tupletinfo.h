#ifndef CV_TUPLETINFO_H
#define CV_TUPLETINFO_H

#include <map>

#include "midichord.h"

namespace Cv {
namespace MidiTuplet {

// A candidate tuplet of the bar being analysed.
struct TupletInfo
{
    // Numbers the candidates of a bar in the order they were found.
    int id = 0;
    ReducedFraction onTime { -1, 1 };
    ReducedFraction len { -1, 1 };
    int tupletNumber = -1;
    // The held chords by their on time as played, at most one per on time.
    std::map<ReducedFraction, ChordMap::iterator> chords;
    ReducedFraction tupletSumError { 0, 1 };
    ReducedFraction regularSumError { 0, 1 };
    ReducedFraction sumLengthOfRests { 0, 1 };
    // The grid point of the earliest held chord; 0 when the tuplet begins with a chord.
    int firstChordIndex = -1;
    // A held chord's on time and the index of its one short note.
    std::map<ReducedFraction, int> staccatoChords;
};

}  // namespace MidiTuplet
}  // namespace Cv

#endif
