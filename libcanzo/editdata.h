#ifndef CV_EDITDATA_H
#define CV_EDITDATA_H

#include <QPointF>
#include <QVariant>

#include <vector>

#include "property.h"

namespace Cv {

class Element;

// The state of one drag or edit gesture.
class EditData
{
public:
    Element* dropElement = nullptr;   // the element being dropped
    QPointF pos;                      // the pointer, in page coordinates
    QPointF dragOffset;               // the pointer's offset from the gesture's start point
    QPointF delta;                    // the pointer's move since the last drag event

    // Property values of the edited element at the start of the gesture.
    struct PropertyData {
        Pid id;
        QVariant data;
        PropertyFlags flags;
    };
    std::vector<PropertyData> propertyData;
    void pushProperty(Pid id, const QVariant& v, PropertyFlags f) { propertyData.push_back({ id, v, f }); }
};

}  // namespace Cv

#endif
