#ifndef CV_STAFFTYPECHANGE_H
#define CV_STAFFTYPECHANGE_H

#include "element.h"

namespace Cv {

// A change of a staff's staff type at a measure. So far only the element.
class StaffTypeChange : public Element
{
public:
    explicit StaffTypeChange(Score* s = nullptr);

    ElementType type() const override { return ElementType::STAFF_TYPE_CHANGE; }
    StaffTypeChange* clone() const override { return new StaffTypeChange(*this); }
};

}  // namespace Cv

#endif
