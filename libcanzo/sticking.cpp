/*
 * Creates sticking texts with their own text style, movable on the staff.
 */
#include "sticking.h"

namespace Cv {

Sticking::Sticking(Score* s)
    : TextBase(s, Tid::STICKING, ElementFlag::MOVABLE | ElementFlag::ON_STAFF)
{
}

}  // namespace Cv
