#include "ossia.h"

namespace Cv {

Ossia::Ossia(Score* s)
    : Element(s)
{
}

}  // namespace Cv
