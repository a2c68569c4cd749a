// MusicXML lyrics.

#include "canzotexttomxml.h"
#include "exportmusicxml.h"
#include "exportsupport.h"

#include "text/lyrics.h"
#include "model/score.h"

namespace Cv {

// Writes the lyrics of one track in list order. A null list writes nothing, and null entries,
// empty texts and lyrics of other tracks are passed over.
void ExportMusicXml::lyrics(const std::vector<Lyrics*>* ll, int trk)
{
    if (!ll) {
        return;
    }
    for (const Lyrics* l : *ll) {
        if (!l || l->xmlText().isEmpty() || l->track() != trk) {
            continue;
        }
        // Verses count from 0 in the score and from 1 in the file, so no() of 0 gives number="1".
        _xml.stag(QString("lyric number=\"%1\"").arg(l->no() + 1) + colorAttribute(l) + positioningAttributes(l));
        QString syllabic;
        switch (l->syllabic()) {
        case Lyrics::Syllabic::SINGLE:
            syllabic = "single";
            break;
        case Lyrics::Syllabic::BEGIN:
            syllabic = "begin";
            break;
        case Lyrics::Syllabic::END:
            syllabic = "end";
            break;
        case Lyrics::Syllabic::MIDDLE:
            syllabic = "middle";
            break;
        }
        _xml.tag("syllabic", syllabic);

        const Score* s = l->score();
        CharFormat defFmt;
        defFmt.setFontFamily(s->styleV(Sid::lyricsEvenFontFace).toString());
        defFmt.setFontSize(s->styleD(Sid::lyricsOddFontSize));
        CanzoTextToMXML mttm("text", QString(), defFmt, s->styleV(Sid::MusicalTextFont).toString());
        mttm.writeTextFragments(l->fragmentList(), _xml);

        // A length other than zero means the syllable is held over further notes, which extend
        // marks; it has to follow the text inside the lyric element.
        if (l->ticks().isNotZero()) {
            _xml.tagE("extend");
        }
        _xml.etag();
    }
}

}  // namespace Cv
