// MusicXML layout: tenths, print elements, credits and work.

#include "exportmusicxml.h"

namespace Cv {

double ExportMusicXml::getTenthsFromInches(double) const { return 0.0; }
double ExportMusicXml::getTenthsFromDots(double) const { return 0.0; }
void ExportMusicXml::print(const Measure*, int, int, int, const MeasurePrintContext&) {}
void ExportMusicXml::credits(XmlWriter&) {}
void ExportMusicXml::work() {}

}  // namespace Cv
