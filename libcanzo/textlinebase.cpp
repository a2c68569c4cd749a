/*
 * Passes score and flags on to SLine and adds nothing.
 */
#include "textlinebase.h"

namespace Cv {

TextLineBase::TextLineBase(Score* s, ElementFlags f)
    : SLine(s, f)
{
}

}  // namespace Cv
