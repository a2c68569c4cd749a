// MusicXML notations of notes and rests.

#include "exportmusicxml.h"

namespace Cv {

SlurHandler::SlurHandler()
{
    for (int i = 0; i < 6; ++i) {
        _slur[i] = nullptr;
        _started[i] = false;
    }
}

void SlurHandler::doSlurs(const ChordRest*, Notations&, XmlWriter&) {}

GlissandoHandler::GlissandoHandler()
{
    for (int i = 0; i < 6; ++i) {
        _glissNote[i] = nullptr;
        _slideNote[i] = nullptr;
    }
}

void GlissandoHandler::doGlissandoStart(Glissando*, Notations&, XmlWriter&) {}
void GlissandoHandler::doGlissandoStop(Glissando*, Notations&, XmlWriter&) {}

void ExportMusicXml::chordAttributes(Chord*, Notations&, Technical&, TrillHash&, TrillHash&) {}
void ExportMusicXml::wavyLineStartStop(const ChordRest*, Notations&, Ornaments&, TrillHash&, TrillHash&) {}
int ExportMusicXml::findTrill(const Trill*) const { return -1; }

}  // namespace Cv
