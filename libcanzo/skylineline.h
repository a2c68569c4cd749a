#ifndef CV_SKYLINELINE_H
#define CV_SKYLINELINE_H

#include <QRectF>

#include <vector>

class QPainter;

namespace Cv {

class Shape;

// One step of a skyline line: stored start x, height y, width w.
struct SkylineSegment {
    double x;
    double y;
    double w;
    SkylineSegment(double xx, double yy, double ww) : x(xx), y(yy), w(ww) {}
};

// A one-sided outline: a step function over x made of contiguous segments
// from x = 0. A north line keeps for every x the smallest y seen (the upper
// outline), a south line the largest. Stretches that nothing covers hold a
// gap segment at the line's empty height. Positions are the running sums of
// the widths; the stored x only serves the binary search of find().
class SkylineLine
{
public:
    using iterator = std::vector<SkylineSegment>::iterator;
    using const_iterator = std::vector<SkylineSegment>::const_iterator;

    explicit SkylineLine(bool north) : _north(north) {}

    bool isNorth() const { return _north; }
    // Height of the stretches nothing covers: 1000000 north, -1000000 south.
    double emptyHeight() const { return _north ? emptyNorth : emptySouth; }

    // Merges a piece: the line changes where y lies beyond its height.
    void add(double x, double y, double w);
    // The top edge into a north line, the bottom edge into a south line.
    void add(const QRectF& r);
    void add(const Shape& s);
    void clear() { _seg.clear(); }

    // The largest (this y - other y) over horizontally overlapping
    // segments; -1000000 when none overlap.
    double minDistance(const SkylineLine& other) const;
    // The extreme height: smallest y north, largest y south.
    double max() const;
    bool valid(const SkylineSegment& s) const { return s.y != emptyHeight(); }

    // The last segment whose stored x is not greater than x; the first one
    // when x lies before all; end() on an empty line.
    iterator find(double x);
    const_iterator find(double x) const;
    // Inserts before pos, moving the stored x of the segment at pos to
    // x + w when the new one reaches past it.
    iterator insert(iterator pos, double x, double y, double w);
    void append(double x, double y, double w) { _seg.emplace_back(x, y, w); }

    bool empty() const { return _seg.empty(); }
    int size() const { return int(_seg.size()); }
    const_iterator begin() const { return _seg.begin(); }
    const_iterator end() const { return _seg.end(); }

    void paint(QPainter& painter) const;
    void dump() const;

    static constexpr double emptyNorth = 1000000.0;
    static constexpr double emptySouth = -1000000.0;
    static constexpr double lowestDistance = -1000000.0;

private:
    // Whether y lies beyond height h in this line's direction.
    bool beats(double y, double h) const { return _north ? y < h : y > h; }

    bool _north;
    std::vector<SkylineSegment> _seg;
};

}  // namespace Cv

#endif
