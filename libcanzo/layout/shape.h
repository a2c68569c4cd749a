#ifndef CV_SHAPE_H
#define CV_SHAPE_H

#include <QPointF>
#include <QLineF>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <vector>

class QPainter;

namespace Cv {

// One rectangle of a shape.
class ShapeElement : public QRectF
{
public:
    ShapeElement() = default;
    ShapeElement(const QRectF& r) : QRectF(r) {}  // NOLINT: a rectangle is a shape element
};

// The collision outline of an element or segment: rectangles in insertion
// order, in layout units with y growing downward. Zero-height rectangles
// reserve horizontal room (lyrics, chord symbols) without taking part in
// vertical tests; one of zero width collides horizontally with everything.
class Shape
{
public:
    enum HorizontalSpacingType {
        SPACING_GENERAL = 0,
        SPACING_LYRICS = 1,
        SPACING_HARMONY = 2,
    };

    Shape() = default;
    explicit Shape(const QRectF& r) { add(r); }

    void add(const QRectF& r) { _elements.push_back(r); }
    void add(const Shape& s) { _elements.insert(_elements.end(), s._elements.begin(), s._elements.end()); }
    // A drawn line: the box of each of its straight pieces, widened by margin.
    void addPolyline(const QPolygonF& line, double margin);
    void clear() { _elements.clear(); }
    int size() const { return int(_elements.size()); }
    bool empty() const { return _elements.empty(); }
    std::vector<ShapeElement>::const_iterator begin() const { return _elements.begin(); }
    std::vector<ShapeElement>::const_iterator end() const { return _elements.end(); }

    void translate(const QPointF& p);
    void translateX(double dx);
    void translateY(double dy);
    Shape translated(const QPointF& p) const;

    // A zero-height rectangle from left to right at y = type × epsilon,
    // never of zero width.
    void addHorizontalSpacing(HorizontalSpacingType type, double leftEdge, double rightEdge);

    // How far a, standing to the right, must move right to clear this shape.
    double minHorizontalDistance(const Shape& a) const;
    // How far a, standing below, must move down to clear this shape.
    double minVerticalDistance(const Shape& a) const;

    // How far the shape reaches left of 0 (zero-height rectangles ignored), at least 0.
    double left() const;
    // The largest right edge, at least 0.
    double right() const;
    double top() const;
    double bottom() const;
    // From p down to the shape under it, and from the shape over it down to p.
    double topDistance(const QPointF& p) const;
    double bottomDistance(const QPointF& p) const;

    // Removes the first rectangle equal to r; a missing one is logged and
    // leaves the shape as it is.
    void remove(const QRectF& r);
    void remove(const Shape& s);

    bool contains(const QPointF& p) const;
    bool intersects(const QRectF& r) const;
    bool intersects(const Shape& s) const;

    void paint(QPainter& painter) const;

    // Rectangles at most step wide along line, halfWidth above and below
    // it: one exact rectangle for a level line, a small overestimate on a slope.
    static Shape lineStrips(const QLineF& line, double halfWidth, double step);
    // The rectangles of lineStrips, handed to f one by one from the left.
    template <typename F>
    static void forEachLineStrip(const QLineF& line, double halfWidth, double step, F&& f);

    static constexpr double spacingEpsilon = 2.220446049250313e-14;
    static constexpr double lowestDistance = -1000000.0;
    static constexpr double highestDistance = 1000000.0;

private:
    // Above this many pairs of rectangles the distance is found by a sweep.
    static constexpr size_t sweepPairs = 4096;
    double sweptHorizontalDistance(const Shape& a) const;

    static constexpr int maxLineStrips = 1 << 20;
    static int lineStripCount(double width, double step)
    {
        // rounding must not add a sliver; a step of no size gives one strip
        // over the whole line
        const double n = std::ceil(std::abs(width) / step - 1e-9);
        return n >= 1.0 && n <= double(maxLineStrips) ? int(n) : 1;
    }

    std::vector<ShapeElement> _elements;
};

template <typename F>
void Shape::forEachLineStrip(const QLineF& line, double halfWidth, double step, F&& f)
{
    const double w = line.x2() - line.x1();
    const int n = lineStripCount(w, step);
    auto y = [&](double x) { return w != 0.0 ? line.y1() + (line.y2() - line.y1()) * (x - line.x1()) / w : line.y1(); };
    // each strip starts where the one before ends
    double xa = line.x1();
    double ya = y(xa);
    for (int j = 0; j < n; ++j) {
        const double xb = line.x1() + w * (j + 1) / n;
        const double yb = y(xb);
        const double top = std::min(ya, yb) - halfWidth;
        const double bot = std::max(ya, yb) + halfWidth;
        f(QRectF(xa, top, xb - xa, bot - top));
        xa = xb;
        ya = yb;
    }
}

}  // namespace Cv

#endif
