#ifndef CV_SKYLINE_H
#define CV_SKYLINE_H

#include "skylineline.h"

#include <QRectF>

class QPainter;

namespace Cv {

class Shape;

// The outline of everything placed on one staff of a system: the upper
// outline (north line) and the lower one (south line).
class Skyline
{
public:
    Skyline() = default;

    void clear();
    // Gives back the room both lines keep for insertions.
    void compact()
    {
        _north.compact();
        _south.compact();
    }
    // The top edge into the north line, the bottom edge into the south line.
    void add(const QRectF& r);
    void add(const Shape& s);

    // This skyline's south line against other's north line: how far other
    // must move down to clear this one.
    double minDistance(const Skyline& other) const;

    SkylineLine& north() { return _north; }
    const SkylineLine& north() const { return _north; }
    SkylineLine& south() { return _south; }
    const SkylineLine& south() const { return _south; }

    void paint(QPainter& painter) const;
    // Prints the north line when north is set, else the south line.
    void dump(const char* label, bool north = false) const;

private:
    SkylineLine _north { true };
    SkylineLine _south { false };
};

}  // namespace Cv

#endif
