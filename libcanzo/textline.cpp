#include "textline.h"

namespace Cv {

TextLine::TextLine(Score* s, bool system)
    : TextLineBase(s)
{
    setSystemFlag(system);
}

}  // namespace Cv
