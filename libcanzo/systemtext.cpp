/*
 * Builds staff text that is movable and flagged as belonging to the system.
 */
#include "systemtext.h"

namespace Cv {

SystemText::SystemText(Score* s, Tid tid)
    : StaffTextBase(s, tid, ElementFlag::MOVABLE | ElementFlag::ON_STAFF | ElementFlag::SYSTEM)
{
}

}  // namespace Cv
