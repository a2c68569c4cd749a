/*
 * Keeps the two outlines in step: a rectangle's top edge goes into the north line and its bottom
 * edge into the south line, so one without height puts the same y into both.
 */
#include "skyline.h"

#include "shape.h"

#include <QPainter>
#include <QPen>

#include <cstdio>

namespace Cv {

void Skyline::clear()
{
    _north.clear();
    _south.clear();
}

void Skyline::add(const QRectF& r)
{
    _north.add(r.x(), r.top(), r.width());
    _south.add(r.x(), r.bottom(), r.width());
}

void Skyline::add(const Shape& s)
{
    for (const QRectF& r : s) {
        add(r);
    }
}

double Skyline::minDistance(const Skyline& other) const
{
    // A south edge at y 10 over a north edge of other at y 4 gives 6; a negative result is free
    // room between the two.
    return _south.minDistance(other._north);
}

void Skyline::paint(QPainter& painter) const
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // two device pixels wide at any zoom
    const double lw = 2.0 / painter.worldTransform().toAffine().m11();
    painter.setPen(QPen(QBrush(Qt::darkYellow), lw, Qt::SolidLine));
    _north.paint(painter);
    painter.setPen(QPen(QBrush(Qt::green), lw, Qt::SolidLine));
    _south.paint(painter);
    painter.restore();
}

void Skyline::dump(const char* label, bool north) const
{
    printf("Skyline dump: %p %s\n", static_cast<const void*>(this), label);
    if (north) {
        _north.dump();
    } else {
        _south.dump();
    }
}

}  // namespace Cv
