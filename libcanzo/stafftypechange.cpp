/*
 * Constructs the element that marks a staff type change.
 */
#include "stafftypechange.h"

namespace Cv {

StaffTypeChange::StaffTypeChange(Score* s)
    : Element(s, ElementFlag(0x10))
{
}

}  // namespace Cv
