/*
 * Gives measure numbers their own style list and default text style, while MeasureNumberBase
 * places them.
 */
#include "measurenumber.h"

namespace Cv {

namespace {

const ElementStyle measureNumberStyle {
    { Sid::measureNumberVPlacement, Pid::PLACEMENT },
    { Sid::measureNumberHPlacement, Pid::HPLACEMENT },
};

}  // namespace

MeasureNumber::MeasureNumber(Score* s, Tid tid)
    : MeasureNumberBase(s, tid)
{
    initElementStyle(&measureNumberStyle);
}

MeasureNumber* MeasureNumber::clone() const
{
    MeasureNumber* c = new MeasureNumber(*this);
    // Copying does not run the constructor that installs the style list, so the copy gets it here.
    c->initElementStyle(&measureNumberStyle);
    return c;
}

QVariant MeasureNumber::propertyDefault(Pid id) const
{
    if (id == Pid::TEXT_STYLE) {
        return QVariant::fromValue(Tid::MEASURE_NUMBER);
    }
    return MeasureNumberBase::propertyDefault(id);
}

}  // namespace Cv
