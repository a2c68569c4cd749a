// MusicXML bar lines, repeats and endings.

#include "exportmusicxml.h"

namespace Cv {

void ExportMusicXml::barlineLeft(const Measure*) {}
void ExportMusicXml::barlineRight(const Measure*, int, int) {}
void ExportMusicXml::barlineMiddle(const BarLine*) {}

}  // namespace Cv
