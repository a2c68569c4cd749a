/*
 * Keeps a volta's endings in ascending order, which lets the first and last pass be read from the
 * two ends of the list, and makes the volta's segments.
 */
#include "volta.h"

#include <algorithm>

namespace Cv {

Volta::Volta(Score* s)
    : TextLineBase(s, ElementFlag::SYSTEM)
{
    setPlacement(Placement::ABOVE);
    setAnchor(Anchor::MEASURE);
}

void Volta::setEndings(const std::vector<int>& l)
{
    _endings = l;
    std::sort(_endings.begin(), _endings.end());
}

bool Volta::hasEnding(int pass) const
{
    return std::find(_endings.begin(), _endings.end(), pass) != _endings.end();
}

LineSegment* Volta::createLineSegment()
{
    VoltaSegment* vs = new VoltaSegment(this, score());
    vs->setTrack(track());
    return vs;
}

}  // namespace Cv
