// Checks of a score's consistency: measures, keys and slurs, with the
// problems found reported as text.

#include "score.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QFileInfo>

#include "notes/accidental.h"
#include "notes/beam.h"
#include "marks/breath.h"
#include "core/canzo.h"
#include "undo/changeelement.h"
#include "undo/changekeysig.h"
#include "undo/changespannerelements.h"
#include "undo/changestyleval.h"
#include "notes/chord.h"
#include "notes/chordrest.h"
#include "edit/cmdstate.h"
#include "core/cvversion.h"
#include "notes/durationelement.h"
#include "excerpt.h"
#include "file/imagestore.h"
#include "file/safefilewriter.h"
#include "marks/fermata.h"
#include "undo/insertmstaff.h"
#include "instruments/instrument.h"
#include "instruments/instrumenttemplate.h"
#include "signatures/keysig.h"
#include "linkedelements.h"
#include "location.h"
#include "text/lyrics.h"
#include "masterscore.h"
#include "measure.h"
#include "movements.h"
#include "notes/note.h"
#include "page.h"
#include "part.h"
#include "notes/pitchspelling.h"
#include "text/rehearsalmark.h"
#include "playback/repeatlist.h"
#include "notes/rest.h"
#include "revisions.h"
#include "symbols/scorefont.h"
#include "segment.h"
#include "spanners/spanner.h"
#include "staff.h"
#include "system.h"
#include "maps/tempomap.h"
#include "text/tempotext.h"
#include "text/text.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"
#include "undo/undo.h"
#include "undo/undocommands.h"
#include "signatures/clef.h"
#include "notes/durationlist.h"
#include "spanners/tie.h"
#include "notes/tuplet.h"
#include "core/cantoviaview.h"
#include "instruments/drumset.h"
#include "edit/editdata.h"
#include "instruments/stringdata.h"
#include "core/utils.h"
#include "marks/layoutbreak.h"
#include "file/xmlwriter.h"
#include "element.h"
#include "notes/durationtype.h"
#include "notes/notetype.h"
#include <algorithm>
#include "edit/elementpattern.h"
#include "position.h"
#include "segmentnav.h"
#include "style/stafftype.h"
#include "spanners/tiesegment.h"
#include "spanners/glissando.h"
#include "spanners/glissandosegment.h"
#include <QBuffer>
#include <QObject>
#include "measurebase.h"
#include "file/xmlreader.h"
#include "layout/shape.h"
#include <vector>

namespace Cv {

// Compares what a score's measures contain with what their lengths and the staff maps say.
// sanityCheck adds up the chords and rests of each voice, describes mismatches with the help of
// fractionText, and leaves the text in Canzo::lastError or writes it as JSON to a named file. It
// also changes the score, as it resizes a measure rest in a first voice that does not fill its
// measure. checkKeys sets the key signatures found in the measures against the key map of each
// staff and returns only a flag.
static QString fractionText(const Fraction& f)
{
    return QString("%1/%2").arg(f.numerator()).arg(f.denominator());
}

bool Score::sanityCheck(const QString& name)
{
    bool result = true;
    QString error;
    // This is a plain count from 1 in score order, used in the messages whatever number a measure
    // may show.
    int mNumber = 1;
    for (Measure* m = firstMeasure(); m; m = m->nextMeasure(), ++mNumber) {
        const Fraction mLen = m->ticks();
        for (int staffIdx = 0; staffIdx < nstaves(); ++staffIdx) {
            // The totals start from zero again for every staff of every measure.
            Fraction voices[VOICES];
            Rest* fmrest0 = nullptr;
            for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
                for (int v = 0; v < VOICES; ++v) {
                    Element* e = s->element(staffIdx * VOICES + v);
                    if (!e) {
                        continue;
                    }
                    ChordRest* cr = static_cast<ChordRest*>(e);
                    voices[v] += cr->actualTicks();
                    if (v == 0 && cr->type() == ElementType::REST && cr->actualDurationType().isMeasure()) {
                        fmrest0 = static_cast<Rest*>(cr);
                    }
                }
            }
            // The first voice has to fill the measure exactly. In a 3/4 measure a half and an
            // eighth add up to 5/8, which is reported; a sum above 3/4 is reported as well.
            if (voices[0] != mLen) {
                error += QString("%1\n").arg(QObject::tr("Measure %1, staff %2 incomplete. Expected: %3; Found: %4")
                                             .arg(mNumber).arg(staffIdx + 1)
                                             .arg(fractionText(mLen), fractionText(voices[0])));
                // A measure rest is fitted to the measure, but this call still fails, because the
                // mismatch was found and its message is already recorded.
                if (fmrest0) {
                    fmrest0->setTicks(mLen);
                    if (fmrest0->actualTicks() != mLen) {
                        fprintf(stderr, "whoo???\n");
                    }
                }
                result = false;
            }
            for (int v = 1; v < VOICES; ++v) {
                // The other voices may be empty or partly filled, so only an excess counts. In 4/4
                // a second voice of 1/2 passes and one of 5/4 does not.
                if (voices[v] > mLen) {
                    error += QString("%1\n").arg(
                        QObject::tr("Measure %1, staff %2, voice %3 too long. Expected: %4; Found: %5")
                        .arg(mNumber).arg(staffIdx + 1).arg(v + 1)
                        .arg(fractionText(mLen), fractionText(voices[v])));
                    result = false;
                }
            }
        }
    }
    // Without a file name the text goes to lastError, and a clean score replaces an older message
    // with an empty one. With a file name lastError is left as it was.
    if (name.isEmpty()) {
        Canzo::lastError = error;
        return result;
    }
    QJsonObject json;
    // The number works like an exit status, with 0 for success, the reverse of the bool returned.
    json.insert("result", result ? 0 : 1);
    if (!result) {
        // The last line end is trimmed off and the inner ones become a backslash and an n. The
        // JSON writer escapes that backslash again, so a reader of the file gets the two
        // characters and not a line break.
        json.insert("error", error.trimmed().replace("\n", "\\n"));
    }
    // The file is written first, since the other order would skip it for just those scores that
    // fail. False can therefore also mean that writing failed.
    return SafeFileWriter::writeFile(name, QJsonDocument(json).toJson(QJsonDocument::Compact)) && result;
}

bool Score::checkKeys()
{
    bool rc = true;
    for (int i = 0; i < nstaves(); ++i) {
        Staff* st = staff(i);
        // The map's own key at the start is the first expectation, so a staff without a written
        // signature passes until one appears.
        Key k = st->keySigEvent(Fraction(0, 1)).key();
        for (Measure* m = firstMeasure(); m; m = m->nextMeasure()) {
            // Only a signature at the very start of a measure is seen. Its key is then expected in
            // each following measure until another one replaces it.
            Segment* s = m->findSegment(SegmentType::KeySig, m->tick());
            if (s) {
                Element* e = s->element(i * VOICES);
                if (e && e->type() == ElementType::KEY_SIG) {
                    k = static_cast<KeySig*>(e)->key();
                }
            }
            if (st->keySigEvent(m->tick()).key() != k) {
                rc = false;
            }
        }
    }
    return rc;
}

// A hook for diagnostics: nothing is reported.
void Score::checkScore()
{
    checkSlurs();
}

}  // namespace Cv
