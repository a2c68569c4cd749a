// MusicXML attributes: key and time signatures, clefs, transpositions.

#include "exportmusicxml.h"

namespace Cv {

void ExportMusicXml::keysig(const KeySig*, ClefType, int, bool) {}
void ExportMusicXml::timesig(const TimeSig*) {}
void ExportMusicXml::clef(int, const ClefType, const QString&) {}
void ExportMusicXml::exportDefaultClef(const Part*, const Measure*) {}
void ExportMusicXml::findAndExportClef(const Measure*, int, int, int) {}
void ExportMusicXml::keysigTimesig(const Measure*, const Part*) {}
void ExportMusicXml::writeInstrumentDetails(const Instrument*) {}

}  // namespace Cv
