#ifndef CV_ELEMENTEDITDATA_H
#define CV_ELEMENTEDITDATA_H

#include <QList>
#include <QPointF>
#include <QVariant>

#include "core/property.h"

namespace Cv {

class Element;

// The kinds of per-element edit records.
enum class EditDataType : signed char {
    ElementEditData, TextEditData, BarLineEditData, BeamEditData, NoteEditData
};

// A property value and its styling state at the start of a gesture.
struct PropertyData {
    Pid id;
    QVariant data;
    PropertyFlags f;
};

// What one element keeps during a gesture to turn it into undo commands at
// its end: the values it had when the gesture started.
class ElementEditData
{
public:
    virtual ~ElementEditData() = default;
    virtual EditDataType type() { return EditDataType::ElementEditData; }

    // Records the element's current value and flags of pid.
    void pushProperty(Pid pid);

    Element* e = nullptr;
    QList<PropertyData> propertyData;
    QPointF initOffset;   // the offset at the start of a drag
};

}  // namespace Cv

#endif
