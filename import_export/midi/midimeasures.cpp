#include "midimeasures.h"

namespace Cv {

void createMeasures(const ReducedFraction&, ReducedFraction&, Score*)
{
}

void createNotes(const ReducedFraction&, QList<MTrack>&)
{
}

void createTimeSignatures(Score*)
{
}

}  // namespace Cv
