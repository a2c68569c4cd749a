/*
 * Derives the input cursor's position from its segment instead of storing it.
 */
#include "inputstate.h"

#include "segment.h"

namespace Cv {

Fraction InputState::tick() const
{
    return _segment ? _segment->tick() : Fraction(0, 1);
}

}  // namespace Cv
