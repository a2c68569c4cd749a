// Gathering measures into a system up to the line width, and spreading the
// rest of the width over them.

#include <algorithm>

#include "notes/beam.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "frames/hbox.h"
#include "layout/layoutcontext.h"
#include "layout/layoutpredicates.h"
#include "marks/layoutbreak.h"
#include "model/measure.h"
#include "model/part.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "model/system.h"

namespace Cv {

static bool isFrameSystemStart(const MeasureBase* mb)
{
    const ElementType t = mb->type();
    return t == ElementType::VBOX || t == ElementType::TBOX || t == ElementType::FBOX;
}

// How the next system starts, from the section break that ends the score's
// last system.
static void setUpSectionStart(Score* score, LayoutContext& lc)
{
    const QList<System*>& sl = score->systems();
    if (sl.isEmpty() || sl.last()->measures().isEmpty()) {
        return;
    }
    const MeasureBase* pb = sl.last()->measures().last()->findPotentialSectionBreak();
    if (!pb) {
        return;
    }
    const LayoutBreak* sb = pb->sectionBreakElement();
    if (sb && score->layoutMode() != LayoutMode::FLOAT) {
        lc.firstSystem = true;
        lc.indentFirstSystem = sb->firstSystemIndentation() && score->styleB(Sid::enableIndentationOnFirstSystem);
        lc.longNames = sb->startWithLongNames();
    } else {
        lc.firstSystem = false;
        lc.indentFirstSystem = false;
        lc.longNames = false;
    }
}

static void enableStartRepeat(Measure* m)
{
    if (Segment* s = m->findSegmentR(SegmentType::StartRepeatBarLine, Fraction(0, 1))) {
        s->setEnabled(true);
    }
}

static bool startRepeatDisabled(const Measure* m)
{
    const Segment* s = m->findSegmentR(SegmentType::StartRepeatBarLine, Fraction(0, 1));
    return s && !s->enabled();
}

// Beam b, started before nm, is cut where nm starts a line; a single
// chord-rest left on either side loses its beam.
static void cutBeamAtLineEnd(Score* score, Beam* b, int track, Measure* nm)
{
    std::vector<ChordRest*> before;
    std::vector<ChordRest*> after;
    // a beam over more than two measures is cut at the line end too
    for (ChordRest* cr : b->elements()) {
        (cr->tick() < nm->tick() ? before : after).push_back(cr);
    }
    if (before.size() == 1) {
        before.front()->removeDeleteBeam(false);
    }
    // the rest of the beam may be held by a beam that starts later: a
    // measure laid out again took its first chord-rests from it. They go
    // on together in a new beam: one starting at nm's first chord-rest
    // keeps no settings in a file read back (that chord-rest goes on with
    // the beam before), so the beam the layout leaves there has none. A
    // beam starting a later line was cut there and stays apart.
    std::vector<ChordRest*> later;
    if (!after.empty()) {
        ChordRest* next = nextChordRest(after.back(), true);
        Beam* nb = next ? next->beam() : nullptr;
        const Beam::Mode mode = next ? next->beamMode() : Beam::Mode::NONE;
        const Measure* nextBar = next ? next->measure() : nullptr;
        const bool startsLine = nextBar && nextBar != nm && nextBar->system()
                                && nextBar->system()->firstMeasure() == nextBar;
        if (nb && nb != b && nb->elements().front() == next && !startsLine
            && (mode == Beam::Mode::MID || mode == Beam::Mode::END || mode == Beam::Mode::BEGIN32
                || mode == Beam::Mode::BEGIN64)) {
            later.assign(nb->elements().begin(), nb->elements().end());
        }
    }
    if (after.size() + later.size() < 2) {
        for (ChordRest* cr : after) {
            cr->removeDeleteBeam(false);
        }
    } else {
        Beam* nb = new Beam(score);
        nb->setGenerated(true);
        nb->setTrack(track);
        for (ChordRest* cr : after) {
            cr->replaceBeam(nb);
        }
        for (ChordRest* cr : later) {
            cr->replaceBeam(nb);
        }
        nb->layout1();
    }
}

// A beam from measure pm into nm is cut at the line end. The beam of pm's
// last chord-rest is looked at too: when the line ends earlier than before,
// nm's chord-rests are beamed apart, but the beam may still hold those of
// the measures after nm, laid out on the old line.
static void splitBeamsAtLineEnd(Score* score, Measure* pm, Measure* nm)
{
    Segment* s = nm->first(SegmentType::ChordRest);
    for (int track = 0; track < score->ntracks(); ++track) {
        const Staff* st = score->staff(track / VOICES);
        if (!st->show() || (st->isTabStaff(pm->tick()) && st->stemless(pm->tick()))) {
            continue;
        }
        Element* e = s ? s->element(track) : nullptr;
        Beam* b = e && e->isChordRest() ? static_cast<ChordRest*>(e)->beam() : nullptr;
        if (b && !b->elements().empty() && b->elements().front()->measure() != nm) {
            cutBeamAtLineEnd(score, b, track, nm);
        }
        ChordRest* last = nullptr;
        for (Segment* ps = pm->first(SegmentType::ChordRest); ps; ps = ps->next(SegmentType::ChordRest)) {
            Element* pe = ps->element(track);
            if (pe && pe->isChordRest()) {
                last = static_cast<ChordRest*>(pe);
            }
        }
        Beam* lb = last ? last->beam() : nullptr;
        if (lb && !lb->elements().empty() && lb->elements().back()->tick() >= nm->tick()) {
            cutBeamAtLineEnd(score, lb, track, nm);
        }
    }
}

// The first measure of the next system back as the previous layout left it.
static void restoreNextSystemStart(Score* score, LayoutContext& lc, Measure* m, double width, bool header,
                                   bool trailer)
{
    if (m->repeatStart()) {
        enableStartRepeat(m);
    }
    if (header) {
        m->addSystemHeader(lc.previousMeasure->sectionBreak() && score->layoutMode() != LayoutMode::FLOAT);
    } else {
        m->removeSystemHeader();
    }
    if (trailer) {
        m->addSystemTrailer(m->nextMeasure());
    } else {
        m->removeSystemTrailer();
    }
    m->computeMinWidth();
    m->stretchMeasure(width);
    System* system = m->system();
    for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        for (Element* e : s->elist()) {
            if (!e || !e->isChordRest() || !isTopBeam(static_cast<ChordRest*>(e))) {
                continue;
            }
            Beam* b = static_cast<ChordRest*>(e)->beam();
            b->layout();
            if (system) {
                if (SysStaff* ss = system->staff(b->staffIdx())) {
                    b->addSkyline(ss->skyline());
                }
            }
        }
    }
}

System* Score::collectSystem(LayoutContext& lc)
{
    if (!lc.currentMeasure) {
        return nullptr;
    }
    setUpSectionStart(this, lc);
    System* system = getNextSystem(lc);
    system->setInstrumentNames(lc.longNames, lc.currentMeasure->tick());

    const double systemWidth = styleD(Sid::pagePrintableWidth) * DPI;
    system->bbox().setWidth(systemWidth);

    double curWidth = lc.currentMeasure->width();
    bool curHeader = lc.currentMeasure->header();
    bool curTrailer = lc.currentMeasure->trailer();

    double minWidth = 0.0;
    double headerX = 0.0;
    bool first = true;
    bool createHeader = false;

    for (;;) {
        System* oldSystem = lc.currentMeasure->system();
        system->appendMeasure(lc.currentMeasure);
        double ww = 0.0;
        if (lc.currentMeasure->isMeasure()) {
            Measure* m = static_cast<Measure*>(lc.currentMeasure);
            if (first) {
                headerX = minWidth;
                system->layoutSystem(minWidth, lc.firstSystem, lc.indentFirstSystem);
                if (m->repeatStart()) {
                    enableStartRepeat(m);
                }
                m->addSystemHeader(lc.firstSystem);
                minWidth += system->leftMargin();
                first = false;
                createHeader = false;
            } else if (createHeader) {
                m->addSystemHeader(false);
                createHeader = false;
            } else if (m->header()) {
                m->removeSystemHeader();
            }
            m->createEndBarLines(true);
            m->addSystemTrailer(m->nextMeasure());
            m->computeMinWidth();
            ww = m->width();
        } else if (lc.currentMeasure->type() == ElementType::HBOX) {
            HBox* box = static_cast<HBox*>(lc.currentMeasure);
            box->layout();
            ww = box->width();
            createHeader = box->createSystemHeader();
        } else {
            // a vertical, text or fretboard frame stands alone on its system
            getNextMeasure(lc);
            system->layout2();
            return system;
        }

        if (system->measures().size() > 1 && minWidth + ww > systemWidth) {
            if (!lc.previousMeasure->noBreak()) {
                system->removeLastMeasure();
                lc.currentMeasure->setParent(oldSystem);
                break;
            }
            if (system->measures().size() > 2) {
                // the measure joined to it by no-break goes along; the one
                // that did not fit is prepared again, from its own tick and number
                lc.tick = lc.currentMeasure->tick();
                lc.measureNumber = lc.currentMeasure->no() - lc.currentMeasure->noOffset();
                // the line no longer holds the measure that goes along
                minWidth -= lc.previousMeasure->width();
                system->removeLastMeasure();
                system->removeLastMeasure();
                lc.currentMeasure->setParent(oldSystem);
                lc.previousMeasure->setParent(oldSystem);
                lc.nextMeasure = lc.currentMeasure;
                lc.currentMeasure = lc.previousMeasure;
                lc.previousMeasure = lc.currentMeasure->prevMeasure();
                break;
            }
        }

        if (lc.previousMeasure && lc.previousMeasure->isMeasure() && lc.previousMeasure->system() == system) {
            Measure* pm = static_cast<Measure*>(lc.previousMeasure);
            if (pm->trailer()) {
                const double w = pm->width();
                pm->removeSystemTrailer();
                minWidth += pm->width() - w;
            }
            if (lc.currentMeasure->isMeasure()) {
                Measure* m = static_cast<Measure*>(lc.currentMeasure);
                if (m->repeatStart() && startRepeatDisabled(m)) {
                    enableStartRepeat(m);
                    m->computeMinWidth();
                    ww = m->width();
                }
            }
            minWidth += pm->createEndBarLines(false);
        }

        const bool lineBreak = (layoutMode() == LayoutMode::PAGE || layoutMode() == LayoutMode::SYSTEM)
                               && (lc.currentMeasure->lineBreak() || lc.currentMeasure->pageBreak()
                                   || lc.currentMeasure->sectionBreak());

        if (MeasureBase* nmb = lc.nextMeasure) {
            if (nmb->isMeasure() && styleB(Sid::createMultiMeasureRests)) {
                if (Measure* mmr = static_cast<Measure*>(nmb)->mmRest()) {
                    nmb = mmr;
                }
            }
            curWidth = nmb->width();
            curHeader = nmb->header();
            curTrailer = nmb->trailer();
        }

        getNextMeasure(lc);
        minWidth += ww;

        if (lineBreak || !lc.currentMeasure || isFrameSystemStart(lc.currentMeasure)) {
            break;
        }
    }

    // caught up with the previous layout: the next system stays as it was
    if (lc.endTick < lc.previousMeasure->tick() && lc.previousMeasure == lc.systemOldLastMeasure) {
        if (lc.currentMeasure && lc.currentMeasure->isMeasure()) {
            restoreNextSystemStart(this, lc, static_cast<Measure*>(lc.currentMeasure), curWidth, curHeader,
                                   curTrailer);
        }
        lc.rangeDone = true;
    }

    if (lc.previousMeasure->isMeasure()) {
        MeasureBase* after = lc.previousMeasure->next();
        if (after && after->isMeasure()) {
            Measure* pm = static_cast<Measure*>(lc.previousMeasure);
            splitBeamsAtLineEnd(this, pm, static_cast<Measure*>(after));
            minWidth += pm->createEndBarLines(true);
        }
    }

    hideEmptyStaves(system, lc.firstSystem);

    minWidth -= system->leftMargin();
    system->layoutSystem(headerX, lc.firstSystem, lc.indentFirstSystem);
    minWidth += system->leftMargin();

    // courtesy elements at the line end
    if (Measure* lm = system->lastMeasure()) {
        if (Measure* nm = lm->nextMeasure()) {
            const double w = lm->width();
            lm->addSystemTrailer(nm);
            if (lm->trailer()) {
                lm->computeMinWidth();
            }
            minWidth += lm->width() - w;
        }
    }

    double rest = 0.0;
    if (!Canzo::noHorizontalStretch) {
        double totalWeight = 0.0;
        for (MeasureBase* mb : system->measures()) {
            if (mb->isMeasure()) {
                const Measure* m = static_cast<Measure*>(mb);
                totalWeight += m->basicStretch() * m->layoutWeight();
            }
        }
        rest = std::max(0.0, systemWidth - minWidth);
        // a short last line is stretched by at most its own width
        if (!lc.currentMeasure && minWidth / systemWidth <= styleD(Sid::lastSystemFillLimit)) {
            rest = minWidth > rest ? rest * 0.5 : minWidth;
        }
        rest = totalWeight > 0.0 ? rest / totalWeight : 0.0;
    }

    // a line too full (a measure wider than the line alone) is squeezed to fit
    system->setNaturalWidth(minWidth);
    double squeeze = 1.0;
    if (minWidth > systemWidth) {
        double measuresWidth = 0.0;
        for (const MeasureBase* mb : system->measures()) {
            if (mb->isMeasure()) {
                measuresWidth += mb->width();
            }
        }
        if (measuresWidth > 0.0) {
            squeeze = std::max(0.0, 1.0 - (minWidth - systemWidth) / measuresWidth);
        }
    }

    double x = 0.0;
    first = true;
    bool createBrackets = false;
    for (MeasureBase* mb : system->measures()) {
        double ww = mb->width();
        if (mb->isMeasure()) {
            Measure* m = static_cast<Measure*>(mb);
            if (first) {
                x += system->leftMargin();
                first = false;
            }
            m->setPos(x, 0.0);
            ww = ww * squeeze + rest * m->layoutWeight() * m->basicStretch();
            m->stretchMeasure(ww);
            m->layoutStaffLines();
            if (createBrackets) {
                system->addBrackets(m);
                createBrackets = false;
            }
        } else if (mb->type() == ElementType::HBOX) {
            HBox* box = static_cast<HBox*>(mb);
            box->setPos(x + box->topGap(), 0.0);
            box->layout();
            createBrackets = box->createSystemHeader();
        }
        x += ww;
    }
    system->bbox().setWidth(x);
    layoutSystemElements(system, lc);
    system->layout2();

    setUpSectionStart(this, lc);
    return system;
}

void Score::hideEmptyStaves(System* system, bool isFirstSystem)
{
    bool systemIsEmpty = true;
    const int n = nstaves();
    for (int staffIdx = 0; staffIdx < n; ++staffIdx) {
        Staff* staff = _staves[staffIdx];
        SysStaff* ss = system->staff(staffIdx);
        if (!ss) {
            continue;
        }
        const Staff::HideMode hm = staff->hideWhenEmpty();
        const bool candidate = hm == Staff::HideMode::ALWAYS
                               || (styleB(Sid::hideEmptyStaves) && n > 1
                                   && !(isFirstSystem && styleB(Sid::dontHideStavesInFirstSystem))
                                   && hm != Staff::HideMode::NEVER);
        bool hide = candidate;
        for (MeasureBase* mb : system->measures()) {
            if (!hide) {
                break;
            }
            if (!mb->isMeasure()) {
                continue;
            }
            const Measure* m = static_cast<Measure*>(mb);
            if (!m->isEmpty(staffIdx)) {
                hide = false;
                break;
            }
            const Part* part = staff->part();
            if (part->nstaves() < 2) {
                continue;
            }
            // a sibling staff keeps it: when shown as one instrument, or by
            // chords moved onto it
            for (const Staff* other : part->staves()) {
                const int k = other->idx();
                if (hm == Staff::HideMode::INSTRUMENT && !m->isEmpty(k)) {
                    hide = false;
                    break;
                }
                for (Segment* s = m->first(SegmentType::ChordRest); s && hide; s = s->next(SegmentType::ChordRest)) {
                    for (int track = k * VOICES; track < k * VOICES + VOICES; ++track) {
                        const Element* e = s->element(track);
                        if (e && e->type() == ElementType::CHORD
                            && k + static_cast<const Chord*>(e)->staffMove() == staffIdx) {
                            hide = false;
                            break;
                        }
                    }
                }
                if (!hide) {
                    break;
                }
            }
        }
        const bool shown = !hide && staff->show();
        ss->setShow(shown);
        if (shown) {
            systemIsEmpty = false;
        }
    }
    if (!systemIsEmpty) {
        return;
    }
    // a system never shows no staff at all
    int fallback = -1;
    for (int staffIdx = 0; staffIdx < n; ++staffIdx) {
        const Staff* staff = _staves[staffIdx];
        SysStaff* ss = system->staff(staffIdx);
        if (!ss) {
            continue;
        }
        if (staff->showIfEmpty() && !ss->show()) {
            ss->setShow(true);
            systemIsEmpty = false;
        } else if (fallback < 0 && staff->show()) {
            fallback = staffIdx;
        }
    }
    if (systemIsEmpty) {
        if (SysStaff* ss = system->staff(fallback < 0 ? 0 : fallback)) {
            ss->setShow(true);
        }
    }
}

}  // namespace Cv
