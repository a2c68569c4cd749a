#ifndef CV_MIDICHORDNAME_H
#define CV_MIDICHORDNAME_H

#include <QList>
#include <map>

#include "mtrack.h"

namespace Cv {

// Chord names stored in MIDI files.
namespace MidiChordName {

void findChordNames(const std::multimap<int, MTrack>& tracks);
void setChordNames(QList<MTrack>& tracks);

}  // namespace MidiChordName
}  // namespace Cv

#endif
