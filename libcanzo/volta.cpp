#include "volta.h"

namespace Cv {

Volta::Volta(Score* s)
    : TextLineBase(s, ElementFlag::SYSTEM)
{
    setPlacement(Placement::ABOVE);
    setAnchor(Anchor::MEASURE);
}

}  // namespace Cv
