/*
 * Writes a score as an XML document to any device. saveFile() writes the header and the root
 * element, has write() go through the movements, and then checks that the device took everything
 * and that the reader would accept the texts. writeMovement() writes one score: settings first,
 * then parts, then the measures staff by staff, and for a master its part scores nested inside.
 * writtenRange() decides which staves and measures take part when a selection is saved. The
 * XmlWriter carries the current track, tick and their offsets from step to step, so these have to
 * be set before the elements that depend on them.
 */
#include "model/score.h"

#include <QBuffer>
#include <QFileDevice>
#include <QObject>

#include "playback/audio.h"
#include "core/canzo.h"
#include "core/cvversion.h"
#include "model/excerpt.h"
#include "file/deflatingdevice.h"
#include "file/xmltextcheck.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/part.h"
#include "model/revisions.h"
#include "model/scoreorder.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/style.h"
#include "xmlwriter.h"

namespace Cv {

bool Score::saveFile(QIODevice* device, bool compressed, bool selectedOnly)
{
    // The device may already hold data; the text check below begins at this position.
    const qint64 start = device->pos();
    XmlWriter xml(this, device);
    xml.setContainerMode(compressed);
    xml.header();
    // The remainder is padded to two digits: a CVC_VERSION of 302 gives "3.02", not "3.2".
    xml.stag(QString("cantoVia version=\"%1.%2\"").arg(CVC_VERSION / 100).arg(CVC_VERSION % 100, 2, 10, QChar('0')));
    // Left out in test mode, so the output does not change with the program's version and
    // revision.
    if (!Canzo::testMode) {
        xml.tag("programVersion", CANTOVIA_VERSION);
        xml.tag("programRevision", revision);
    }
    write(xml, selectedOnly);
    if (isMaster()) {
        const Revisions* r = static_cast<MasterScore*>(this)->revisions();
        if (r && r->trunk()) {
            r->write(xml);
        }
    }
    xml.etag();
    // Buffered text has to reach the device before its status, its error or its data are looked
    // at.
    xml.flush();
    // a write the device refused leaves the document incomplete
    QFileDevice* file = qobject_cast<QFileDevice*>(device);
    if (xml.status() != QTextStream::Ok || (file && (!file->flush() || file->error() != QFileDevice::NoError))) {
        Canzo::lastError = QObject::tr("Save File failed: %1").arg(device->errorString());
        return false;
    }
    // what the reader would refuse is not written
    XmlTextCheck written;
    // Stays null for a device that is neither a buffer nor a DeflatingDevice, and then the texts
    // are not checked. A buffer is scanned afterwards; a DeflatingDevice has made its check along
    // the way, since it does not keep the plain text.
    const XmlTextCheck* check = nullptr;
    if (const QBuffer* buffer = qobject_cast<const QBuffer*>(device)) {
        const QByteArray& data = buffer->data();
        written.add(data.constData() + start, data.size() - start);
        check = &written;
    } else if (const DeflatingDevice* deflating = dynamic_cast<const DeflatingDevice*>(device)) {
        check = &deflating->textCheck();
    }
    if (check && check->refused()) {
        // The shift by 20 divides by 1048576 and so turns bytes into MB.
        Canzo::lastError = QObject::tr("The score is not saved: a text in \"%1\" is longer than %2 MB, the limit "
                                       "for one text, and the file could not be opened again.")
                           .arg(check->element()).arg(XmlTextCheck::maxText >> 20);
        return false;
    }
    // Set after the last check, so a failed save leaves the score's version fields alone. A saved
    // selection is just an extract, and the score keeps its old values. The revision is read as
    // hexadecimal: "1f" becomes 31, and a text that is no number becomes 0.
    if (!selectedOnly) {
        setProgramVersion(CANTOVIA_VERSION);
        setProgramRevision(revision.toInt(nullptr, 16));
        setCvcVersion(CVC_VERSION);
    }
    return true;
}

void Score::write(XmlWriter& xml, bool selectedOnly)
{
    // A part score writes itself alone. This is also the path by which writeMovement() of the
    // master writes its part scores.
    if (!isMaster()) {
        writeMovement(xml, selectedOnly);
        return;
    }
    // Goes back to the first movement, so the file holds all of them in order, whichever one the
    // save was started from.
    MasterScore* first = static_cast<MasterScore*>(this);
    while (first->prev()) {
        first = first->prev();
    }
    for (MasterScore* m = first; m; m = m->next()) {
        m->writeMovement(xml, selectedOnly);
    }
}

// The staff range written, from first (inclusive) to end (exclusive), and
// the measure range: the whole score, or in selection mode the parts that
// hold the selected staves, from the selection's first measure to the one
// after its last.
struct WrittenRange {
    int staffStart = 0;
    int staffEnd = 0;
    MeasureBase* measureStart = nullptr;
    MeasureBase* measureEnd = nullptr;
};

static WrittenRange writtenRange(Score* score, bool selectedOnly)
{
    WrittenRange r;
    if (!selectedOnly) {
        r.staffEnd = score->nstaves();
        r.measureStart = score->first();
        return r;
    }
    const Selection& sel = score->selection();
    Staff* first = score->staff(sel.staffStart());
    Staff* last = score->staff(sel.staffEnd() - 1);
    // Without a usable range selection the defaults stand: no staves and a null measureStart, so
    // writeMovement() writes neither parts nor staves.
    if (!sel.isRange() || !first || !last || !sel.startSegment()) {
        return r;
    }
    // Widened to whole parts. With parts on staves 0, 1-2 and 3, a selection of staff 2 alone
    // starts in the part at staff 1, which has two staves, so the range is 1 to 3 (exclusive).
    r.staffStart = score->staffIdx(first->part());
    r.staffEnd = score->staffIdx(last->part()) + last->part()->nstaves();
    Measure* m = sel.startSegment()->measure();
    // A selection that starts on a multi-measure rest begins with the first of the measures it
    // stands for.
    r.measureStart = m->mmRestCount() > 0 ? m->mmRestFirst() : m;
    // A selection without an end segment reaches to the end of the score; a null measureEnd lets
    // the loop run until there is no next measure.
    r.measureEnd = sel.endSegment() ? sel.endSegment()->measure()->next() : nullptr;
    return r;
}

void Score::writeMovement(XmlWriter& xml, bool selectedOnly)
{
    // the channels write their ports only when the mapping is not the simple one
    masterScore()->checkMidiMapping();
    // hidden parts are shown while the multi-measure rests are laid out, then
    // hidden again for writing; directly, so that a command the user has
    // open is neither joined nor rolled back
    if (styleB(Sid::createMultiMeasureRests)) {
        QList<Part*> hidden;
        for (Part* part : _parts) {
            if (!part->show()) {
                part->setShow(true);
                hidden.append(part);
            }
        }
        // The extra layout is needed just when some part was hidden; otherwise the rests are used
        // as they are.
        if (!hidden.isEmpty()) {
            doLayoutRange(Fraction(0, 1), Fraction(-1, 1));
            for (Part* part : hidden) {
                part->setShow(false);
            }
        }
    }

    xml.stag(this);
    if (excerpt()) {
        const QMultiMap<int, int>& tracks = excerpt()->tracks();
        // A complete map, with as many entries as the score has voices (two staves of four voices
        // make eight), is left out, as is an empty one.
        if (!tracks.isEmpty() && tracks.size() != nstaves() * VOICES) {
            for (auto it = tracks.cbegin(); it != tracks.cend(); ++it) {
                xml.tagE(QString("Tracklist sTrack=\"%1\" dstTrack=\"%2\"").arg(it.key()).arg(it.value()));
            }
        }
    }
    if (_layoutMode == LayoutMode::LINE) {
        xml.tag("layoutMode", "line");
    } else if (_layoutMode == LayoutMode::SYSTEM) {
        xml.tag("layoutMode", "system");
    }
    // Audio is stored as an entry of the container, so a plain document does not mention it.
    if (isMaster() && xml.containerMode()) {
        const MasterScore* ms = static_cast<MasterScore*>(this);
        if (ms->showOmr()) {
            xml.tag("showOmr", true);
        }
        if (ms->audio()) {
            xml.tag("playMode", int(_playMode));
            ms->audio()->write(xml);
        }
    }
    for (int i = 0; i < 32; ++i) {
        // Unused tags are skipped but the ids keep their places: tags 0 and 5 are written with ids
        // 0 and 5.
        if (!_layerTags[i].isEmpty()) {
            xml.tag(QString("LayerTag id=\"%1\" tag=\"%2\"").arg(i).arg(XmlWriter::xmlString(_layerTags[i])),
                    _layerTagComments[i]);
        }
    }
    // Layer 0 is not written. _currentLayer is an index that still counts it.
    for (int i = 1; i < _layers.size(); ++i) {
        const Layer& l = _layers[i];
        xml.tagE(QString("Layer name=\"%1\" mask=\"%2\"").arg(XmlWriter::xmlString(l.name)).arg(l.tags));
    }
    xml.tag("currentLayer", _currentLayer);
    // a part score keeps no synthesizer settings of its own
    if (isMaster() && isTopScore() && !Canzo::testMode) {
        static_cast<MasterScore*>(this)->synthesizerState().write(xml, false);
    }
    if (_pageNumberOffset) {
        xml.tag("page-offset", _pageNumberOffset);
    }
    xml.tag("Division", Canzo::division);
    xml.setCurrentTrack(-1);
    // The style is written for top scores alone.
    if (isTopScore()) {
        style().save(xml, true);
    }
    xml.tag("showInvisible", _showInvisible);
    xml.tag("showUnprintable", _showUnprintable);
    xml.tag("showFrames", _showFrames);
    xml.tag("showMargins", _showPageborders);
    // Written just when it is off; a document without the tag means on.
    if (!_markIrregularMeasures) {
        xml.tag("markIrregularMeasures", false);
    }
    for (auto it = _metaTags.cbegin(); it != _metaTags.cend(); ++it) {
        // These two depend on the machine and the day, so they are kept out of test output and
        // templates.
        if ((Canzo::testMode || Canzo::saveTemplateMode) && (it.key() == "platform" || it.key() == "creationDate")) {
            continue;
        }
        xml.tag(QString("metaTag name=\"%1\"").arg(it.key().toHtmlEscaped()), it.value());
    }
    if (_scoreOrder && !_scoreOrder->isCustom()) {
        // the order written knows the families of this score's instruments
        ScoreOrder order(*_scoreOrder);
        order.updateInstruments(this);
        order.write(xml);
    }

    xml.setCurrentTrack(0);
    const WrittenRange range = writtenRange(this, selectedOnly);

    for (const Part* part : _parts) {
        if (selectedOnly) {
            const int first = staffIdx(part);
            // The range covers whole parts, so a part lies either inside it or outside. For the
            // range 1 to 3, the part at staff 0 starts too early, and the one at staff 3 would end
            // at 4.
            if (first < range.staffStart || first + part->nstaves() > range.staffEnd) {
                continue;
            }
        }
        part->write(xml);
    }

    xml.setCurrentTrack(0);
    // Shifts the tracks back by the staves that were skipped, to match the Staff ids below, which
    // count from 1 again. For a whole score the offset is 0.
    xml.setTrackOffset(-range.staffStart * VOICES);
    if (range.measureStart) {
        const bool mmRests = styleB(Sid::createMultiMeasureRests);
        for (int staffIdx = range.staffStart; staffIdx < range.staffEnd; ++staffIdx) {
            // With a range that starts at staff 1, staves 1 and 2 become ids 1 and 2.
            xml.stag(QString("Staff id=\"%1\"").arg(staffIdx - range.staffStart + 1));
            // Each staff goes through the same measures again, so the tick returns to the start of
            // the range.
            xml.setCurrentTick(range.measureStart->tick());
            xml.setTickOffset(range.measureStart->tick());
            xml.setCurrentTrack(staffIdx * VOICES);
            // Elements that belong to the whole system are left to the first staff written, or
            // they would be repeated in each one.
            const bool writeSystemElements = staffIdx == range.staffStart;
            bool firstMeasure = true;
            bool forceTimeSig = false;
            for (MeasureBase* m = range.measureStart; m && m != range.measureEnd; m = m->next()) {
                if (selectedOnly && m->isMeasure()) {
                    // The time signature in force may stand before the selection, so the first
                    // measure of a selection has to write one. Boxes ahead of that measure do not
                    // use up the flag.
                    forceTimeSig = firstMeasure;
                    firstMeasure = false;
                }
                // Anything but a measure belongs to no single staff and is written once, with
                // staff 0.
                if (m->isMeasure() || staffIdx == 0) {
                    m->write(xml, staffIdx, writeSystemElements, forceTimeSig);
                }
                // The multi-measure rest hangs on its first measure and is not met by next(). It
                // is written right after that measure, before the tick moves on, because both
                // start at the same place.
                if (mmRests && m->isMeasure() && static_cast<Measure*>(m)->mmRest()) {
                    static_cast<Measure*>(m)->mmRest()->write(xml, staffIdx, writeSystemElements, forceTimeSig);
                }
                xml.setCurrentTick(m->endTick());
            }
            xml.etag();
        }
    }

    xml.setCurrentTrack(-1);
    if (isMaster()) {
        // Part scores are nested inside the master's element, before it is closed. A saved
        // selection leaves them out. The comparison with this prevents a score from writing itself
        // without end.
        if (!selectedOnly) {
            for (const Excerpt* ex : excerpts()) {
                if (ex->partScore() && ex->partScore() != this) {
                    ex->partScore()->write(xml, false);
                }
            }
        }
    } else {
        xml.tag("name", excerpt() ? excerpt()->title() : QString());
    }
    xml.etag();
}

}  // namespace Cv
