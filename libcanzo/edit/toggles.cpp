// Switching the visibility and automatic placement of the selection, layout
// breaks, multimeasure rests and the hiding of empty staves.

#include "model/score.h"

#include <set>

#include "marks/barline.h"
#include "marks/layoutbreak.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/notedot.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "model/system.h"
#include "undo/changestyleval.h"
#include "undo/undo.h"

namespace Cv {

namespace {

// The measure a selected element stands for when a break is toggled.
MeasureBase* breakMeasureOf(Element* e)
{
    // A box is a MeasureBase itself, so it takes the break directly.
    if (e->isBox()) {
        return static_cast<MeasureBase*>(e);
    }
    // A start repeat stands at the left edge of its measure, so the break belongs to the measure
    // before it. For the first measure there is none and the result is null.
    if (e->type() == ElementType::BAR_LINE && static_cast<BarLine*>(e)->barLineType() == BarLineType::START_REPEAT) {
        Measure* m = e->findMeasure();
        return m ? m->prevMeasure() : nullptr;
    }
    Measure* m = e->findMeasure();
    // The break goes to the last measure the rest covers, the same rule addRemoveBreaks follows.
    if (m && m->mmRestCount() > 0) {
        return m->mmRestLast();
    }
    return m;
}

}  // namespace

// Flips each element's own state, so a mixed selection stays mixed with the states swapped.
void Score::cmdToggleVisible()
{
    std::set<Spanner*> spanners;
    const QList<Element*> el = selection().elements();
    for (Element* e : el) {
        if (e->type() == ElementType::BRACKET) {
            continue;
        }
        if (e->type() == ElementType::NOTE_DOT && e->parent() && e->parent()->selected()) {
            continue;
        }
        // Three selected segments of one spanner give one toggle, because insert reports false for
        // the second and third. Where segments share the spanner's state, a second flip would undo
        // the first.
        if (e->isSpannerSegment() && !spanners.insert(static_cast<SpannerSegment*>(e)->spanner()).second) {
            continue;
        }
        e->undoChangeProperty(Pid::VISIBLE, !e->getProperty(Pid::VISIBLE).toBool());
    }
}

// Sets a fixed value instead of flipping, so handling two segments of one spanner does no harm and
// no set of spanners is needed.
void Score::cmdSetVisible()
{
    for (Element* e : selection().elements()) {
        undo(new ChangeProperty(e, Pid::VISIBLE, true, PropertyFlags::NOSTYLE));
    }
}

void Score::cmdUnsetVisible()
{
    for (Element* e : selection().elements()) {
        undo(new ChangeProperty(e, Pid::VISIBLE, false, PropertyFlags::NOSTYLE));
    }
}

void Score::cmdToggleAutoplace(bool all)
{
    // The global switch changes the style alone; the selection is not looked at.
    if (all) {
        undoChangeStyleVal(Sid::autoplaceEnabled, !styleB(Sid::autoplaceEnabled));
        masterScore()->setLayoutAll();
        return;
    }
    std::set<Spanner*> handled;
    const QList<Element*> el = selection().elements();
    for (Element* e : el) {
        if (e->isSpannerSegment()) {
            if (!handled.insert(static_cast<SpannerSegment*>(e)->spanner()).second) {
                continue;
            }
            // The delegate, where there is one, replaces e, so that the flags, the old value and
            // the new value below concern the same element.
            if (Element* d = e->propertyDelegate(Pid::AUTOPLACE)) {
                e = d;
            }
        }
        PropertyFlags pf = e->propertyFlags(Pid::AUTOPLACE);
        // A value set by hand no longer follows the style, so the property is marked unstyled
        // along with the change.
        if (pf == PropertyFlags::STYLED) {
            pf = PropertyFlags::UNSTYLED;
        }
        e->undoChangeProperty(Pid::AUTOPLACE, !e->getProperty(Pid::AUTOPLACE).toBool(), pf);
    }
}

void Score::cmdToggleLayoutBreak(LayoutBreak::Type type)
{
    std::vector<MeasureBase*> mbl;
    if (selection().isRange()) {
        Measure* first = nullptr;
        Measure* last = nullptr;
        if (!selection().measureRange(&first, &last) || !first || !last) {
            return;
        }
        mbl.push_back(last);
        // A range is set off by a break after its last measure and one before its first. A range
        // of one measure, or one at the start of the score, gets only the break after it.
        if (first != last && first->prev()) {
            mbl.push_back(first->prev());
        }
    } else {
        MeasureBase* mb = nullptr;
        for (Element* e : selection().elements()) {
            // Just one measure is toggled for a list selection: the last element that yields one
            // wins.
            if (MeasureBase* m = breakMeasureOf(e)) {
                mb = m;
            }
        }
        if (mb) {
            mbl.push_back(mb);
        }
    }
    for (MeasureBase* mb : mbl) {
        switch (type) {
        case LayoutBreak::LINE: {
            // Each collected measure is judged by its own state, so in a range one end may gain a
            // break while the other loses it.
            const bool set = !mb->lineBreak();
            mb->undoSetBreak(set, LayoutBreak::LINE);
            // Line and page breaks exclude each other: setting one clears the other, while
            // clearing one leaves the other alone. The page case mirrors this.
            if (set && mb->pageBreak()) {
                mb->undoSetBreak(false, LayoutBreak::PAGE);
            }
            break;
        }
        case LayoutBreak::PAGE: {
            const bool set = !mb->pageBreak();
            mb->undoSetBreak(set, LayoutBreak::PAGE);
            if (set && mb->lineBreak()) {
                mb->undoSetBreak(false, LayoutBreak::LINE);
            }
            break;
        }
        case LayoutBreak::SECTION:
            mb->undoSetBreak(!mb->sectionBreak(), LayoutBreak::SECTION);
            break;
        default:
            break;
        }
    }
}

// With lock, keeps the present systems by putting a line break at the end of each. Otherwise sets
// a line break every interval measures and clears those in between; an interval of 0 clears them
// all. With interval 4 and ten measures, breaks follow measures 4 and 8.
void Score::addRemoveBreaks(int interval, bool lock)
{
    Segment* startSegment = selection().startSegment();
    if (!startSegment) {
        return;
    }
    Segment* endSegment = selection().endSegment();
    Measure* startMeasure = startSegment->measure();
    Measure* endMeasure = endSegment ? endSegment->measure() : lastMeasureMM();
    Measure* lastMeasure = lastMeasureMM();
    if (!startMeasure || !endMeasure) {
        return;
    }
    // a multimeasure rest stands for its last measure
    const auto realMeasure = [](Measure* m) { return m->mmRestCount() > 0 ? m->mmRestLast() : m; };

    if (lock) {
        for (Measure* m = startMeasure; m; m = m->nextMeasureMM()) {
            if (m == lastMeasure) {
                break;
            }
            Measure* r = realMeasure(m);
            // The system ends with the measure as laid out, so m is compared, while the break
            // itself is stored on r.
            if (!r->lineBreak() && !r->pageBreak() && m->system() && m == m->system()->lastMeasure()) {
                r->undoSetBreak(true, LayoutBreak::LINE);
            }
            if (m == endMeasure) {
                break;
            }
        }
        return;
    }
    int count = 0;
    for (Measure* m = startMeasure; m; m = m->nextMeasureMM()) {
        Measure* r = realMeasure(m);
        // The count restarts also where a page break already ends the line. The last measure of
        // the score fails this test, so a line break there is cleared below. A multimeasure rest
        // counts as one measure.
        if (interval > 0 && ++count >= interval && m != lastMeasure) {
            if (!r->lineBreak() && !r->pageBreak()) {
                r->undoSetBreak(true, LayoutBreak::LINE);
            }
            count = 0;
        } else if (r->lineBreak()) {
            r->undoSetBreak(false, LayoutBreak::LINE);
        }
        if (m == endMeasure) {
            break;
        }
    }
}

void Score::cmdToggleMmrest()
{
    const bool v = !styleB(Sid::createMultiMeasureRests);
    // Elements selected now may not be displayed after the change, so the selection is dropped
    // first.
    deselectAll();
    undo(new ChangeStyleVal(this, Sid::createMultiMeasureRests, v));
}

void Score::cmdToggleHideEmpty()
{
    const bool v = !styleB(Sid::hideEmptyStaves);
    deselectAll();
    undo(new ChangeStyleVal(this, Sid::hideEmptyStaves, v));
}

void Score::cmdRelayout()
{
    masterScore()->setLayoutAll();
}

}  // namespace Cv
