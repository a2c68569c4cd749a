#ifndef CV_MIDIKEY_H
#define CV_MIDIKEY_H

#include <map>

#include <QList>

#include "signatures/keylist.h"
#include "mtrack.h"

namespace Cv {

class KeySigEvent;
class MidiEvent;
class Staff;

// The key events of every track that has them, a later track winning at a tick.
KeyList findAllKeyList(const QList<MTrack>& tracks);
// The key events of the tracks without notes (the conductor track of a file).
KeyList findMetaTrackKeys(const std::multimap<int, MTrack>& tracks);
// The keys of the staves from the key events of their tracks; the keys of
// the tracks without notes reach every staff whose track has none of its own.
void createKeys(QList<MTrack>& tracks, const KeyList& metaTrackKeys = KeyList());

// Keys of imported tracks.
namespace MidiKey {

// A candidate key and its count of matching semitone steps.
struct KeyData
{
    Key key = Key::C;
    int count = 0;
};

// The key and mode of a key signature event; false when it holds no valid key.
bool keySigEventOf(const MidiEvent& event, KeySigEvent* ke);
// The major key whose semitone steps the melodic steps of the tracks match best.
Key findKey(const QList<MTrack>& tracks);
// Key signatures on voice 0 of the staff; no C major at the start or after C major.
void assignKeyListToStaff(const KeyList& keyList, Staff* staff);
void recognizeMainKeySig(QList<MTrack>& tracks);

}  // namespace MidiKey
}  // namespace Cv

#endif
