#ifndef CV_STAFFLINES_H
#define CV_STAFFLINES_H

#include "element.h"

namespace Cv {

// The lines of one staff in one measure. So far only the element itself.
class StaffLines : public Element
{
public:
    explicit StaffLines(Score* s) : Element(s) {}

    ElementType type() const override { return ElementType::STAFF_LINES; }
    StaffLines* clone() const override { return new StaffLines(*this); }
};

}  // namespace Cv

#endif
