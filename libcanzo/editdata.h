#ifndef CV_EDITDATA_H
#define CV_EDITDATA_H

#include <QPointF>

namespace Cv {

class Element;

// The state of one drag or edit gesture.
class EditData
{
public:
    Element* dropElement = nullptr;   // the element being dropped
    QPointF pos;                      // the pointer, in page coordinates
    QPointF dragOffset;               // the pointer's offset from the gesture's start point
};

}  // namespace Cv

#endif
