// MusicXML text directions.

#include "exportdirections.h"
#include "exportmusicxml.h"

namespace Cv {

void ExportMusicXml::dynamic(const Dynamic*, int) {}
void ExportMusicXml::tempoText(const TempoText*, int) {}
void ExportMusicXml::words(const TextBase*, int) {}
void ExportMusicXml::rehearsal(const RehearsalMark*, int) {}
void ExportMusicXml::tboxTextAsWords(const TextBase*, int, QPointF) {}
void ExportMusicXml::symbol(const Symbol*, int) {}

void openDirection(XmlWriter&, Attributes&, const Element*) {}
void closeDirection(XmlWriter&, int) {}
int tickDeltaInDivisions(const Fraction&, const Fraction&, int) { return 0; }
void writeMarker(XmlWriter&, const Marker*) {}
void writeJump(XmlWriter&, const Jump*) {}

}  // namespace Cv
