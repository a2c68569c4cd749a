// MusicXML notes, chords and rests.

#include "exportmusicxml.h"

namespace Cv {

void ExportMusicXml::writeElement(Element*, const Measure*, int, bool) {}
void ExportMusicXml::chord(Chord*, int, const std::vector<Lyrics*>*, bool) {}
void ExportMusicXml::rest(Rest*, int) {}

}  // namespace Cv
