#include "spannerwriter.h"

#include <QtDebug>

#include "model/measure.h"
#include "model/score.h"
#include "spanner.h"
#include "file/xmlwriter.h"

namespace Cv {

void SpannerWriter::fillSpannerPosition(Location& l, const MeasureBase* m, const Fraction& tick, bool clipboardmode,
                                        const XmlWriter* xml)
{
    if (!clipboardmode && !m) {
        qWarning("fillSpannerPosition: couldn't find spanner's endpoint's measure");
    }
    if (clipboardmode || !m) {
        l.setMeasure(0);
        l.setFrac(tick);
    } else {
        l.setMeasure(xml ? xml->measureIndex(m) : m->measureIndex());
        l.setFrac(tick - m->tick());
    }
}

SpannerWriter::SpannerWriter(XmlWriter& xml, const Element* current, const Spanner* sp, int track,
                             const Fraction& frac, bool start)
    : ConnectorInfoWriter(xml, current, sp, track, frac)
{
    const bool clipboardmode = xml.clipboardMode();
    // a line read from a file has no ends until it is laid out: a part score
    // saved unseen finds them from the line's ticks
    if (sp->anchor() == Spanner::Anchor::SEGMENT && (!sp->startElement() || !sp->endElement())) {
        Spanner* line = const_cast<Spanner*>(sp);
        if (!line->startElement()) {
            line->computeStartElement();
        }
        if (!line->endElement()) {
            line->computeEndElement();
        }
    }
    // a line is placed by its ticks: its start or end may fall inside a chord
    // or rest, where it has no element
    const bool byTicks = sp->anchor() == Spanner::Anchor::SEGMENT || sp->anchor() == Spanner::Anchor::MEASURE;
    if (!byTicks && (!sp->startElement() || !sp->endElement())) {
        qWarning("SpannerWriter: spanner (%s) doesn't have an endpoint!", sp->name());
        return;
    }
    if (byTicks || current->type() == ElementType::MEASURE || current->type() == ElementType::SEGMENT
        || sp->startElement()->type() != current->type()) {
        // located by position: lines at segments, measure-anchored spanners
        if (start) {
            _nextLoc.setTrack(sp->effectiveTrack2());
            fillSpannerPosition(_nextLoc, xml.tick2measure(sp->score(), sp->tick2()), sp->tick2(), clipboardmode, &xml);
        } else {
            _prevLoc.setTrack(sp->track());
            fillSpannerPosition(_prevLoc, xml.tick2measure(sp->score(), sp->tick()), sp->tick(), clipboardmode, &xml);
        }
    } else {
        // located by the element at the other end: slurs at chords, glissandi at notes
        if (start) {
            _nextLoc.fillForElement(sp->endElement(), clipboardmode, &xml);
        } else {
            _prevLoc.fillForElement(sp->startElement(), clipboardmode, &xml);
        }
    }
}

}  // namespace Cv
