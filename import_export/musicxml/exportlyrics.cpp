// MusicXML lyrics.

#include "exportmusicxml.h"

namespace Cv {

void ExportMusicXml::lyrics(const std::vector<Lyrics*>*, int) {}

}  // namespace Cv
