#include "pedal.h"

namespace Cv {

Pedal::Pedal(Score* s)
    : TextLineBase(s)
{
}

}  // namespace Cv
