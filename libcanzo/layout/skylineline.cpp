/*
 * Builds a step outline by merging one horizontal piece at a time, and measures how far two
 * outlines overlap. A piece is looked up by its start and walked along the segments it touches,
 * which change height, split or stay, and what reaches past the last segment is appended. New
 * segments go through insert(), which brings the buffer's gap to the spot and leaves the lookup
 * hint there for the next piece. Iterators hold an index, so they outlast a moved or reallocated
 * buffer; references into it do not.
 */
#include "skylineline.h"

#include "shape.h"

#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace Cv {

namespace {

// Remainders of a split narrower than this are not created.
constexpr double splitTolerance = 1e-7;

}  // namespace

SkylineLine::iterator SkylineLine::find(double x)
{
    return begin() + std::ptrdiff_t(findIndex(x));
}

SkylineLine::const_iterator SkylineLine::find(double x) const
{
    return begin() + std::ptrdiff_t(findIndex(x));
}

size_t SkylineLine::findIndex(double x) const
{
    // pieces come mostly from left to right: first a few segments from that
    // of the last insertion or find on, the one the search would give
    const size_t n = _buf.size() - (_gapEnd - _gapBegin);
    size_t h = _hint;
    // The walk only goes right, so a hint beyond the line's end, as after clear(), or one starting
    // right of x is left to the search.
    if (h < n && _buf[physical(h)].x <= x) {
        const size_t last = std::min(n - 1, h + 8);
        while (h < last && _buf[physical(h + 1)].x <= x) {
            ++h;
        }
        // When the steps are used up and the next segment still starts at or before x, the answer
        // lies further on.
        if (h < last || h == n - 1 || _buf[physical(h + 1)].x > x) {
            _hint = h;
            return h;
        }
    }
    auto i = std::upper_bound(begin(), end(), x, [](double v, const SkylineSegment& s) { return v < s.x; });
    // On an empty line this stays at index 0, which is also end().
    i = i == begin() ? i : i - 1;
    _hint = size_t(i.index());
    return _hint;
}

void SkylineLine::moveGap(size_t i)
{
    if (i < _gapBegin) {
        const size_t n = _gapBegin - i;
        // With the gap at [5, 8) and i = 2, segments 2 to 4 move to places 5 to 7 and the gap
        // becomes [2, 5). Both ranges can overlap, hence the backward move here and the forward
        // one below.
        std::move_backward(_buf.begin() + std::ptrdiff_t(i), _buf.begin() + std::ptrdiff_t(_gapBegin),
                           _buf.begin() + std::ptrdiff_t(_gapEnd));
        _gapBegin -= n;
        _gapEnd -= n;
    } else if (i > _gapBegin) {
        const size_t n = i - _gapBegin;
        std::move(_buf.begin() + std::ptrdiff_t(_gapEnd), _buf.begin() + std::ptrdiff_t(_gapEnd + n),
                  _buf.begin() + std::ptrdiff_t(_gapBegin));
        _gapBegin += n;
        _gapEnd += n;
    }
}

void SkylineLine::openGap()
{
    // as many free places as segments, where the gap is
    const size_t gap = std::max<size_t>(_buf.size() - (_gapEnd - _gapBegin), 16);
    std::vector<SkylineSegment> b(_buf.size() + gap);
    std::copy(_buf.begin(), _buf.begin() + std::ptrdiff_t(_gapBegin), b.begin());
    // Only the part behind the gap shifts. A full buffer of 3 segments gains 16 places, one of 40
    // gains 40.
    std::copy(_buf.begin() + std::ptrdiff_t(_gapEnd), _buf.end(), b.begin() + std::ptrdiff_t(_gapEnd + gap));
    _buf.swap(b);
    _gapEnd += gap;
}

void SkylineLine::compact()
{
    const size_t n = size_t(size());
    moveGap(n);
    std::vector<SkylineSegment>(_buf.begin(), _buf.begin() + std::ptrdiff_t(n)).swap(_buf);
    _gapBegin = n;
    _gapEnd = n;
}

SkylineLine::iterator SkylineLine::insert(iterator pos, double x, double y, double w)
{
    const size_t at = size_t(pos.index());
    // Only the stored start of the follower is corrected. Its width is the caller's to shorten, or
    // everything behind it shifts in the running sums.
    if (pos != end() && x + w > pos->x) {
        pos->x = x + w;
    }
    moveGap(at);
    if (_gapBegin == _gapEnd) {
        openGap();
    }
    _buf[_gapBegin++] = SkylineSegment(x, y, w);
    _hint = at;
    return iterator(this, std::ptrdiff_t(at));
}

void SkylineLine::add(const QRectF& r)
{
    add(r.x(), _north ? r.top() : r.bottom(), r.width());
}

void SkylineLine::add(const Shape& s)
{
    for (const QRectF& r : s) {
        add(r);
    }
}

void SkylineLine::add(double x, double y, double w)
{
    if (x < 0.0) {
        // A piece from -2 with width 5 becomes one from 0 with width 3.
        w += x;
        if (w <= 0.0) {
            return;
        }
        x = 0.0;
    }
    const size_t n = size_t(size());
    const size_t at = findIndex(x);
    iterator i = begin() + std::ptrdiff_t(at);
    double cx = 0.0;
    const double xr = x + w;
    if (at < n) {
        // most pieces lie inside one segment and do not reach beyond it
        const SkylineSegment& s = _buf[physical(at)];
        cx = s.x;
        const double cr = cx + s.w;
        // A piece of no width at the very end of the line is not dropped here but goes on to be
        // appended.
        if (x >= cx && xr <= cr && !beats(y, s.y) && (x < cr || at + 1 < n)) {
            return;
        }
    }

    for (; i != end(); ++i) {
        if (xr <= cx) {
            return;
        }
        const double cr = cx + i->w;
        if (x <= cr && beats(y, i->y)) {
            if (x >= cx && xr < cr) {
                // inside i, ending before it ends: up to three pieces
                const double w1 = x - cx;
                // A piece from 3 to 7 in a segment from 0 to 10 leaves widths 3, 4 and 3. The old
                // height is saved because the segment may be overwritten before the third piece is
                // made.
                const double w3 = i->w - (w1 + w);
                const double h0 = i->y;
                if (w1 > splitTolerance) {
                    i->w = w1;
                    i = insert(i + 1, x, y, w);
                } else {
                    i->y = y;
                    i->w = w;
                }
                if (w3 > splitTolerance) {
                    insert(i + 1, xr, h0, w3);
                }
                return;
            } else if (x <= cx && xr >= cr) {
                // covers i
                i->y = y;
            } else if (x < cx) {
                // starts before i, ends inside it
                const double w1 = xr - cx;
                // Shortened before the insertion, since afterwards index i names the new segment.
                // For a segment from 10 to 20 and a piece ending at 14, the new one takes 10 to 14
                // and insert() moves the old start to 14.
                i->w -= w1;
                insert(i, cx, y, w1);
                return;
            } else {
                // starts inside i and reaches its end
                const double w1 = x - cx;
                const double w2 = i->w - w1;
                if (w2 > splitTolerance) {
                    i->w = w1;
                    i = insert(i + 1, cx + w1, y, w2);
                    // The iterator now stands on the new segment, so the width added below is w2
                    // and the sum still comes out at the old end.
                    cx += w1;
                }
            }
        }
        cx += i->w;
    }

    // Here cx is the end of the line. If that is 10, a piece from 15 to 20 first gets a gap
    // segment from 10 to 15, while one from 8 to 12 appends only its last 2, the rest having been
    // merged above.
    if (x >= cx) {
        if (x > cx) {
            append(cx, emptyHeight(), x - cx);
        }
        append(x, y, w);
    } else if (xr > cx) {
        append(cx, y, xr - cx);
    }
}

bool SkylineLine::keeps(double x1, double x2, double y) const
{
    // a margin far beyond the rounding of the pieces' edges and of the
    // stored starts against the running sums
    constexpr double margin = 1e-6;
    const size_t n = size_t(size());
    if (n == 0 || x1 < 0.0 || x2 < x1) {
        return false;
    }
    for (size_t i = findIndex(x1); i < n; ++i) {
        const SkylineSegment& s = _buf[physical(i)];
        if (beats(y, s.y)) {
            return false;
        }
        // A segment ending right at x2 does not settle it: the following one is tested too, and
        // without one the answer is false.
        if (s.x + s.w > x2 + margin) {
            return true;
        }
    }
    return false;
}

double SkylineLine::minDistance(const SkylineLine& other) const
{
    double dist = lowestDistance;
    if (empty()) {
        return dist;
    }
    double x1 = 0.0;
    double x2 = 0.0;
    auto k = other.begin();
    const auto kend = other.end();
    for (const SkylineSegment& i : *this) {
        while (k != kend && x2 + k->w < x1) {
            x2 += k->w;
            ++k;
        }
        if (k == kend) {
            break;
        }
        for (;;) {
            // Segments that merely touch do not count. Uncovered stretches need no test of their
            // own: height 20 against an empty north stretch gives -999980, which loses to pairs at
            // ordinary heights.
            if (x1 + i.w > x2 && x1 < x2 + k->w) {
                dist = std::max(dist, i.y - k->y);
            }
            // The segment of other that reaches furthest stays current for the next i, so both
            // lines are passed through once.
            if (x2 + k->w < x1 + i.w) {
                x2 += k->w;
                ++k;
                if (k == kend) {
                    return dist;
                }
            } else {
                break;
            }
        }
        x1 += i.w;
    }
    return dist;
}

double SkylineLine::max() const
{
    // An empty line, or one of gap segments only, returns this height.
    double m = emptyHeight();
    for (const SkylineSegment& s : *this) {
        m = _north ? std::min(m, s.y) : std::max(m, s.y);
    }
    return m;
}

void SkylineLine::paint(QPainter& painter) const
{
    double x = 0.0;
    bool prevValid = false;
    double prevY = 0.0;
    for (const SkylineSegment& s : *this) {
        const bool ok = valid(s);
        if (ok) {
            // The upright joins two covered neighbours only, so the outline stays open at gaps.
            if (prevValid) {
                painter.drawLine(QLineF(x, prevY, x, s.y));
            }
            painter.drawLine(QLineF(x, s.y, x + s.w, s.y));
        }
        prevValid = ok;
        prevY = s.y;
        x += s.w;
    }
}

void SkylineLine::dump() const
{
    double x = 0.0;
    for (const SkylineSegment& s : *this) {
        printf("   x %f y %f w %f\n", x, s.y, s.w);
        x += s.w;
    }
}

}  // namespace Cv
