// MusicXML line directions: hairpins, octave shifts, pedals, text lines.

#include "exportmusicxml.h"

namespace Cv {

void ExportMusicXml::hairpin(const Hairpin*, int, const Fraction&) {}
void ExportMusicXml::ottava(const Ottava*, int, const Fraction&) {}
void ExportMusicXml::pedal(const Pedal*, int, const Fraction&) {}
void ExportMusicXml::textLine(const TextLineBase*, int, const Fraction&) {}
int ExportMusicXml::findBracket(const TextLineBase*) const { return -1; }
int ExportMusicXml::findDashes(const TextLineBase*) const { return -1; }
int ExportMusicXml::findHairpin(const Hairpin*) const { return -1; }
int ExportMusicXml::findOttava(const Ottava*) const { return -1; }

}  // namespace Cv
