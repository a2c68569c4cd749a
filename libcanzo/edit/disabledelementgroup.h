#ifndef CV_DISABLEDELEMENTGROUP_H
#define CV_DISABLEDELEMENTGROUP_H

#include "elementgroup.h"

namespace Cv {

// A group that is not dragged.
class DisabledElementGroup : public ElementGroup
{
public:
    bool enabled() const override { return false; }

    void startDrag(EditData&) override {}
    QRectF drag(EditData&) override { return QRectF(); }
    void endDrag(EditData&) override {}
};

}  // namespace Cv

#endif
