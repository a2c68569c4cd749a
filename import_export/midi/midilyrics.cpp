#include "midilyrics.h"

namespace Cv {
namespace MidiLyrics {

void extractLyricsToMidiData(const MidiFile*)
{
}

void setLyricsToScore(QList<MTrack>&)
{
}

}  // namespace MidiLyrics
}  // namespace Cv
