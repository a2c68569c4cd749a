// Continuous layout: the score as one endless system on one page.

#include "layout/layoutcontext.h"
#include "score.h"

namespace Cv {

void Score::layoutLinear(bool, LayoutContext&)
{
}

}  // namespace Cv
