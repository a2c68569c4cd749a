#ifndef CV_MIDILYRICS_H
#define CV_MIDILYRICS_H

#include <QList>

#include "mtrack.h"

namespace Cv {

class MidiFile;

// Lyrics and titles of MIDI files.
namespace MidiLyrics {

void extractLyricsToMidiData(const MidiFile* mf);
void setLyricsToScore(QList<MTrack>& tracks);

}  // namespace MidiLyrics
}  // namespace Cv

#endif
