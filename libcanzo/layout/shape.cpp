#include "shape.h"

#include <QPainter>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

namespace Cv {

namespace {

// Equal within a relative tolerance of 1e-12.
bool nearlyEqual(double a, double b)
{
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

void Shape::addPolyline(const QPolygonF& line, double margin)
{
    for (int i = 1; i < line.size(); ++i) {
        add(QRectF(line[i - 1], line[i]).normalized().adjusted(-margin, -margin, margin, margin));
    }
    if (line.size() == 1) {
        add(QRectF(line.front(), line.front()).adjusted(-margin, -margin, margin, margin));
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
    if (leftEdge == rightEdge) {
        rightEdge += spacingEpsilon;
    }
    add(QRectF(leftEdge, type * spacingEpsilon, rightEdge - leftEdge, 0.0));
}

// A pair collides horizontally when their vertical extents overlap
// (strictly), when both have zero height on one line, or when one has zero
// width, which collides with everything.
double Shape::minHorizontalDistance(const Shape& a) const
{
    // a chord of a hundred notes has hundreds of rectangles, and every pair
    // of them would be tried
    if (_elements.size() * a._elements.size() > sweepPairs) {
        return sweptHorizontalDistance(a);
    }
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

// The same distance without trying every pair: for each rectangle r2 of a,
// the rightmost right edge among the rectangles of this shape colliding with
// it, found from those of zero width, from those on its line, and from those
// whose vertical extent overlaps its own by a sweep over the rectangles in
// order of their tops, with a tree of the largest right edges by bottom.
double Shape::sweptHorizontalDistance(const Shape& a) const
{
    constexpr double none = -std::numeric_limits<double>::infinity();
    // the largest right edge of all rectangles and of those of zero width
    double allRight = none;
    double zeroWidthRight = none;
    // zero-height rectangles by their line, and rectangles of a vertical
    // extent (top and bottom differ) with their right edges
    std::vector<std::pair<double, double>> lines;
    struct Extent {
        double top;
        double bottom;
        double right;
    };
    std::vector<Extent> extents;
    for (const QRectF& r1 : _elements) {
        allRight = std::max(allRight, r1.right());
        if (r1.width() == 0.0) {
            zeroWidthRight = std::max(zeroWidthRight, r1.right());
        }
        const double y1 = r1.top();
        const double y2 = r1.bottom();
        if (r1.height() == 0.0 && !std::isnan(y1)) {
            lines.emplace_back(y1, r1.right());
        }
        if (y1 != y2 && !std::isnan(y1) && !std::isnan(y2)) {
            extents.push_back({ y1, y2, r1.right() });
        }
    }
    // each line once, with its largest right edge
    std::sort(lines.begin(), lines.end());
    std::vector<std::pair<double, double>> lineRight;
    for (const auto& l : lines) {
        if (!lineRight.empty() && lineRight.back().first == l.first) {
            lineRight.back().second = std::max(lineRight.back().second, l.second);
        } else {
            lineRight.push_back(l);
        }
    }

    // the rectangles of a, each with the best right edge found so far
    std::vector<double> best(a._elements.size(), none);
    std::vector<size_t> queries;
    for (size_t i = 0; i < a._elements.size(); ++i) {
        const QRectF& r2 = a._elements[i];
        if (r2.width() == 0.0) {
            best[i] = allRight;
            continue;
        }
        best[i] = zeroWidthRight;
        const double y1 = r2.top();
        const double y2 = r2.bottom();
        if (r2.height() == 0.0 && !std::isnan(y1)) {
            const auto l = std::lower_bound(lineRight.begin(), lineRight.end(), y1,
                                            [](const std::pair<double, double>& p, double y) { return p.first < y; });
            if (l != lineRight.end() && l->first == y1) {
                best[i] = std::max(best[i], l->second);
            }
        }
        if (y1 != y2 && !std::isnan(y1) && !std::isnan(y2)) {
            queries.push_back(i);
        }
    }

    // r1 and r2 overlap when r1.top < r2.bottom and r1.bottom > r2.top: the
    // rectangles of this shape join in order of their tops as the queries
    // rise in bottom, into a tree of prefix maxima of right edges indexed by
    // their bottoms in falling order, which answers "bottom > r2.top"
    if (!extents.empty() && !queries.empty()) {
        std::sort(extents.begin(), extents.end(), [](const Extent& x, const Extent& y) { return x.top < y.top; });
        std::sort(queries.begin(), queries.end(), [&a](size_t x, size_t y) {
            return a._elements[x].bottom() < a._elements[y].bottom();
        });
        std::vector<double> bottoms;
        bottoms.reserve(extents.size());
        for (const Extent& e : extents) {
            bottoms.push_back(e.bottom);
        }
        std::sort(bottoms.begin(), bottoms.end(), std::greater<double>());
        bottoms.erase(std::unique(bottoms.begin(), bottoms.end()), bottoms.end());
        std::vector<double> tree(bottoms.size() + 1, none);
        size_t next = 0;
        for (const size_t q : queries) {
            const QRectF& r2 = a._elements[q];
            for (; next < extents.size() && extents[next].top < r2.bottom(); ++next) {
                // its place among the bottoms in falling order, counted from 1
                const size_t at = size_t(std::lower_bound(bottoms.begin(), bottoms.end(), extents[next].bottom,
                                                          std::greater<double>()) - bottoms.begin()) + 1;
                for (size_t k = at; k < tree.size(); k += k & (~k + 1)) {
                    tree[k] = std::max(tree[k], extents[next].right);
                }
            }
            // the bottoms strictly below r2.top (greater y) lead the list
            const size_t count = size_t(std::lower_bound(bottoms.begin(), bottoms.end(), r2.top(),
                                                         std::greater<double>()) - bottoms.begin());
            for (size_t k = count; k > 0; k -= k & (~k + 1)) {
                best[q] = std::max(best[q], tree[k]);
            }
        }
    }

    double dist = lowestDistance;
    for (size_t i = 0; i < a._elements.size(); ++i) {
        dist = std::max(dist, best[i] - a._elements[i].left());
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
            _elements.erase(i);
            return;
        }
    }
    // A caller's slip; the shape stays as it is.
    qWarning("Shape::remove: QRectF not found in Shape");
}

void Shape::remove(const Shape& s)
{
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
