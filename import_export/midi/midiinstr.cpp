#include "midiinstr.h"

namespace Cv {
namespace MidiInstr {

void instrumentTemplatesChanged()
{
    // the import keeps no opened files' track choices yet: nothing to redo
}

}  // namespace MidiInstr
}  // namespace Cv
