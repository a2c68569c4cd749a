/*
 * Differs from a staff text in the added SYSTEM flag, the system text style bindings and the
 * default Tid::SYSTEM; reading, writing, playback data and layout are inherited from
 * StaffTextBase.
 */
#include "systemtext.h"

namespace Cv {

namespace {

const ElementStyle systemTextStyle {
    { Sid::systemTextPlacement, Pid::PLACEMENT },
    { Sid::systemTextMinDistance, Pid::MIN_DISTANCE },
};

}  // namespace

SystemText::SystemText(Score* s, Tid tid)
    : StaffTextBase(s, tid, ElementFlag::MOVABLE | ElementFlag::ON_STAFF | ElementFlag::SYSTEM)
{
    initElementStyle(&systemTextStyle);
}

QVariant SystemText::propertyDefault(Pid id) const
{
    if (id == Pid::TEXT_STYLE) {
        return QVariant::fromValue(Tid::SYSTEM);
    }
    return StaffTextBase::propertyDefault(id);
}

}  // namespace Cv
