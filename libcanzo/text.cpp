#include "text.h"

namespace Cv {

Text::Text(Score* s, Tid tid)
    : TextBase(s, tid)
{
}

}  // namespace Cv
