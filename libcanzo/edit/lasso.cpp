/*
 * Draws a rectangle kept as the element's bounding box and lets it be read, set and resized.
 * Properties, painting, grip points and dragging all work on bbox(), so there is no second copy of
 * the rectangle to keep in step. The grip numbers handled in editDrag follow the order of the
 * points from gripsPositions, and the two have to change together.
 */
#include "lasso.h"

#include <QPainter>

#include "core/canzo.h"
#include "core/cantoviaview.h"
#include "model/score.h"

namespace Cv {

Lasso::Lasso(Score* s)
    : Element(s)
{
    // A new lasso stays hidden until a caller makes it visible.
    setVisible(false);
}

QVariant Lasso::getProperty(Pid id) const
{
    switch (id) {
    // where the frame is shown, a drag's offset included
    case Pid::LASSO_POSITION:
        return bbox().topLeft() + offset();
    case Pid::LASSO_SIZE:
        return bbox().size();
    default:
        return Element::getProperty(id);
    }
}

bool Lasso::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::LASSO_POSITION:
        // The offset is taken off again so that reading returns what was set: with an offset of
        // (5, 0), position (20, 10) puts the corner at (15, 10).
        bbox().moveTopLeft(v.toPointF() - offset());
        break;
    case Pid::LASSO_SIZE:
        bbox().setSize(v.toSizeF());
        break;
    default:
        // A property the base class refuses returns here, before the redraw is requested.
        if (!Element::setProperty(id, v)) {
            return false;
        }
        break;
    }
    _score->setUpdateAll();
    return true;
}

// The outline is two device pixels wide at any zoom.
void Lasso::draw(QPainter* painter) const
{
    painter->setBrush(QBrush(QColor(0, 0, 50, 50), Qt::SolidPattern));
    // The painter's scale multiplies the pen width, so it is divided out first: at a scale of 4
    // the pen is 0.5 units wide.
    QPen pen(QBrush(Canzo::selectColor[0]), 2.0 / painter->worldTransform().m11());
    pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
    painter->setPen(pen);
    painter->drawRects(&bbox(), 1);
}

// Grips 0 to 3 move two edges at a corner, 4 to 7 one edge; the rectangle
// is not normalised.
void Lasso::editDrag(EditData& ed)
{
    // Starting from the view's present cursor means a grip number outside 0 to 7 changes nothing.
    // Without a view the rectangle is still resized.
    Qt::CursorShape cursorShape = ed.view ? ed.view->cursor().shape() : Qt::ArrowCursor;
    QRectF& r = bbox();
    const double dx = ed.evtDelta.x();
    const double dy = ed.evtDelta.y();
    const auto moveLeft = [&]() { r.setX(r.x() + dx); };          // keeps the right edge
    const auto moveRight = [&]() { r.setWidth(r.width() + dx); };
    const auto moveTop = [&]() { r.setY(r.y() + dy); };           // keeps the bottom edge
    const auto moveBottom = [&]() { r.setHeight(r.height() + dy); };
    switch (ed.curGrip) {
    case 0:
        cursorShape = Qt::SizeFDiagCursor;
        moveLeft();
        moveTop();
        break;
    case 1:
        cursorShape = Qt::SizeBDiagCursor;
        moveRight();
        moveTop();
        break;
    case 2:
        cursorShape = Qt::SizeFDiagCursor;
        moveRight();
        moveBottom();
        break;
    case 3:
        cursorShape = Qt::SizeBDiagCursor;
        moveLeft();
        moveBottom();
        break;
    case 4:
        cursorShape = Qt::SizeVerCursor;
        moveTop();
        break;
    case 5:
        cursorShape = Qt::SizeHorCursor;
        moveRight();
        break;
    case 6:
        cursorShape = Qt::SizeVerCursor;
        moveBottom();
        break;
    case 7:
        cursorShape = Qt::SizeHorCursor;
        moveLeft();
        break;
    default:
        break;
    }
    if (ed.view) {
        ed.view->setCursor(QCursor(cursorShape));
    }
}

QVector<QPointF> Lasso::gripsPositions() const
{
    const QRectF& r = bbox();
    const double x = r.x();
    const double y = r.y();
    const double w = r.width();
    const double h = r.height();
    // Corners run clockwise from the top left, then come the middles of the top, right, bottom and
    // left edges, so the last point is grip 7.
    return {
        QPointF(x, y), QPointF(x + w, y), QPointF(x + w, y + h), QPointF(x, y + h),
        QPointF(x + w / 2, y), QPointF(x + w, y + h / 2), QPointF(x + w / 2, y + h), QPointF(x, y + h / 2)
    };
}

}  // namespace Cv
