// The entry of the layout engine: where a pass starts, which systems and
// pages of the previous layout it keeps, and the page loop.

#include "marks/bracket.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "edit/cmdstate.h"
#include "layout/layoutcontext.h"
#include "marks/layoutbreak.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/score.h"
#include "symbols/scorefont.h"
#include "model/segment.h"
#include "shape.h"
#include "notes/stem.h"
#include "model/system.h"
#include "undo/masterscorecommands.h"

namespace Cv {

namespace {

// Keeps the command's range frozen for the whole pass, however it ends.
class LayoutLockGuard
{
public:
    explicit LayoutLockGuard(CmdState& cs)
        : _cs(cs)
    {
        _cs.lock();
    }
    ~LayoutLockGuard() { _cs.unlock(); }
    LayoutLockGuard(const LayoutLockGuard&) = delete;
    LayoutLockGuard& operator=(const LayoutLockGuard&) = delete;

private:
    CmdState& _cs;
};

bool driverTickUnset(const Fraction& t)
{
    return t.numerator() < 0;
}

// The measure base a pass starts from: the one before the change, a
// measure where possible, its multi-measure rest when not laid out yet.
MeasureBase* driverStartMeasure(Score* score, const Fraction& stick)
{
    MeasureBase* m = score->tick2measure(stick);
    if (!m) {
        m = score->first();
    }
    if (Measure* pm = m->prevMeasureMM()) {
        m = pm;
    } else if (m->prev()) {
        m = m->prev();
    }
    while (!m->isMeasure() && m->prev()) {
        m = m->prev();
    }
    if (!m->system() && m->isMeasure() && static_cast<Measure*>(m)->mmRest()) {
        m = static_cast<Measure*>(m)->mmRest();
    }
    return m;
}

}  // namespace

void loadLayoutFont(Score* score)
{
    ScoreFont* f = ScoreFont::fontFactory(score->styleV(Sid::MusicalSymbolFont).toString());
    score->setScoreFont(f);
    score->setNoteHeadWidth(f->bbox(SymId::noteheadBlack, score->spatium() / 25.0).width());
}

void Score::freePageDetails()
{
    for (System* system : _systems) {
        for (SysStaff* ss : system->staves()) {
            ss->skyline().clear();
            ss->skyline().compact();
        }
    }
    auto freeChordDetails = [](Chord* c) {
        c->deleteLedgerLines();
        Stem* stem = c->stem();
        if (stem && stem->generated() && !stem->links() && !stem->isUserModified() && stem->userLen() == 0.0) {
            c->remove(stem);
            delete stem;
        }
    };
    for (Segment* seg = firstSegment(SegmentType::All); seg; seg = seg->next1()) {
        for (Shape& shape : seg->shapes()) {
            shape = Shape();
        }
        for (Element* e : seg->elist()) {
            if (e && e->type() == ElementType::CHORD) {
                Chord* c = static_cast<Chord*>(e);
                for (Chord* grace : c->graceNotes()) {
                    freeChordDetails(grace);
                }
                freeChordDetails(c);
            }
        }
    }
}

void Score::doLayoutRange(const Fraction& st, const Fraction& et)
{
    LayoutLockGuard lock(cmdState());
    // multi-measure rests take the place of their measures in the maps
    if (Canzo::playbackLayoutOnly && !styleB(Sid::createMultiMeasureRests)) {
        layoutForPlayback();
        return;
    }
    LayoutContext lc(this);

    if (!first() || (layoutMode() == LayoutMode::LINE && !firstMeasure())) {
        qDeleteAll(_systems);
        _systems.clear();
        qDeleteAll(pages());
        pages().clear();
        lc.getNextPage();
        return;
    }

    Fraction stick = st;
    Fraction etick = et;
    bool layoutAll = false;
    if (stick > Fraction(0, 1)) {
        if (driverTickUnset(etick)) {
            etick = last()->endTick();
        }
    } else if (!driverTickUnset(etick)) {
        const MeasureBase* masterLast = masterScore()->last();
        layoutAll = !masterLast || masterLast->endTick() <= etick;
        if (stick < Fraction(0, 1)) {
            stick = Fraction(0, 1);
        }
    } else {
        layoutAll = true;
        stick = Fraction(0, 1);
        etick = last()->endTick();
    }
    lc.endTick = etick;

    loadLayoutFont(this);

    const int flags = cmdState().layoutFlags();
    if ((flags & int(LayoutFlag::REBUILD_MIDI_MAPPING)) && isMaster()) {
        masterScore()->rebuildMidiMapping();
    }
    if (flags & int(LayoutFlag::FIX_PITCH_VELO)) {
        updateVelo();
    }

    MeasureBase* m = driverStartMeasure(this, stick);

    if (layoutMode() == LayoutMode::LINE) {
        lc.previousMeasure = nullptr;
        lc.nextMeasure = m;
        lc.startTick = m->tick();
        layoutLinear(layoutAll, lc);
        return;
    }

    System* sys = layoutAll ? nullptr : m->system();
    if (sys) {
        int idx = _systems.indexOf(sys);
        // a line's first measure may fit at the end of the line before once
        // the change after it took away what it would carry there (a
        // courtesy signature): that line is laid out again too
        if (idx > 0 && !sys->measures().isEmpty() && sys->measures().first() == m) {
            --idx;
            sys = _systems[idx];
        }
        // the first system of a page that became shorter may now fit on the
        // page before: that page's last system is laid out again too
        if (idx > 0 && sys->page() && !sys->page()->systems().isEmpty() && sys->page()->systems().first() == sys
            && _systems[idx - 1]->page() != sys->page()) {
            --idx;
            sys = _systems[idx];
        }
        lc.page = sys->page();
        lc.pageIndex = std::max(0, pages().indexOf(lc.page));
        lc.currentSystem = sys;
        for (int i = idx; i < _systems.size(); ++i) {
            lc.reusableSystems.push_back(_systems[i]);
        }
        _systems.erase(_systems.begin() + idx, _systems.end());
        lc.nextMeasure = idx == 0 ? first() : _systems.last()->measures().last()->next();
        if (!lc.nextMeasure->prevMeasure()) {
            lc.measureNumber = 0;
            lc.tick = Fraction(0, 1);
        } else {
            lc.tick = lc.nextMeasure->tick();
            const MeasureBase* mb = lc.nextMeasure->prev();
            mb = mb ? mb->findPotentialSectionBreak() : nullptr;
            const LayoutBreak* sectionBreak = mb ? mb->sectionBreakElement() : nullptr;
            if (sectionBreak && sectionBreak->startWithMeasureOne()) {
                lc.measureNumber = 0;
            } else {
                const Measure* pm = lc.nextMeasure->prevMeasure();
                lc.measureNumber = pm->no() + (pm->irregular() ? 0 : 1);
            }
        }
    } else {
        for (System* s : qAsConst(_systems)) {
            for (Bracket* b : s->brackets()) {
                if (b->selected()) {
                    _selection.remove(b);
                    setSelectionChanged(true);
                }
            }
            s->setParent(nullptr);
        }
        for (MeasureBase* mb = first(); mb; mb = mb->next()) {
            mb->setSystem(nullptr);
            if (mb->isMeasure() && static_cast<Measure*>(mb)->mmRest()) {
                static_cast<Measure*>(mb)->mmRest()->setSystem(nullptr);
            }
        }
        qDeleteAll(_systems);
        _systems.clear();
        // the later movements sit on the pages about to go: the layout runs
        // on into them afresh
        if (isMaster()) {
            for (MasterScore* ms = static_cast<MasterScore*>(this)->next(); ms; ms = ms->next()) {
                dropMovementSystems(ms);
            }
        }
        qDeleteAll(pages());
        pages().clear();
        lc.nextMeasure = first();
    }

    lc.previousMeasure = nullptr;
    getNextMeasure(lc);
    lc.currentSystem = collectSystem(lc);
    lc.layout();
}

void LayoutContext::layout()
{
    MeasureBase* lastOnPage = nullptr;
    for (;;) {
        getNextPage();
        collectPage();
        lastOnPage = nullptr;
        if (page && !page->systems().isEmpty() && !page->systems().last()->measures().isEmpty()) {
            lastOnPage = page->systems().last()->measures().last();
        }
        if (!currentSystem) {
            break;
        }
        if (rangeDone && lastOnPage == pageOldLastMeasure) {
            break;
        }
    }

    QList<Page*>& pages = score->pages();
    if (!currentSystem) {
        qDeleteAll(reusableSystems);
        reusableSystems.clear();
        while (pages.size() > pageIndex) {
            delete pages.takeLast();
        }
    } else {
        // the system after the last page collected was laid out again on its page
        Page* p = currentSystem->page();
        if (p && p != page) {
            p->invalidateBspTree();
            p->newLayoutStamp();
        }
    }
    for (System* s : reusableSystems) {
        score->systems().append(s);
    }
    reusableSystems.clear();
}

}  // namespace Cv
