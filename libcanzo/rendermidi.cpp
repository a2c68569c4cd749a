#include "score.h"

namespace Cv {

// Stand-in: chords play on their instrument's first channel until channel
// switching lands with the playback renderer.
void Score::updateChannel()
{
}

}  // namespace Cv
