// Stand-ins for the score commands that measure drops call; the undo
// commands complete them.

#include "score.h"

#include "timesig.h"

namespace Cv {

void Score::undoChangeClef(Staff*, Element*, ClefType, bool)
{
}

void Score::cmdAddTimeSig(Measure*, int, TimeSig* ts, bool)
{
    delete ts;
}

void Score::undoAddBracket(Staff*, int, BracketType, int)
{
}

}  // namespace Cv
