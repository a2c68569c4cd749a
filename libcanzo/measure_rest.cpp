#include "measure.h"

namespace Cv {

// A stand-in until the measure commands exist: nothing is inserted.
RepeatMeasure* Measure::cmdInsertRepeatMeasure(int)
{
    return nullptr;
}

}  // namespace Cv
