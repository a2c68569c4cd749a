// The "Style" element of older files.

#include "core/canzo.h"
#include "text/chordlist.h"
#include "model/element.h"
#include "file/read206.h"
#include "model/score.h"
#include "symbols/scorefont.h"
#include "style/style.h"
#include "xmlreader.h"

namespace Cv {

// Unloads the list first, so that the file's chord list replaces the loaded one, and then marks
// the style as having a custom list.
void readOldChordList(CvStyle* style, XmlReader& e)
{
    ChordList* cl = style->chordList();
    cl->unload();
    // the list renames "CantoJazz" fonts itself
    cl->read(e);
    style->setCustomChordList(true);
}

void readStyle206(Score* score, XmlReader& e)
{
    CvStyle& style = score->style();
    // Kept from before the loop, which may overwrite it: in FLOAT layout mode the score gets its
    // old spatium back at the end.
    const QVariant oldSpatium = style.value(Sid::spatium);
    const QString oldChordDescriptionFile = style.value(Sid::chordDescriptionFile).toString();
    bool chordListTag = false;
    // The table outlives one read, so entries of a file read earlier must go before
    // readTextStyle206 adds new ones.
    excessTextStyles206().clear();
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "TextStyle") {
            readTextStyle206(&style, e, excessTextStyles206());
        } else if (tag == "pedalY") {
            style.set(Sid::pedalPosBelow, QPointF(0.0, e.readDouble()));
        } else if (tag == "lyricsDistance") {
            style.set(Sid::lyricsPosBelow, QPointF(0.0, e.readDouble()));
        } else if (tag == "lyricsMinBottomDistance") {
            e.skipCurrentElement();
        } else if (tag == "endBarDistance") {
            // The stored distance includes both bar widths: 0.5 read with widths 0.2 and 0.3
            // becomes 1.0.
            const double d = e.readDouble() + style.value(Sid::barWidth).value<Spatium>().val()
                             + style.value(Sid::endBarWidth).value<Spatium>().val();
            style.set(Sid::endBarDistance, QVariant::fromValue(Spatium(d)));
        } else if (tag == "ChordList") {
            readOldChordList(&style, e);
            chordListTag = true;
        } else if (tag == "harmonyY") {
            // The sign flips between the two forms: -2 is stored as BELOW with a y offset of 2.
            const double y = e.readDouble();
            style.set(Sid::harmonyPlacement, int(y < 0.0 ? Placement::BELOW : Placement::ABOVE));
            style.set(Sid::chordSymbolAPosBelow, QPointF(0.0, -y));
        } else {
            readStyleTag(&style, e);
        }
    }
    if (Canzo::harmonyPlayDisableCompatibility && !Canzo::testMode) {
        style.set(Sid::harmonyPlay, false);
    }
    finishChordList(&style, oldChordDescriptionFile, chordListTag);
    // Done after the loop, so it catches the name whether the file or the defaults supplied it.
    if (style.value(Sid::MusicalTextFont).toString() == "CantoJazz") {
        style.set(Sid::MusicalTextFont, QString("CantoJazz Text"));
    }
    if (score->layoutMode() == LayoutMode::FLOAT) {
        style.set(Sid::spatium, oldSpatium);
    }
    score->setScoreFont(ScoreFont::fontFactory(style.value(Sid::MusicalSymbolFont).toString()));
}

}  // namespace Cv
