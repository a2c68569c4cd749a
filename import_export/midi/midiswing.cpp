#include "midiswing.h"

namespace Cv {
namespace Swing {

void detectSwing(Staff*, MidiOperations::Swing)
{
}

}  // namespace Swing
}  // namespace Cv
