/*
 * Treats an outline as a list of rectangles and measures how close two outlines, or an outline and
 * a point, come to each other. The distance methods keep the largest or smallest gap found and
 * return lowestDistance or highestDistance when nothing takes part. Rectangles from
 * addHorizontalSpacing have no height and serve the horizontal distance, so left() and
 * minVerticalDistance() pass over them. Removal compares coordinates, so a rectangle is found only
 * at the place where it now lies.
 */
#include "shape.h"

#include <QPainter>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace Cv {

namespace {

// Equal within a relative tolerance of 1e-12.
bool nearlyEqual(double a, double b)
{
    // Zero equals only zero, as the smaller magnitude is then 0: 0 against 1e-20 fails, while 100
    // against 100 + 1e-11 passes with 10 <= 100.
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

bool sameRect(const QRectF& a, const QRectF& b)
{
    return nearlyEqual(a.x(), b.x()) && nearlyEqual(a.y(), b.y())
           && nearlyEqual(a.width(), b.width()) && nearlyEqual(a.height(), b.height());
}

}  // namespace

void Shape::translate(const QPointF& p)
{
    for (ShapeElement& r : _elements) {
        r.translate(p);
    }
}

void Shape::translateX(double dx)
{
    for (ShapeElement& r : _elements) {
        // setLeft keeps the right edge in place, so right() still gives the old value: moving 2 to
        // 5 by 3 sets the left edge to 5, then the right one to 8.
        r.setLeft(r.left() + dx);
        r.setRight(r.right() + dx);
    }
}

void Shape::translateY(double dy)
{
    for (ShapeElement& r : _elements) {
        r.setTop(r.top() + dy);
        r.setBottom(r.bottom() + dy);
    }
}

Shape Shape::translated(const QPointF& p) const
{
    Shape s(*this);
    s.translate(p);
    return s;
}

void Shape::addHorizontalSpacing(HorizontalSpacingType type, double leftEdge, double rightEdge)
{
    // A rectangle of zero width would count against each rectangle of the other shape in
    // minHorizontalDistance, so an empty range is widened a little. The type sets the height of
    // the line, which lets spacings of the same type meet there.
    if (leftEdge == rightEdge) {
        rightEdge += spacingEpsilon;
    }
    add(QRectF(leftEdge, type * spacingEpsilon, rightEdge - leftEdge, 0.0));
}

double Shape::minHorizontalDistance(const Shape& a) const
{
    // The result is how far a must move right to clear this shape: a right edge at 10 against a
    // left edge at 4 gives 6. Edges that merely touch in height do not overlap.
    double dist = lowestDistance;
    for (const QRectF& r2 : a._elements) {
        const double by1 = r2.top();
        const double by2 = r2.bottom();
        for (const QRectF& r1 : _elements) {
            const double ay1 = r1.top();
            const double ay2 = r1.bottom();
            const bool overlap = ay1 != ay2 && by1 != by2 && ay2 > by1 && by2 > ay1;
            const bool sameLine = r1.height() == 0.0 && r2.height() == 0.0 && ay1 == by1;
            if (overlap || sameLine || r1.width() == 0.0 || r2.width() == 0.0) {
                dist = std::max(dist, r1.right() - r2.left());
            }
        }
    }
    return dist;
}

double Shape::minVerticalDistance(const Shape& a) const
{
    double dist = lowestDistance;
    for (const QRectF& r2 : a._elements) {
        if (r2.height() <= 0.0) {
            continue;
        }
        const double bx1 = r2.left();
        const double bx2 = r2.right();
        for (const QRectF& r1 : _elements) {
            if (r1.height() <= 0.0) {
                continue;
            }
            const double ax1 = r1.left();
            const double ax2 = r1.right();
            if (ax1 != ax2 && bx1 != bx2 && ax2 > bx1 && bx2 > ax1) {
                dist = std::max(dist, r1.bottom() - r2.top());
            }
        }
    }
    return dist;
}

double Shape::left() const
{
    // Starting from 0 and turning the sign gives the reach left of the origin: an x of -3 yields
    // 3, and a shape wholly to the right yields 0.
    double m = 0.0;
    for (const QRectF& r : _elements) {
        if (r.height() != 0.0) {
            m = std::min(m, r.x());
        }
    }
    return -m;
}

double Shape::right() const
{
    double m = 0.0;
    for (const QRectF& r : _elements) {
        m = std::max(m, r.right());
    }
    return m;
}

double Shape::top() const
{
    double m = highestDistance;
    for (const QRectF& r : _elements) {
        m = std::min(m, r.top());
    }
    return m;
}

double Shape::bottom() const
{
    double m = lowestDistance;
    for (const QRectF& r : _elements) {
        m = std::max(m, r.bottom());
    }
    return m;
}

double Shape::topDistance(const QPointF& p) const
{
    double dist = highestDistance;
    for (const QRectF& r : _elements) {
        // The left edge belongs to the rectangle and the right one does not, so a point on the
        // seam of two neighbours meets just one.
        if (p.x() >= r.left() && p.x() < r.right()) {
            dist = std::min(dist, r.top() - p.y());
        }
    }
    return dist;
}

double Shape::bottomDistance(const QPointF& p) const
{
    double dist = highestDistance;
    for (const QRectF& r : _elements) {
        if (p.x() >= r.left() && p.x() < r.right()) {
            dist = std::min(dist, p.y() - r.bottom());
        }
    }
    return dist;
}

void Shape::remove(const QRectF& r)
{
    for (auto i = _elements.begin(); i != _elements.end(); ++i) {
        if (sameRect(*i, r)) {
            // Only the first match goes. Erasing invalidates the iterator, so the search must end
            // here.
            _elements.erase(i);
            return;
        }
    }
    // A caller's slip; the shape stays as it is.
    qWarning("Shape::remove: QRectF not found in Shape");
}

void Shape::remove(const Shape& s)
{
    // s must be another shape, because erasing from the list being walked would break the loop.
    for (const QRectF& r : s._elements) {
        remove(r);
    }
}

bool Shape::contains(const QPointF& p) const
{
    return std::any_of(_elements.begin(), _elements.end(), [&p](const QRectF& r) { return r.contains(p); });
}

bool Shape::intersects(const QRectF& rr) const
{
    // QRectF finds no intersection for a rectangle without width or height, nor for edges that
    // merely touch.
    return std::any_of(_elements.begin(), _elements.end(), [&rr](const QRectF& r) { return r.intersects(rr); });
}

bool Shape::intersects(const Shape& s) const
{
    return std::any_of(s._elements.begin(), s._elements.end(), [this](const QRectF& r) { return intersects(r); });
}

void Shape::paint(QPainter& painter) const
{
    for (const QRectF& r : _elements) {
        painter.drawRects(&r, 1);
    }
}

Shape Shape::lineStrips(const QLineF& line, double halfWidth, double step)
{
    Shape sh;
    sh._elements.reserve(size_t(lineStripCount(line.x2() - line.x1(), step)));
    forEachLineStrip(line, halfWidth, step, [&sh](const QRectF& r) { sh.add(r); });
    return sh;
}

}  // namespace Cv
