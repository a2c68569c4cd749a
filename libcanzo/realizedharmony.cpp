#include "realizedharmony.h"

namespace Cv {

Fraction RealizedHarmony::getActualDuration(int, int) const
{
    return Fraction(0, 1);
}

}  // namespace Cv
