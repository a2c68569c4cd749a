#ifndef CV_STAFFTEXT_H
#define CV_STAFFTEXT_H

#include "stafftextbase.h"

namespace Cv {

// A free text on one staff at a time position.
class StaffText : public StaffTextBase
{
public:
    explicit StaffText(Score* s = nullptr, Tid tid = Tid::STAFF);

    ElementType type() const override { return ElementType::STAFF_TEXT; }
    StaffText* clone() const override { return new StaffText(*this); }
    QVariant propertyDefault(Pid id) const override;
};

}  // namespace Cv

#endif
