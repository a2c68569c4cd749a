#ifndef CV_SKYLINELINE_H
#define CV_SKYLINELINE_H

#include <QRectF>

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <vector>

class QPainter;

namespace Cv {

class Shape;

// One step of a skyline line: stored start x, height y, width w.
struct SkylineSegment {
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    SkylineSegment() = default;
    SkylineSegment(double xx, double yy, double ww) : x(xx), y(yy), w(ww) {}
};

// A one-sided outline: a step function over x made of contiguous segments
// from x = 0. A north line keeps for every x the smallest y seen (the upper
// outline), a south line the largest. Stretches that nothing covers hold a
// gap segment at the line's empty height. Positions are the running sums of
// the widths; the stored x only serves the binary search of find().
// The segments live in a gap buffer: an insertion first moves the gap to its
// place, so that pieces merged from left to right, as a system's elements
// are, move each segment about once instead of once per insertion.
class SkylineLine
{
    template <bool Const>
    class Iter
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = SkylineSegment;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const SkylineSegment*, SkylineSegment*>;
        using reference = std::conditional_t<Const, const SkylineSegment&, SkylineSegment&>;
        using Line = std::conditional_t<Const, const SkylineLine, SkylineLine>;

        Iter() = default;
        Iter(Line* line, difference_type i) : _line(line), _i(i) {}

        difference_type index() const { return _i; }
        reference operator*() const { return _line->_buf[_line->physical(size_t(_i))]; }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }
        Iter& operator++()
        {
            ++_i;
            return *this;
        }
        Iter operator++(int)
        {
            Iter t = *this;
            ++_i;
            return t;
        }
        Iter& operator--()
        {
            --_i;
            return *this;
        }
        Iter operator--(int)
        {
            Iter t = *this;
            --_i;
            return t;
        }
        Iter& operator+=(difference_type n)
        {
            _i += n;
            return *this;
        }
        Iter& operator-=(difference_type n)
        {
            _i -= n;
            return *this;
        }
        friend Iter operator+(Iter a, difference_type n) { return a += n; }
        friend Iter operator+(difference_type n, Iter a) { return a += n; }
        friend Iter operator-(Iter a, difference_type n) { return a -= n; }
        friend difference_type operator-(const Iter& a, const Iter& b) { return a._i - b._i; }
        friend bool operator==(const Iter& a, const Iter& b) { return a._i == b._i; }
        friend bool operator!=(const Iter& a, const Iter& b) { return a._i != b._i; }
        friend bool operator<(const Iter& a, const Iter& b) { return a._i < b._i; }
        friend bool operator>(const Iter& a, const Iter& b) { return a._i > b._i; }
        friend bool operator<=(const Iter& a, const Iter& b) { return a._i <= b._i; }
        friend bool operator>=(const Iter& a, const Iter& b) { return a._i >= b._i; }

    private:
        Line* _line = nullptr;
        difference_type _i = 0;
    };

public:
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    explicit SkylineLine(bool north) : _north(north) {}

    bool isNorth() const { return _north; }
    // Height of the stretches nothing covers: 1000000 north, -1000000 south.
    double emptyHeight() const { return _north ? emptyNorth : emptySouth; }

    // Merges a piece: the line changes where y lies beyond its height.
    void add(double x, double y, double w);
    // The top edge into a north line, the bottom edge into a south line.
    void add(const QRectF& r);
    void add(const Shape& s);
    // Whether merging any pieces that lie within [x1, x2] and reach no
    // further than height y would leave the line as it is: nothing there
    // lies short of y and the line goes on past x2. False when unsure.
    bool keeps(double x1, double x2, double y) const;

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
    void append(double x, double y, double w) { insert(end(), x, y, w); }
    // Empties the line and keeps its storage.
    void clear()
    {
        _gapBegin = 0;
        _gapEnd = _buf.size();
    }

    // Gives back the room kept for insertions: a laid-out system's lines
    // keep up to as many free places as segments.
    void compact();

    bool empty() const { return size() == 0; }
    // The segments the storage has room for, free places included.
    int capacity() const { return int(_buf.capacity()); }
    int size() const { return int(_buf.size() - (_gapEnd - _gapBegin)); }
    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, size()); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

    void paint(QPainter& painter) const;
    void dump() const;

    static constexpr double emptyNorth = 1000000.0;
    static constexpr double emptySouth = -1000000.0;
    static constexpr double lowestDistance = -1000000.0;

private:
    // Whether y lies beyond height h in this line's direction.
    bool beats(double y, double h) const { return _north ? y < h : y > h; }

    // The storage index of the segment at index i.
    size_t physical(size_t i) const { return i < _gapBegin ? i : i + (_gapEnd - _gapBegin); }
    // The index of find(x).
    size_t findIndex(double x) const;
    // Moves the gap to start at segment index i.
    void moveGap(size_t i);
    // Makes room in an empty gap, where it is.
    void openGap();

    bool _north;
    // the segments in order: [0, _gapBegin) and [_gapEnd, _buf.size())
    std::vector<SkylineSegment> _buf;
    size_t _gapBegin = 0;
    size_t _gapEnd = 0;
    // the segment index find() tries first
    mutable size_t _hint = 0;
};

}  // namespace Cv

#endif
