#ifndef CV_MIDIDRUM_H
#define CV_MIDIDRUM_H

#include <QList>
#include <map>
#include <vector>

#include "mtrack.h"

namespace Cv {

// Drum tracks of MIDI files.
namespace MidiDrum {

// Notes of second-voice instruments of the standard drum set into voice 1.
void splitDrumVoices(std::multimap<int, MTrack>& tracks);
// Drum tracks whose staff split is on become one track per pitch, the highest first.
void splitDrumTracks(std::multimap<int, MTrack>& tracks);
// One bracket over the staves that came from one drum track.
void setStaffBracketForDrums(QList<MTrack>& tracks);

// Moves the notes of the indexes into voice 1; chord then points at the chord holding them.
void splitChord(ChordMap::iterator& chord, const std::vector<int>& noteIndexes, ChordMap& chords);
std::map<int, MTrack> splitDrumTrack(const MTrack& track);
MTrack& getNewTrack(std::map<int, MTrack>& newTracks, const MTrack& track, int pitch);

}  // namespace MidiDrum
}  // namespace Cv

#endif
