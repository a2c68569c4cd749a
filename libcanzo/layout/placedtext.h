#ifndef CV_PLACEDTEXT_H
#define CV_PLACEDTEXT_H

#include <vector>

#include <QRectF>

namespace Cv {

class Element;
class SysStaff;

// A text placed on a staff of a system, a row of others beside it: where it
// prints, in system coordinates.
struct PlacedText {
    const SysStaff* staff;
    bool above;
    QRectF rect;
};

// The text t (at r) moved on, away from its staff, until it clears by md
// each text placed before it on the same side of that staff that stands
// beside it closer than gap: of two that would read as one the later goes
// into the next row, and a text with no such neighbour stays.
void clearEarlierTexts(Element* t, QRectF& r, const SysStaff* ss, const std::vector<PlacedText>& placed,
                       double gap, double md);

}  // namespace Cv

#endif
