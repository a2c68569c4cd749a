#ifndef CV_MIDIDRUM_H
#define CV_MIDIDRUM_H

#include <QList>
#include <map>

#include "mtrack.h"

namespace Cv {

// Drum tracks of MIDI files.
namespace MidiDrum {

void splitDrumVoices(std::multimap<int, MTrack>& tracks);
void splitDrumTracks(std::multimap<int, MTrack>& tracks);
void setStaffBracketForDrums(QList<MTrack>& tracks);

}  // namespace MidiDrum
}  // namespace Cv

#endif
