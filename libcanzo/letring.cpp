#include "letring.h"

namespace Cv {

LetRing::LetRing(Score* s)
    : TextLineBase(s)
{
}

}  // namespace Cv
