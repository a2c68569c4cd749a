/*
 * Makes a symbol preset to the divider glyph, flagged as a system element that cannot be selected.
 */
#include "systemdivider.h"

namespace Cv {

SystemDivider::SystemDivider(Score* s)
    : Symbol(s, ElementFlag::SYSTEM | ElementFlag::NOT_SELECTABLE)
{
    setSym(SymId::systemDivider);
}

}  // namespace Cv
