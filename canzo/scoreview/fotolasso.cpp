/*
 * Places and draws the capture frame during an edit: startEdit keeps a usable frame or resets it
 * to defaultFrame, and drawEditMode paints frame and grips together.
 */
#include "fotolasso.h"

#include <QPainter>

#include "scoreview.h"

namespace Cv {

QRectF FotoLasso::defaultFrame(const QRectF& visible)
{
    // A visible area of 1000 by 500 at the origin gives a frame of 400 by 200 at (300, 150).
    return QRectF(visible.x() + 0.3 * visible.width(), visible.y() + 0.3 * visible.height(), 0.4 * visible.width(),
                  0.4 * visible.height());
}

void FotoLasso::startEdit(EditData& ed)
{
    Element::startEdit(ed);
    auto view = dynamic_cast<ScoreView*>(ed.view);
    if (view) {
        const QRectF visible = view->toLogicalRect(QRectF(0.0, 0.0, view->width(), view->height()));
        const QRectF r = bbox();
        // A frame without area, or one wholly outside the visible part, is replaced.
        if (!(r.width() > 0.0 && r.height() > 0.0 && r.intersects(visible))) {
            setbbox(defaultFrame(visible));
        }
    }
    setVisible(false);
}

void FotoLasso::drawEditMode(QPainter* p, EditData& ed)
{
    const QPointF pos(canvasPos());
    // draw works relative to the element's own position, and the shift is undone before the base
    // class draws.
    p->translate(pos);
    draw(p);
    p->translate(-pos);
    Element::drawEditMode(p, ed);
}

}  // namespace Cv
