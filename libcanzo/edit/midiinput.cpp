// Adding spanners dropped on the canvas or applied to a staff, and entering
// the keys played on a MIDI keyboard.

#include "score.h"

#include <algorithm>

#include "measure.h"
#include "segment.h"
#include "spanner.h"
#include "system.h"

namespace Cv {

void Score::cmdAddSpanner(Spanner* spanner, const QPointF& pos, bool firstStaffOnly)
{
    int staffIdx = -1;
    Segment* segment = nullptr;
    QPointF offset;
    Measure* m = pos2measure(pos, &staffIdx, nullptr, &segment, &offset);
    if (firstStaffOnly) {
        staffIdx = 0;
    }
    if (!m || !segment) {
        delete spanner;
        return;
    }
    const int track = staffIdx == -1 ? -1 : staffIdx * VOICES;
    spanner->setTrack(track);
    spanner->setTrack2(track);

    if (spanner->anchor() == Spanner::Anchor::SEGMENT) {
        spanner->setTick(segment->tick());
        Measure* last = lastMeasure();
        spanner->setTick2(std::min(segment->measure()->endTick(), last->endTick()));
    } else {
        // a measure-wide spanner takes the next measure from its right half on
        Measure* target = m;
        Measure* next = m->nextMeasure();
        const double half = m->canvasPos().x() + m->bbox().x() + m->bbox().width() * 0.5;
        if (pos.x() >= half && m != lastMeasure() && next && next->system() == m->system()) {
            target = next;
        }
        spanner->setTick(target->tick());
        spanner->setTick2(target->endTick());
    }
    spanner->eraseSpannerSegments();
    undoAddElement(spanner);
    select(spanner, SelectType::SINGLE, 0);
}

void Score::cmdAddSpanner(Spanner* spanner, int staffIdx, Segment* startSegment, Segment* endSegment)
{
    const int track = staffIdx * VOICES;
    spanner->setTrack(track);
    spanner->setTrack2(track);
    for (SpannerSegment* ss : spanner->spannerSegments()) {
        ss->setTrack(track);
    }
    spanner->setTick(startSegment->tick());
    if (!endSegment) {
        endSegment = lastSegment();
    } else if (endSegment == startSegment) {
        endSegment = startSegment->measure()->last();
    }
    spanner->setTick2(endSegment->tick());
    undoAddElement(spanner);
}

}  // namespace Cv
