#ifndef CV_MMRESTRANGE_H
#define CV_MMRESTRANGE_H

#include "measurenumberbase.h"

namespace Cv {

// The range of bars a multi-measure rest stands for, shown at a staff.
class MMRestRange : public MeasureNumberBase
{
public:
    explicit MMRestRange(Score* s = nullptr);

    ElementType type() const override { return ElementType::MMREST_RANGE; }
    MMRestRange* clone() const override { return new MMRestRange(*this); }
    QVariant propertyDefault(Pid id) const override;
};

}  // namespace Cv

#endif
