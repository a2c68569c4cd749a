#include "tremolobar.h"

namespace Cv {

TremoloBar::TremoloBar(Score* s)
    : Element(s, ElementFlag::MOVABLE | ElementFlag::ON_STAFF)
{
}

}  // namespace Cv
