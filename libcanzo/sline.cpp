/*
 * Hands score and flags to Spanner and adds nothing else.
 */
#include "sline.h"

namespace Cv {

SLine::SLine(Score* s, ElementFlags f)
    : Spanner(s, f)
{
}

}  // namespace Cv
