/*
 * Sets up a text element that takes its placement and minimum distance from the repeat styles and
 * its text style from REPEAT_LEFT, leaving other property defaults to TextBase.
 */
#include "marker.h"

namespace Cv {

namespace {

const ElementStyle markerStyle {
    { Sid::repeatLeftPlacement, Pid::PLACEMENT },
    { Sid::repeatMinDistance, Pid::MIN_DISTANCE },
};

}  // namespace

Marker::Marker(Score* s, Tid tid)
    : TextBase(s, tid, ElementFlag::MOVABLE | ElementFlag::ON_STAFF | ElementFlag::SYSTEM)
{
    initElementStyle(&markerStyle);
    setLayoutToParentWidth(true);
}

QVariant Marker::propertyDefault(Pid id) const
{
    if (id == Pid::TEXT_STYLE) {
        return QVariant::fromValue(Tid::REPEAT_LEFT);
    }
    return TextBase::propertyDefault(id);
}

}  // namespace Cv
