#include "jump.h"

namespace Cv {

Jump::Jump(Score* s)
    : TextBase(s, Tid::REPEAT_RIGHT, ElementFlag::MOVABLE | ElementFlag::SYSTEM)
{
}

}  // namespace Cv
