#include "vbox.h"

#include <algorithm>

#include "core/canzo.h"
#include "model/score.h"
#include "model/system.h"
#include "text/textbase.h"

namespace Cv {

namespace {

const ElementStyle boxStyle {
    { Sid::systemFrameDistance, Pid::TOP_GAP },
    { Sid::frameSystemDistance, Pid::BOTTOM_GAP },
};

}  // namespace

// A new vertical frame is 10 staff spaces high; the height's default stays 0.
VBox::VBox(Score* s)
    : Box(s)
{
    initElementStyle(&boxStyle);
    setBoxHeight(Spatium(10.0));
}

void VBox::layout()
{
    setPos(QPointF());
    const Element* p = parent();
    const double w = (p && p->type() == ElementType::SYSTEM) ? p->width() : score()->styleD(Sid::pagePrintableWidth) * DPI;
    const double h = boxHeight().val() * spatium();
    setbbox(QRectF(0.0, 0.0, w, h));
    layoutChildren();
    separateTexts();
    if (isAutoSizeEnabled()) {
        const double needed = childrenBottom() + bottomMargin() * DPMM;
        if (needed > h) {
            // children aligned to the bottom follow the new height
            setbbox(QRectF(0.0, 0.0, w, needed));
            layoutChildren();
            separateTexts();
        }
    }
}

void VBox::separateTexts()
{
    QList<const Element*> placed;
    for (Element* e : el()) {
        if (!e->isTextBase() || !e->visible() || e->bbox().isEmpty()) {
            continue;
        }
        // moved down only, below each placed text at most once: a text put
        // under one, its top rounded a little into it, does not meet it again;
        // one that would stand beside another closer than a word space (a
        // part's name against a long title) reads as one line with it
        const double touch = 1e-3 * spatium();
        const double gap = Canzo::fontMetrics(static_cast<const TextBase*>(e)->font()).horizontalAdvance(QLatin1Char(' '));
        bool moved = true;
        for (int pass = 0; moved && pass <= placed.size(); ++pass) {
            moved = false;
            const QRectF box = e->bbox().translated(e->pos());
            for (const Element* o : placed) {
                const QRectF other = o->bbox().translated(o->pos());
                if (box.intersects(other.adjusted(-gap, 0.0, gap, -touch))) {
                    e->move(QPointF(0.0, other.bottom() - box.top()));
                    moved = true;
                    break;
                }
            }
        }
        placed.append(e);
    }
}

}  // namespace Cv
