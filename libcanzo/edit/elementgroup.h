#ifndef CV_ELEMENTGROUP_H
#define CV_ELEMENTGROUP_H

#include <QRectF>

namespace Cv {

class EditData;

// What one drag moves: an element, or an element with those that move along.
class ElementGroup
{
public:
    virtual ~ElementGroup() = default;

    virtual void startDrag(EditData&) = 0;
    // The area to repaint.
    virtual QRectF drag(EditData&) = 0;
    virtual void endDrag(EditData&) = 0;
    virtual bool enabled() const { return true; }
};

}  // namespace Cv

#endif
