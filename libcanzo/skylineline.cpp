/*
 * Builds a one-sided outline by merging rectangles into a list of touching steps, and measures how
 * far two outlines reach into each other. The shape and rectangle overloads of add end in add(x,
 * y, w), which starts at the segment find() picks, walks right, overwrites or splits segments the
 * new height beats, and appends what reaches past the end. Splits must keep the widths adding up,
 * because positions are running width sums, and must keep the stored x sorted for find().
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
    // upper_bound gives the first segment starting after x, so the one before it is wanted. With
    // starts 0, 4 and 9, x = 5 gives the segment at 4.
    auto i = std::upper_bound(_seg.begin(), _seg.end(), x,
                              [](double v, const SkylineSegment& s) { return v < s.x; });
    return i == _seg.begin() ? i : i - 1;
}

SkylineLine::const_iterator SkylineLine::find(double x) const
{
    auto i = std::upper_bound(_seg.begin(), _seg.end(), x,
                              [](double v, const SkylineSegment& s) { return v < s.x; });
    return i == _seg.begin() ? i : i - 1;
}

SkylineLine::iterator SkylineLine::insert(iterator pos, double x, double y, double w)
{
    if (pos != _seg.end() && x + w > pos->x) {
        pos->x = x + w;
    }
    // The vector may reallocate here, so callers must go on with the returned iterator.
    return _seg.insert(pos, SkylineSegment(x, y, w));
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
    // The outline starts at 0: x = -2 with w = 5 becomes x = 0 with w = 3.
    if (x < 0.0) {
        w += x;
        if (w <= 0.0) {
            return;
        }
        x = 0.0;
    }
    iterator i = find(x);
    double cx = _seg.empty() ? 0.0 : i->x;
    const double xr = x + w;

    for (; i != _seg.end(); ++i) {
        if (xr <= cx) {
            return;
        }
        const double cr = cx + i->w;
        if (x <= cr && beats(y, i->y)) {
            // A north segment from 0 to 10 at height 8 that gets x = 3, y = 5, w = 4 becomes 0 to
            // 3 at 8, 3 to 7 at 5 and 7 to 10 at 8.
            if (x >= cx && xr < cr) {
                // inside i, ending before it ends: up to three pieces
                const double w1 = x - cx;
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
                // The rest of i now starts at xr; insert() moves its stored x there.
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
                    // i is now the new piece, so cx must step to its start before the loop adds
                    // its width.
                    cx += w1;
                }
            }
        }
        cx += i->w;
    }

    // The walk has passed the last segment, which ends at cx. A piece starting further right needs
    // a gap segment first to keep the steps contiguous; one straddling the end adds only its part
    // past cx.
    if (x >= cx) {
        if (x > cx) {
            append(cx, emptyHeight(), x - cx);
        }
        append(x, y, w);
    } else if (xr > cx) {
        append(cx, y, xr - cx);
    }
}

double SkylineLine::minDistance(const SkylineLine& other) const
{
    double dist = lowestDistance;
    if (_seg.empty()) {
        return dist;
    }
    double x1 = 0.0;
    double x2 = 0.0;
    auto k = other._seg.begin();
    for (const SkylineSegment& i : _seg) {
        while (k != other._seg.end() && x2 + k->w < x1) {
            x2 += k->w;
            ++k;
        }
        if (k == other._seg.end()) {
            break;
        }
        for (;;) {
            if (x1 + i.w > x2 && x1 < x2 + k->w) {
                dist = std::max(dist, i.y - k->y);
            }
            // k advances only when it ends before i does; otherwise it stays, since it may overlap
            // the next segment too.
            if (x2 + k->w < x1 + i.w) {
                x2 += k->w;
                ++k;
                if (k == other._seg.end()) {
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
    double m = emptyHeight();
    for (const SkylineSegment& s : _seg) {
        m = _north ? std::min(m, s.y) : std::max(m, s.y);
    }
    return m;
}

void SkylineLine::paint(QPainter& painter) const
{
    double x = 0.0;
    bool prevValid = false;
    double prevY = 0.0;
    for (const SkylineSegment& s : _seg) {
        const bool ok = valid(s);
        if (ok) {
            // Vertical joins are drawn only between two covered steps, so the outline breaks at
            // gaps.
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
    for (const SkylineSegment& s : _seg) {
        printf("   x %f y %f w %f\n", x, s.y, s.w);
        x += s.w;
    }
}

}  // namespace Cv
