/*
 * Keeps a hairpin segment and the dynamics at its ends together while they are dragged. Detection
 * starts from either kind of element: a hairpin segment yields the working group, and a dynamic
 * yields a disabled group if a hairpin next to it is dragged. The group then forwards start, drag
 * and end to its members, and each drag step fits the hairpin's ticks to the segments its dynamics
 * now belong to.
 */
#include "hairpinwithdynamicsdraggroup.h"

#include "disabledelementgroup.h"
#include "marks/dynamic.h"
#include "dynamicnearhairpinsdraggroup.h"
#include "spanners/hairpin.h"
#include "model/segment.h"

namespace Cv {

Dynamic* hairpinEndDynamic(const Segment* s, int track)
{
    return s ? static_cast<Dynamic*>(s->findAnnotation(ElementType::DYNAMIC, track, track)) : nullptr;
}

std::unique_ptr<ElementGroup> HairpinWithDynamicsDragGroup::detectFor(HairpinSegment* seg,
                                                                       std::function<bool(const Element*)> isDragged)
{
    // A hairpin split over systems gets no group, since this segment would hold only one of its
    // ends.
    if (!seg->isSingleType()) {
        return nullptr;
    }
    Hairpin* h = seg->hairpin();
    Dynamic* start = hairpinEndDynamic(h->startSegment(), seg->track());
    Dynamic* end = hairpinEndDynamic(h->endSegment(), seg->track());
    // A dynamic that is not being dragged is dropped from the group, so that end of the hairpin
    // keeps its tick.
    if (start && !isDragged(start)) {
        start = nullptr;
    }
    if (end && !isDragged(end)) {
        end = nullptr;
    }
    if (!start && !end) {
        return nullptr;
    }
    return std::make_unique<HairpinWithDynamicsDragGroup>(start, seg, end);
}

std::unique_ptr<ElementGroup> HairpinWithDynamicsDragGroup::detectFor(Dynamic* d,
                                                                       std::function<bool(const Element*)> isDragged)
{
    const auto [left, right] = DynamicNearHairpinsDragGroup::adjacentHairpins(d);
    if ((left && isDragged(left)) || (right && isDragged(right))) {
        return std::make_unique<DisabledElementGroup>();
    }
    return nullptr;
}

void HairpinWithDynamicsDragGroup::startDrag(EditData& ed)
{
    if (_startDynamic) {
        _startDynamic->startDrag(ed);
    }
    _segment->startDrag(ed);
    if (_endDynamic) {
        _endDynamic->startDrag(ed);
    }
}

QRectF HairpinWithDynamicsDragGroup::drag(EditData& ed)
{
    QRectF r;
    if (_startDynamic) {
        r |= _startDynamic->drag(ed);
    }
    r |= _segment->drag(ed);
    if (_endDynamic) {
        r |= _endDynamic->drag(ed);
    }
    Hairpin* h = _segment->hairpin();
    // Both ends are read before either property changes. A missing dynamic leaves the hairpin's
    // own tick in place, so the length end - start is right even if only one end moves.
    const Fraction start = _startDynamic ? _startDynamic->segment()->tick() : h->tick();
    const Fraction end = _endDynamic ? _endDynamic->segment()->tick() : h->tick2();
    // If the dynamics meet or cross, the hairpin keeps its last valid range, as its length would
    // be zero or negative. From 1/4 to 3/4 the length set is 1/2.
    if (end > start) {
        if (h->tick() != start) {
            h->undoChangeProperty(Pid::SPANNER_TICK, QVariant::fromValue(start));
        }
        if (h->tick2() != end) {
            h->undoChangeProperty(Pid::SPANNER_TICKS, QVariant::fromValue(end - start));
        }
    }
    return r;
}

void HairpinWithDynamicsDragGroup::endDrag(EditData& ed)
{
    if (_startDynamic) {
        _startDynamic->endDrag(ed);
        // Each member finishes its drag before its layout is requested.
        _startDynamic->triggerLayout();
    }
    _segment->endDrag(ed);
    _segment->triggerLayout();
    if (_endDynamic) {
        _endDynamic->endDrag(ed);
        _endDynamic->triggerLayout();
    }
}

}  // namespace Cv
