#ifndef CV_MIDIKEY_H
#define CV_MIDIKEY_H

#include <QList>

#include "keylist.h"
#include "mtrack.h"

namespace Cv {

class Staff;

// The key events of every track that has them, a later track winning at a tick.
KeyList findAllKeyList(const QList<MTrack>& tracks);
// The keys of the staves from the key events of their tracks.
void createKeys(QList<MTrack>& tracks);

// Keys of imported tracks.
namespace MidiKey {

// A candidate key and its count of matching semitone steps.
struct KeyData
{
    Key key = Key::C;
    int count = 0;
};

// The major key whose semitone steps the melodic steps of the tracks match best.
Key findKey(const QList<MTrack>& tracks);
// Key signatures on voice 0 of the staff; no C major at the start or after C major.
void assignKeyListToStaff(const KeyList& keyList, Staff* staff);
void recognizeMainKeySig(QList<MTrack>& tracks);

}  // namespace MidiKey
}  // namespace Cv

#endif
