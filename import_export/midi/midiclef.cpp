#include "midiclef.h"

namespace Cv {
namespace MidiClef {

void createClefs(Staff*, int, bool)
{
}

}  // namespace MidiClef
}  // namespace Cv
