#ifndef CV_SYSTEMTEXT_H
#define CV_SYSTEMTEXT_H

#include "stafftextbase.h"

namespace Cv {

// A free text for all staves of a system at a time position.
class SystemText : public StaffTextBase
{
public:
    explicit SystemText(Score* s = nullptr, Tid tid = Tid::SYSTEM);

    ElementType type() const override { return ElementType::SYSTEM_TEXT; }
    SystemText* clone() const override { return new SystemText(*this); }
    QVariant propertyDefault(Pid id) const override;
};

}  // namespace Cv

#endif
