/*
 * Constructs the palm-mute line, leaving everything but the score to TextLineBase.
 */
#include "palmmute.h"

namespace Cv {

PalmMute::PalmMute(Score* s)
    : TextLineBase(s)
{
}

}  // namespace Cv
