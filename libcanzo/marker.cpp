#include "marker.h"

namespace Cv {

Marker::Marker(Score* s, Tid tid)
    : TextBase(s, tid, ElementFlag::MOVABLE | ElementFlag::ON_STAFF | ElementFlag::SYSTEM)
{
}

}  // namespace Cv
