// Where each segment or measure lies on the page images and when the
// performance reaches it, for score-following players.

#include <algorithm>
#include <cmath>

#include <QHash>
#include <QBuffer>

#include "file/scorefiles.h"
#include "core/canzo.h"
#include "file/safefilewriter.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/page.h"
#include "prefs/preferences.h"
#include "libcanzo/playback/repeatlist.h"
#include "model/segment.h"
#include "layout/shape.h"
#include "model/system.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// Numbers of the elements of the document being written.
QHash<const void*, int> positionElementIds;

// Depends on the resolution set for PNG export, so that the positions follow the size of those
// images. A resolution equal to DPI gives a scale of 12.
double positionScale()
{
    return preferences.getDouble("export/png/resolution") / DPI * 12.0;
}

// Numbers run without gaps: a segment whose measure has no system is skipped before id is raised,
// and gets no events later.
void writeSegmentPositions(Score* score, XmlWriter& xml, double scale)
{
    int id = 0;
    Measure* first = score->firstMeasureMM();
    for (Segment* s = first ? first->first(SegmentType::ChordRest) : nullptr; s;
         s = s->next1MM(SegmentType::ChordRest)) {
        double sx = 0.0;
        for (int track = 0; track < score->ntracks(); ++track) {
            // a chord has no box of its own: its width is its outline's
            if (const Element* e = s->element(track)) {
                const Shape shape = e->shape();
                sx = std::max(sx, shape.left() + shape.right());
            }
        }
        const System* system = s->measure()->system();
        if (!system) {
            continue;
        }
        const QPointF p = s->pagePos();
        // x, y and sy are cut to whole numbers, so 129.6 is written as 129, while sx keeps its
        // fraction.
        xml.tagE(QString("element id=\"%1\" x=\"%2\" y=\"%3\" sx=\"%4\" sy=\"%5\" page=\"%6\"")
                     .arg(id)
                     .arg(int(p.x() * scale))
                     .arg(int(p.y() * scale))
                     .arg(sx * scale)
                     .arg(int(system->height() * scale))
                     .arg(score->pages().indexOf(system->page())));
        // The number just written is kept under the segment's address, by which writePositionEvent
        // finds it again.
        positionElementIds.insert(s, id++);
    }
}

// Takes x and width from the measure but y and height from its system, so all measures of a system
// get the same vertical extent. Nothing is rounded here.
void writeMeasurePositions(Score* score, XmlWriter& xml, double scale)
{
    int id = 0;
    for (Measure* m = score->firstMeasureMM(); m; m = m->nextMeasureMM()) {
        const System* system = m->system();
        if (!system) {
            continue;
        }
        xml.tagE(QString("element id=\"%1\" x=\"%2\" y=\"%3\" sx=\"%4\" sy=\"%5\" page=\"%6\"")
                     .arg(id)
                     .arg(m->pagePos().x() * scale)
                     .arg(system->pagePos().y() * scale)
                     .arg(m->width() * scale)
                     .arg(system->height() * scale)
                     .arg(score->pages().indexOf(system->page())));
        positionElementIds.insert(m, id++);
    }
}

// Expects a tick with repeats already unrolled. Elements that were given no number are passed over
// without an event. The time is multiplied by 1000 and rounded, so 1.25 becomes 1250.
void writePositionEvent(XmlWriter& xml, const RepeatList* rl, const void* element, int tick)
{
    const auto i = positionElementIds.constFind(element);
    if (i == positionElementIds.constEnd()) {
        return;
    }
    xml.tagE(QString("event elid=\"%1\" position=\"%2\"").arg(*i).arg(std::lround(rl->utick2utime(tick) * 1000.0)));
}

// Every visit of each numbered element in play order, repeats unrolled.
void writePositionEvents(Score* score, XmlWriter& xml, bool segments)
{
    score->masterScore()->setExpandRepeats(true);
    const RepeatList* rl = score->repeatList();
    for (const RepeatSegment* rs : *rl) {
        const int start = rs->tick;
        const int end = start + rs->len();
        // What this visit adds to the written ticks. If a passage at tick 0 is played again from
        // unrolled tick 7680, the offset is 7680 and a segment at tick 480 gets its second event
        // at 8160.
        const int offset = rs->utick - rs->tick;
        for (Measure* m = score->tick2measureMM(Fraction::fromTicks(start)); m; m = m->nextMeasureMM()) {
            if (segments) {
                for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
                    writePositionEvent(xml, rl, s, s->tick().ticks() + offset);
                }
            } else {
                writePositionEvent(xml, rl, m, m->tick().ticks() + offset);
            }
            // Stops after the measure that reaches the end of the repeat segment; without this the
            // loop would run on to the end of the score on each visit.
            if (m->endTick().ticks() >= end) {
                break;
            }
        }
    }
}

}  // namespace

// The elements have to be written before the events, because that pass fills the table the events
// look up. The table is shared by the whole file and keyed by address, so it is cleared first to
// drop entries of an earlier export.
bool ScoreFiles::savePositions(Score* score, QIODevice* device, bool segments)
{
    positionElementIds.clear();
    const double scale = positionScale();
    XmlWriter xml(score, device);
    xml.header();
    xml.stag("score");
    xml.stag("elements");
    if (segments) {
        writeSegmentPositions(score, xml, scale);
    } else {
        writeMeasurePositions(score, xml, scale);
    }
    xml.etag();
    xml.stag("events");
    writePositionEvents(score, xml, segments);
    xml.etag();
    xml.etag();
    // Text still in the stream's buffer has to reach the device before the status is asked for.
    // The file check applies only to file devices; for a QBuffer the cast gives null.
    xml.flush();
    const auto* file = qobject_cast<const QFileDevice*>(device);
    return xml.status() == QTextStream::Ok && (!file || file->error() == QFileDevice::NoError);
}

// The target is written only if the whole document could be built in memory.
bool ScoreFiles::savePositions(Score* score, const QString& path, bool segments)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    return savePositions(score, &buffer, segments) && SafeFileWriter::writeFile(path, buffer.data());
}

}  // namespace Cv
