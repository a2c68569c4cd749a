// Multi-measure rests: runs of empty measures shown as one measure.

#include "measure.h"
#include "score.h"

namespace Cv {

void Score::createMMRest(Measure*, Measure*, const Fraction&)
{
}

}  // namespace Cv
