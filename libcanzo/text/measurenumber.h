#ifndef CV_MEASURENUMBER_H
#define CV_MEASURENUMBER_H

#include "measurenumberbase.h"

namespace Cv {

// The number of a measure, shown at a staff of the measure.
class MeasureNumber : public MeasureNumberBase
{
public:
    explicit MeasureNumber(Score* s = nullptr, Tid tid = Tid::MEASURE_NUMBER);

    ElementType type() const override { return ElementType::MEASURE_NUMBER; }
    // A copy follows the style again.
    MeasureNumber* clone() const override;
    QVariant propertyDefault(Pid id) const override;
};

}  // namespace Cv

#endif
