/*
 * Constructs the element as movable, with no data of its own.
 */
#include "ambitus.h"

namespace Cv {

Ambitus::Ambitus(Score* s)
    : Element(s, ElementFlag::MOVABLE)
{
}

}  // namespace Cv
