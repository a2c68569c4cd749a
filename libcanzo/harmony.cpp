#include "harmony.h"

namespace Cv {

Harmony::Harmony(Score* s)
    : TextBase(s, Tid::HARMONY_A, ElementFlag::MOVABLE | ElementFlag::ON_STAFF)
{
}

}  // namespace Cv
