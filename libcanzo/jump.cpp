/*
 * Sets up a jump as movable system text in the repeat-right style, taking placement and minimum
 * distance from the score style and laying it out to its parent's width.
 */
#include "jump.h"

namespace Cv {

namespace {

const ElementStyle jumpStyle {
    { Sid::repeatRightPlacement, Pid::PLACEMENT },
    { Sid::repeatMinDistance, Pid::MIN_DISTANCE },
};

}  // namespace

Jump::Jump(Score* s)
    : TextBase(s, Tid::REPEAT_RIGHT, ElementFlag::MOVABLE | ElementFlag::SYSTEM)
{
    initElementStyle(&jumpStyle);
    setLayoutToParentWidth(true);
}

QVariant Jump::propertyDefault(Pid id) const
{
    if (id == Pid::TEXT_STYLE) {
        return QVariant::fromValue(Tid::REPEAT_RIGHT);
    }
    return TextBase::propertyDefault(id);
}

}  // namespace Cv
