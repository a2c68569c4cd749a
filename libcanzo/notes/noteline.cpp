/*
 * Builds each segment of a line between notes as an ordinary text line segment on the line's own
 * track.
 */
#include "noteline.h"

#include "spanners/textline.h"

namespace Cv {

NoteLine::NoteLine(Score* s)
    : TextLineBase(s)
{
}

LineSegment* NoteLine::createLineSegment()
{
    TextLineSegment* ts = new TextLineSegment(this, score());
    ts->setTrack(track());
    return ts;
}

}  // namespace Cv
