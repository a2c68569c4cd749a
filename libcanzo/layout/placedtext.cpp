#include "placedtext.h"

#include "model/element.h"

namespace Cv {

void clearEarlierTexts(Element* t, QRectF& r, const SysStaff* ss, const std::vector<PlacedText>& placed,
                       double gap, double md)
{
    const bool above = t->placeAbove();
    // a text put md from another, rounded a little into that distance, is clear of it
    const double touch = 1e-3 * t->spatium();
    for (bool moved = true; moved;) {
        moved = false;
        for (const PlacedText& o : placed) {
            if (o.staff != ss || o.above != above || r.right() + gap <= o.rect.left()
                || o.rect.right() + gap <= r.left() || r.bottom() + md <= o.rect.top() + touch
                || o.rect.bottom() + md <= r.top() + touch) {
                continue;
            }
            const double dy = above ? o.rect.top() - md - r.bottom() : o.rect.bottom() + md - r.top();
            t->move(QPointF(0.0, dy));
            r.translate(0.0, dy);
            moved = true;
        }
    }
}

}  // namespace Cv
