#ifndef CV_POSITION_H
#define CV_POSITION_H

#include <QPointF>

namespace Cv {

class Segment;

// Where note input under a canvas point goes: the chord-rest segment, the
// staff, the staff line (half line distances from the top line; the string
// on tablature) and the snapped canvas position.
struct Position {
    Segment* segment = nullptr;
    int staffIdx = 0;
    int line = 0;
    int fret = -1;
    QPointF pos;
};

}  // namespace Cv

#endif
