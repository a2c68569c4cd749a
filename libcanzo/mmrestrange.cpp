/*
 * Sets up the range text with its own text style and ties its placement to a score style.
 */
#include "mmrestrange.h"

namespace Cv {

namespace {

const ElementStyle mmRestRangeStyle {
    { Sid::mmRestRangeVPlacement, Pid::PLACEMENT },
};

}  // namespace

MMRestRange::MMRestRange(Score* s)
    : MeasureNumberBase(s, Tid::MMREST_RANGE)
{
    initElementStyle(&mmRestRangeStyle);
}

QVariant MMRestRange::propertyDefault(Pid id) const
{
    // Resetting the text style returns to this class's style.
    if (id == Pid::TEXT_STYLE) {
        return QVariant::fromValue(Tid::MMREST_RANGE);
    }
    return MeasureNumberBase::propertyDefault(id);
}

}  // namespace Cv
