#ifndef CV_MIDIMEASURES_H
#define CV_MIDIMEASURES_H

#include <QList>

#include "mtrack.h"

namespace Cv {

class Score;

// Measures from the first to the last chord; lastTick becomes the end of the last one.
void createMeasures(const ReducedFraction& firstTick, ReducedFraction& lastTick, Score* score);
// Chords, rests, ties and tuplets of the tracks into their staves.
void createNotes(const ReducedFraction& lastTick, QList<MTrack>& tracks);
void createTimeSignatures(Score* score);

}  // namespace Cv

#endif
