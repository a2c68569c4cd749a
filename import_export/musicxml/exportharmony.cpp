// MusicXML chord symbols and fretboard diagrams.

#include "exportmusicxml.h"

namespace Cv {

void ExportMusicXml::harmony(const Harmony*, const FretDiagram*, int) {}

}  // namespace Cv
