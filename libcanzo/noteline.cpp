/*
 * Constructs a note line by handing the score to TextLineBase.
 */
#include "noteline.h"

namespace Cv {

NoteLine::NoteLine(Score* s)
    : TextLineBase(s)
{
}

}  // namespace Cv
