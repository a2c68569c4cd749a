#ifndef CV_MIDIKEY_H
#define CV_MIDIKEY_H

#include <QList>

#include "mtrack.h"

namespace Cv {

// The keys of the staves from the key events of their tracks.
void createKeys(QList<MTrack>& tracks);

// Keys of imported tracks.
namespace MidiKey {

void recognizeMainKeySig(QList<MTrack>& tracks);

}  // namespace MidiKey
}  // namespace Cv

#endif
