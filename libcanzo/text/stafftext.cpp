/*
 * Gives a staff text its style bindings and its movable, on-staff flags; the default text style is
 * Tid::STAFF even for a text constructed with another tid, and everything else comes from
 * StaffTextBase.
 */
#include "stafftext.h"

namespace Cv {

namespace {

const ElementStyle staffTextStyle {
    { Sid::staffTextPlacement, Pid::PLACEMENT },
    { Sid::staffTextMinDistance, Pid::MIN_DISTANCE },
};

}  // namespace

StaffText::StaffText(Score* s, Tid tid)
    : StaffTextBase(s, tid, ElementFlag::MOVABLE | ElementFlag::ON_STAFF)
{
    initElementStyle(&staffTextStyle);
}

QVariant StaffText::propertyDefault(Pid id) const
{
    if (id == Pid::TEXT_STYLE) {
        return QVariant::fromValue(Tid::STAFF);
    }
    return StaffTextBase::propertyDefault(id);
}

}  // namespace Cv
