#include "midikey.h"

namespace Cv {

void createKeys(QList<MTrack>&)
{
}

namespace MidiKey {

void recognizeMainKeySig(QList<MTrack>&)
{
}

}  // namespace MidiKey
}  // namespace Cv
