/*
 * Keeps the measure bases, staff areas and spanner segments of one line of music and works out
 * positions from them. Measure bases and spanner segments are only referenced: appendMeasure and
 * add make the system their parent, and clear detaches them again. Staff areas are owned:
 * addStaves creates them, the destructor deletes them, and clear leaves them in place. Parent
 * pointers are reset only where they still point here, because an element may have moved to
 * another system while this one still lists it.
 */
#include "system.h"

#include <algorithm>

#include "measure.h"
#include "page.h"
#include "score.h"
#include "segment.h"
#include "spanner.h"
#include "staff.h"

namespace Cv {

System::~System()
{
    for (SpannerSegment* ss : _spannerSegments) {
        if (ss->parent() == this) {
            ss->setParent(nullptr);
        }
    }
    for (SysStaff* s : _staves) {
        delete s;
    }
}

Page* System::page() const
{
    return static_cast<Page*>(parent());
}

void System::removeMeasure(MeasureBase* mb)
{
    _ml.removeAll(mb);
    // A measure base already handed to another system keeps its new parent and only leaves this
    // list.
    if (mb->system() == this) {
        mb->setParent(nullptr);
    }
}

void System::clear()
{
    // The parents must be reset before the lists are emptied, since the lists are the way to reach
    // the elements.
    for (MeasureBase* mb : qAsConst(_ml)) {
        if (mb->system() == this) {
            mb->setParent(nullptr);
        }
    }
    _ml.clear();
    for (SpannerSegment* ss : _spannerSegments) {
        if (ss->parent() == this) {
            ss->setParent(nullptr);
        }
    }
    _spannerSegments.clear();
}

Fraction System::endTick() const
{
    return _ml.last()->endTick();
}

MeasureBase* System::vbox() const
{
    if (!_ml.empty()) {
        // Only the first measure base is looked at, so a frame further along does not count.
        MeasureBase* mb = _ml.first();
        if (mb->type() == ElementType::VBOX || mb->type() == ElementType::TBOX) {
            return mb;
        }
    }
    return nullptr;
}

void System::add(Element* e)
{
    if (!e) {
        return;
    }
    // Every element gets this parent, but only spanner segments are listed.
    e->setParent(this);
    if (e->isSpannerSegment()) {
        SpannerSegment* ss = static_cast<SpannerSegment*>(e);
        // Adding the same segment twice keeps one entry, so remove, which erases one, is enough.
        if (std::find(_spannerSegments.begin(), _spannerSegments.end(), ss) == _spannerSegments.end()) {
            _spannerSegments.push_back(ss);
        }
    }
}

void System::remove(Element* e)
{
    if (e && e->isSpannerSegment()) {
        auto i = std::find(_spannerSegments.begin(), _spannerSegments.end(), e);
        if (i != _spannerSegments.end()) {
            _spannerSegments.erase(i);
        }
    }
}

void System::appendMeasure(MeasureBase* mb)
{
    mb->setSystem(this);
    _ml.append(mb);
}

Measure* System::firstMeasure() const
{
    for (MeasureBase* mb : _ml) {
        if (mb->isMeasure()) {
            return static_cast<Measure*>(mb);
        }
    }
    return nullptr;
}

Measure* System::lastMeasure() const
{
    // The index is signed so that the loop can end at -1, also for an empty list, where it starts
    // there.
    for (int i = _ml.size() - 1; i >= 0; --i) {
        if (_ml[i]->isMeasure()) {
            return static_cast<Measure*>(_ml[i]);
        }
    }
    return nullptr;
}

SysStaff* System::staff(int idx) const
{
    return (idx >= 0 && idx < int(_staves.size())) ? _staves[size_t(idx)] : nullptr;
}

void System::addStaves(int n)
{
    // New areas go after the present ones: with 2 areas, addStaves(3) adds the indexes 2 to 4.
    for (int i = 0; i < n; ++i) {
        _staves.push_back(new SysStaff);
    }
}

double System::staffYpage(int staffIdx) const
{
    const SysStaff* s = staff(staffIdx);
    // An index without a staff area gives the y of the system itself.
    return s ? y() + s->y() : y();
}

int System::firstVisibleStaff() const
{
    for (size_t i = 0; i < _staves.size(); ++i) {
        if (_staves[i]->show()) {
            return int(i);
        }
    }
    return int(_staves.size());
}

double System::staffCanvasYpage(int staffIdx) const
{
    const SysStaff* s = staff(staffIdx);
    return canvasPos().y() + (s ? s->y() : 0.0);
}

// Example with a spatium of 5, the measure at x 0, the header segment at 10 with its widest
// element ending at 12, and the first chord-rest at 40: with leading the result is min(0 + 10 + 12
// + 5, 40) = 27, without it 40.
double System::firstNoteRestSegmentX(bool leading) const
{
    const double margin = score()->spatium();
    for (const MeasureBase* mb : _ml) {
        if (!mb->isMeasure()) {
            continue;
        }
        const Measure* m = static_cast<const Measure*>(mb);
        const Segment* first = m->first(SegmentType::ChordRest);
        if (!first) {
            continue;
        }
        // The segment's position is relative to its measure, so the measure's own position is
        // added.
        const double x = m->pos().x() + first->pos().x();
        if (!leading) {
            return x;
        }
        // the visible header element before the first chord-rest
        const Segment* s = first->prev();
        while (s && (!s->enabled() || !s->visible() || s->allElementsInvisible())) {
            s = s->prev();
        }
        if (!s) {
            return margin;
        }
        // The right edge of the widest header element, taken over the shown staves and relative to
        // the segment; it stays 0 when no element qualifies.
        double w = 0.0;
        for (size_t i = 0; i < _staves.size(); ++i) {
            if (!_staves[i]->show()) {
                continue;
            }
            // Elements are indexed by track, with VOICES tracks to a staff, so this is the first
            // track of staff i.
            const Element* e = s->element(int(i) * VOICES);
            if (!e || !e->visible() || !e->autoplace()) {
                continue;
            }
            w = std::max(w, e->pos().x() + e->bbox().right());
        }
        return std::min(m->pos().x() + s->pos().x() + w + margin, x);
    }
    return margin;
}

double System::topDistance(int staffIdx, const SkylineLine& line) const
{
    if (score()->layoutMode() == LayoutMode::LINE) {
        return 0.0;
    }
    const SysStaff* ss = staff(staffIdx);
    // The upper outline is the one asked and the lower one the argument; bottomDistance keeps the
    // same order with the staff as the upper one.
    return ss ? line.minDistance(ss->skyline().north()) : 0.0;
}

double System::bottomDistance(int staffIdx, const SkylineLine& line) const
{
    if (score()->layoutMode() == LayoutMode::LINE) {
        return 0.0;
    }
    const SysStaff* ss = staff(staffIdx);
    return ss ? ss->skyline().south().minDistance(line) : 0.0;
}

Element* System::nextSegmentElement()
{
    Measure* m = firstMeasure();
    // Without a measure the loop does not run and the score's first element is returned.
    for (Segment* s = m ? m->first() : nullptr; s; s = s->next1MMenabled()) {
        if (Element* e = s->firstElement(0)) {
            return e;
        }
    }
    return score()->firstElement(true);
}

Element* System::prevSegmentElement()
{
    return nextSegmentElement();
}

}  // namespace Cv
