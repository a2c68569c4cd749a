#include "textline.h"

namespace Cv {

TextLine::TextLine(Score* s, bool system)
    : TextLineBase(s)
{
    setSystemFlag(system);
}

LineSegment* TextLine::createLineSegment()
{
    TextLineSegment* ts = new TextLineSegment(this, score());
    ts->setTrack(track());
    return ts;
}

// Stand-in: text lines have no styled properties yet.
void TextLine::initStyle()
{
}

}  // namespace Cv
