/*
 * Constructs the element from the score alone, without passing element flags.
 */
#include "bagpipeembellishment.h"

namespace Cv {

BagpipeEmbellishment::BagpipeEmbellishment(Score* s)
    : Element(s)
{
}

}  // namespace Cv
