/*
 * Makes a staff text movable and tied to its staff.
 */
#include "stafftext.h"

namespace Cv {

StaffText::StaffText(Score* s, Tid tid)
    : StaffTextBase(s, tid, ElementFlag::MOVABLE | ElementFlag::ON_STAFF)
{
}

}  // namespace Cv
