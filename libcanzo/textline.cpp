#include "textline.h"

namespace Cv {

TextLine::TextLine(Score* s, bool system)
    : TextLineBase(s)
{
    setSystemFlag(system);
}

// Stand-in: text lines have no styled properties yet.
void TextLine::initStyle()
{
}

}  // namespace Cv
