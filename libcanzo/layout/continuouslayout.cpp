// Continuous layout: the whole score as one endless system on one page.
// Only the measures of the changed range are measured again; the others
// keep their width and are moved to their new place.

#include "notes/beam.h"
#include "notes/chord.h"
#include "frames/hbox.h"
#include "layout/layoutcontext.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/score.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "model/system.h"

namespace Cv {

// Runs three steps in a fixed order: resetSystems leaves one page with one system,
// collectLinearSystem fills that system from left to right, and the layoutLinear of the context
// lays out its contents and sizes the page. They share lc, whose startTick and endTick decide
// which measures are measured again.
void Score::layoutLinear(bool layoutAll, LayoutContext& lc)
{
    lc.score = this;
    // nothing to reuse yet: everything is laid out
    if (!layoutAll && (pages().isEmpty() || _systems.isEmpty()) && last()) {
        // The range has to grow along with the flag, because collectLinearSystem tests ticks and
        // not layoutAll. If the caller passes true itself, the range stays as the caller set it.
        layoutAll = true;
        lc.startTick = Fraction(0, 1);
        lc.endTick = last()->endTick();
    }
    resetSystems(layoutAll, lc);
    collectLinearSystem(lc);
    lc.layoutLinear();
}

void Score::resetSystems(bool layoutAll, LayoutContext& lc)
{
    Page* page = nullptr;
    if (layoutAll) {
        // Must run while the systems still exist, so that no spanner segment is left pointing to a
        // deleted one.
        for (System* s : qAsConst(_systems)) {
            for (SpannerSegment* ss : s->spannerSegments()) {
                ss->setSystem(nullptr);
            }
        }
        qDeleteAll(_systems);
        _systems.clear();
        qDeleteAll(pages());
        pages().clear();
        if (!firstMeasure()) {
            return;
        }
        for (MeasureBase* mb = first(); mb; mb = mb->next()) {
            mb->setSystem(nullptr);
        }
        page = new Page(this);
        pages().push_back(page);
        // Provisional size; width and height are replaced once the system has been laid out.
        page->bbox() = QRectF(0.0, 0.0, loWidth(), loHeight());
        page->setNo(0);
        System* system = new System(this);
        _systems.push_back(system);
        page->appendSystem(system);
        system->adjustStavesNumber(nstaves());
    } else if (!pages().isEmpty()) {
        // A partial layout reuses the page and system objects: the system is emptied here and
        // refilled with every measure it is to hold, not just the changed ones.
        page = pages().front();
        System* system = _systems.front();
        system->clear();
        system->adjustStavesNumber(nstaves());
        page->newLayoutStamp();
    }
    lc.page = page;
}

// Keeps the beams that start in m, those of grace chords included, with
// their measure: back in the system, which let go of them when it was
// cleared, and moved by d as the measure was.
static void keepLinearBeams(Score* score, System* system, Measure* m, const QPointF& d)
{
    // Offsets of rounding size count as no move, but the beam still gets its parent back.
    const bool moved = qAbs(d.x()) > 1e-12 || qAbs(d.y()) > 1e-12;
    const auto keep = [system, &d, moved](Beam* b) {
        if (b->parent() != system) {
            b->setParent(system);
        }
        if (moved) {
            b->move(d);
        }
    };
    const int ntracks = score->ntracks();
    for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        for (int track = 0; track < ntracks; ++track) {
            Element* e = s->element(track);
            if (!e || !e->isChordRest()) {
                continue;
            }
            ChordRest* cr = static_cast<ChordRest*>(e);
            Beam* b = cr->beam();
            // A beam is handled only at its first element. Otherwise a beam over four chords would
            // be moved by four times d.
            if (b && b->elements().front() == cr) {
                keep(b);
            }
            if (cr->type() != ElementType::CHORD) {
                continue;
            }
            for (Chord* g : static_cast<Chord*>(cr)->graceNotes()) {
                Beam* gb = g->beam();
                if (gb && gb->elements().front() == g) {
                    keep(gb);
                }
            }
        }
    }
}

// Walks the score once, with x as the left edge of the next measure or box. Every path through the
// loop must call getNextMeasure, or it would not end.
void Score::collectLinearSystem(LayoutContext& lc)
{
    System* system = _systems.front();
    system->setInstrumentNames(true, Fraction(0, 1));

    lc.tick = Fraction(0, 1);
    lc.nextMeasure = first();
    getNextMeasure(lc);
    double x = 0.0;
    bool first = true;
    while (lc.currentMeasure) {
        MeasureBase* mb = lc.currentMeasure;
        const ElementType t = mb->type();
        // These frames get no place in the row: they are detached from the system and x does not
        // advance.
        if (t == ElementType::VBOX || t == ElementType::TBOX) {
            mb->setSystem(nullptr);
            getNextMeasure(lc);
            continue;
        }
        system->appendMeasure(mb);
        double ww = 0.0;
        if (mb->isMeasure()) {
            Measure* m = static_cast<Measure*>(mb);
            if (Measure* mmr = m->mmRest()) {
                mmr->setSystem(nullptr);
            }
            // True until the first real measure is placed, so a leading horizontal box does not
            // take the header away from it.
            if (first) {
                system->layoutSystem(x, false, false);
                if (m->repeatStart()) {
                    if (Segment* s = m->findSegmentR(SegmentType::StartRepeatBarLine, Fraction(0, 1))) {
                        s->setEnabled(true);
                    }
                }
                m->addSystemHeader(true);
                x += system->leftMargin();
            } else if (m->header()) {
                m->removeSystemHeader();
            }
            if (m->trailer()) {
                m->removeSystemTrailer();
            }
            // Both ends are inclusive: with a range of 1/1 to 2/1 in 4/4, the measure that starts
            // at 2/1 is measured again too.
            if (lc.startTick <= m->tick() && m->tick() <= lc.endTick) {
                m->createEndBarLines(false);
                m->computeMinWidth();
                ww = m->width();
                // Stretched to its own minimum width, as there is no line width to fill.
                m->stretchMeasure(ww);
            } else {
                ww = m->width();
                // Must come before setPos, since m->pos() is still the old place. A measure going
                // from x 100 to 130 gives its beams an offset of 30.
                keepLinearBeams(this, system, m, QPointF(x, 0.0) - m->pos());
            }
            m->setPos(x, 0.0);
            first = false;
            m->layoutStaffLines();
        } else if (t == ElementType::HBOX) {
            HBox* box = static_cast<HBox*>(mb);
            box->setPos(x + box->topGap(), 0.0);
            box->layout();
            ww = box->width();
        }
        x += ww;
        getNextMeasure(lc);
    }
    system->bbox().setWidth(x);
}

void LayoutContext::layoutLinear()
{
    System* system = score->systems().front();
    score->layoutSystemElements(system, *this);
    system->layout2();
    for (MeasureBase* mb : system->measures()) {
        if (!mb->isMeasure()) {
            continue;
        }
        Measure* m = static_cast<Measure*>(mb);
        // The flag repeats the range test of collectLinearSystem, so it is true for just the
        // measures that were measured again; keep the two tests alike.
        score->layoutVerticalDependents(m, startTick <= m->tick() && m->tick() <= endTick);
    }
    page->setPos(0.0, 0.0);
    // The system is placed before the page is sized, because its position enters both sums: at x
    // 10 with width 500 the page becomes 510 wide.
    system->setPos(page->lm(), page->tm() + score->styleP(Sid::staffUpperBorder));
    page->bbox().setWidth(system->x() + system->width());
    page->bbox().setHeight(system->y() + system->height()
                           + 0.5 * score->styleD(Sid::maxSystemDistance) * score->spatium());
    page->invalidateBspTree();
}

}  // namespace Cv
