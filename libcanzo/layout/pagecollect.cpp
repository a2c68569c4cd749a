// Page collection: systems stacked on a page at their minimum distances,
// the height left shared out, dividers placed, and what depends on the
// final staff positions laid out again.

#include <algorithm>

#include "marks/barline.h"
#include "notes/beam.h"
#include "frames/box.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "layout/layoutcontext.h"
#include "layout/layoutpredicates.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/score.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "marks/spacer.h"
#include "model/staff.h"
#include "model/system.h"
#include "marks/systemdivider.h"
#include "notes/tremolo.h"
#include "notes/tuplet.h"

namespace Cv {

namespace {

bool isFrameSystem(const System* s)
{
    return s->vbox() != nullptr;
}

// The gap above the first system of a page: the upper border, a larger up
// spacer or skyline, or exactly a fixed up spacer.
double pageTopDistance(const Score* score, const System* system)
{
    double d = score->styleP(Sid::staffUpperBorder);
    for (const MeasureBase* mb : system->measures()) {
        if (!mb->isMeasure()) {
            continue;
        }
        const Spacer* sp = static_cast<const Measure*>(mb)->vspacerUp(0);
        if (!sp) {
            continue;
        }
        if (sp->spacerType() == Spacer::Type::FIXED) {
            return sp->gap();
        }
        d = std::max(d, sp->gap());
    }
    return std::max(d, system->minTop());
}

// The gap between the top margin and the first system of a page: a frame
// starts at the margin, a system at its top distance; either starts below
// what the page's header prints, its skyline clear of the header's texts.
double firstSystemDistance(const Score* score, const Page* page, const System* system)
{
    const bool frame = isFrameSystem(system);
    const double d = frame ? 0.0 : pageTopDistance(score, system);
    const double header = page->headerBottom();
    if (header <= 0.0) {
        return d;
    }
    const double reach = frame ? 0.0 : std::max(0.0, system->minTop());
    return std::max(d, header + score->styleP(Sid::minVerticalDistance) + reach - page->tm());
}

// The next movement of the context's score, or null.
MasterScore* nextMovement(const LayoutContext& lc)
{
    return lc.score->isMaster() ? static_cast<MasterScore*>(lc.score)->next() : nullptr;
}

// Continues with the next movement while the changed range is not done.
System* startNextMovement(LayoutContext& lc, MasterScore* ms, int& systemIdx)
{
    lc.score = ms;
    QList<System*>& sl = ms->systems();
    if (!sl.isEmpty() && !sl.first()->measures().isEmpty()) {
        lc.rangeDone = true;
        systemIdx = 1;
        return sl.first();
    }
    qDeleteAll(lc.reusableSystems);
    lc.reusableSystems.assign(sl.begin(), sl.end());
    sl.clear();
    lc.tick = Fraction(0, 1);
    lc.previousMeasure = nullptr;
    lc.currentMeasure = nullptr;
    lc.measureNumber = 0;
    lc.longNames = true;
    lc.firstSystem = true;
    lc.nextMeasure = ms->first();
    loadLayoutFont(ms);
    ms->getNextMeasure(lc);
    return ms->collectSystem(lc);
}

// The system after the one just placed; collected tells whether system
// collection made it.
System* takeNextSystem(LayoutContext& lc, int& systemIdx, bool& collected)
{
    collected = false;
    if (!lc.rangeDone) {
        if (System* s = lc.score->collectSystem(lc)) {
            collected = true;
            return s;
        }
        MasterScore* ms = nextMovement(lc);
        return ms ? startNextMovement(lc, ms, systemIdx) : nullptr;
    }
    if (systemIdx > 0) {
        QList<System*>& sl = lc.score->systems();
        return systemIdx < sl.size() ? sl[systemIdx++] : nullptr;
    }
    if (!lc.reusableSystems.empty() && lc.reusableSystems.front()) {
        System* s = lc.reusableSystems.front();
        lc.reusableSystems.pop_front();
        lc.score->systems().append(s);
        return s;
    }
    MasterScore* ms = nextMovement(lc);
    if (!ms) {
        return nullptr;
    }
    lc.score = ms;
    if (ms->systems().isEmpty()) {
        return nullptr;
    }
    systemIdx = 1;
    return ms->systems().first();
}

// Keeps, creates or removes the divider on one side of a system.
void checkDivider(System* s, bool left, double yOffset, bool remove)
{
    Score* score = s->score();
    SystemDivider* divider = left ? s->leftDivider() : s->rightDivider();
    if (remove || !score->styleB(left ? Sid::dividerLeft : Sid::dividerRight)) {
        if (!divider) {
            return;
        }
        if (divider->generated()) {
            s->remove(divider);
            delete divider;
        } else {
            score->undoRemoveElement(divider);
        }
        return;
    }
    if (!divider) {
        divider = new SystemDivider(score);
        divider->setDividerType(left ? SystemDivider::Type::LEFT : SystemDivider::Type::RIGHT);
        divider->setGenerated(true);
        s->add(divider);
    }
    divider->layout();
    double y = divider->height() * 0.5 + yOffset;
    double x = 0.0;
    if (left) {
        y += score->styleD(Sid::dividerLeftY) * 25.0;
        x = score->styleD(Sid::dividerLeftX) * 25.0;
    } else {
        y += score->styleD(Sid::dividerRightY) * 25.0;
        x = score->styleD(Sid::pagePrintableWidth) * DPI - divider->width() + score->styleD(Sid::dividerRightX) * 25.0;
    }
    divider->setPos(x, y);
}

void checkDividers(System* s, double yOffset, bool remove)
{
    checkDivider(s, true, yOffset, remove);
    checkDivider(s, false, yOffset, remove);
}

// Middle of the gap below s.
double dividerOffset(const System* s)
{
    return s->height() + (s->distanceToNext() - s->height()) * 0.5;
}

// Gaps between systems grow evenly, the smallest first, each capped at the
// largest system distance.
void stretchSystems(Score* score, std::vector<System*> sList, double rest)
{
    const double maxDist = score->maxSystemDistance();
    auto freeSpace = [](const System* s) { return s->distanceToNext() - s->height(); };
    auto grow = [maxDist](System* s, double fill) {
        double d = s->distanceToNext() + fill;
        if (d - s->height() > maxDist) {
            d = std::max(maxDist + s->height(), s->distanceToNext());
        }
        s->setDistanceToNext(d);
    };
    std::sort(sList.begin(), sList.end(),
              [&freeSpace](const System* a, const System* b) { return freeSpace(a) < freeSpace(b); });
    double dist = freeSpace(sList.front());
    for (size_t i = 1; i < sList.size(); ++i) {
        const double ndist = freeSpace(sList[i]);
        double fill = ndist - dist;
        if (fill > 0.0) {
            double total = fill * double(i);
            if (total > rest) {
                total = rest;
                fill = rest / double(i);
            }
            for (size_t k = 0; k < i; ++k) {
                grow(sList[k], fill);
            }
            rest -= total;
            if (rest <= 0.0) {
                break;
            }
        }
        dist = ndist;
    }
    if (rest > 0.0) {
        const double fill = rest / double(sList.size());
        for (System* s : sList) {
            grow(s, fill);
        }
    }
}

}  // namespace

void Score::layoutVerticalDependents(Measure* m, bool chordRests)
{
    const int tracks = nstaves() * VOICES;
    for (int track = 0; track < tracks; ++track) {
        const Staff* st = staff(track / VOICES);
        for (Segment* s = m->first(); s; s = s->next()) {
            Element* e = s->element(track);
            if (!e) {
                continue;
            }
            const ElementType t = e->type();
            if (t == ElementType::BAR_LINE) {
                static_cast<BarLine*>(e)->layout2();
                continue;
            }
            if (!chordRests || !st->show()
                || (t != ElementType::CHORD && t != ElementType::REST && t != ElementType::REPEAT_MEASURE)) {
                continue;
            }
            ChordRest* cr = static_cast<ChordRest*>(e);
            if (notTopBeam(cr)) {
                cr->beam()->layout();
            }
            if (notTopTuplet(cr)) {
                DurationElement* de = cr;
                while (de->tuplet() && !de->tuplet()->elements().empty() && de->tuplet()->elements().front() == de) {
                    de->tuplet()->layout();
                    de = de->tuplet();
                }
            }
            if (t != ElementType::CHORD) {
                continue;
            }
            Chord* c = static_cast<Chord*>(cr);
            for (Chord* g : c->graceNotes()) {
                if (g->beam() && g->beam()->elements().front() == g) {
                    g->beam()->layout();
                }
                g->layoutSpanners();
                for (Element* ge : g->el()) {
                    if (ge->type() == ElementType::SLUR) {
                        ge->layout();
                    }
                }
            }
            c->layoutArpeggio2();
            c->layoutSpanners();
            Tremolo* tr = c->tremolo();
            if (tr && tr->twoNotes()) {
                Chord* c1 = tr->chord1();
                Chord* c2 = tr->chord2();
                if (c1 && c2 && (c1->staffMove() || c2->staffMove())) {
                    tr->layout();
                }
            }
        }
    }
    m->layout2();
}

double Score::maxSystemDistance() const
{
    return enableVerticalSpread() ? styleP(Sid::maxSystemSpread) : styleP(Sid::maxSystemDistance);
}

namespace {

// How much taller than the room below the first page's frames the system
// that opens the next page is, when those frames hold page 1 alone and leave
// at least half of its printable height; else 0.
double firstPageRatio(const Score* score)
{
    const QList<Page*>& pl = score->pages();
    if (pl.size() < 2 || pl[0]->systems().isEmpty() || pl[1]->systems().isEmpty()) {
        return 0.0;
    }
    const QList<System*>& first = pl[0]->systems();
    if (!std::all_of(first.begin(), first.end(), isFrameSystem) || first.last()->pageBreak()) {
        return 0.0;
    }
    System* frame = first.last();
    System* next = pl[1]->systems().first();
    if (isFrameSystem(next)) {
        return 0.0;
    }
    const Page* page = pl[0];
    const double printable = page->height() - page->tm() - page->bm();
    const double room = page->height() - page->bm() - (frame->y() + frame->height());
    if (printable <= 0.0 || room < 0.5 * printable) {
        return 0.0;
    }
    const double slb = score->styleP(Sid::staffLowerBorder);
    const double need = frame->minDistance(next) + next->height()
                        + std::max(slb, std::max(next->spacerDistance(false), next->minBottom()));
    return need / room;
}

}  // namespace

double Score::systemOverrun() const
{
    if (layoutMode() != LayoutMode::PAGE) {
        return 0.0;
    }
    double worst = 0.0;
    for (const Page* p : pages()) {
        const double room = p->height() - p->tm() - p->bm();
        if (room <= 0.0) {
            continue;
        }
        for (const System* s : p->systems()) {
            if (isFrameSystem(s) || s->staves().empty()) {
                continue;
            }
            const double bottom = s->y() + s->height() + std::max(0.0, s->minBottom());
            worst = std::max(worst, (bottom - p->tm()) / room);
        }
    }
    return worst;
}

double Score::lineOverrun() const
{
    const double width = styleD(Sid::pagePrintableWidth) * DPI;
    if (layoutMode() != LayoutMode::PAGE || width <= 0.0) {
        return 0.0;
    }
    double worst = 0.0;
    for (const System* s : systems()) {
        worst = std::max(worst, s->naturalWidth() / width);
    }
    return worst;
}

void Score::fitSpatiumToPages()
{
    if (style().spatiumFromFile()) {
        return;
    }
    const bool tall = systemOverrun() > 1.0;
    if (!tall && lineOverrun() <= 1.0) {
        return;
    }
    // a measure too wide for its line makes the staves smaller down to three
    // quarters of their size; past that it is squeezed into the line
    const double smallest = spatium() * 0.75;
    // the heights and widths follow the staff size nearly in proportion: a
    // few passes settle what the texts of fixed size leave over
    bool changed = false;
    for (int pass = 0; pass < 4; ++pass) {
        const double old = spatium();
        double sp = old;
        const double high = tall ? std::max(systemOverrun(), firstPageRatio(this)) : systemOverrun();
        if (high > 1.0) {
            sp = old / high * 0.98;
        }
        const double wide = lineOverrun();
        if (wide > 1.0 && old > smallest) {
            sp = std::min(sp, std::max(smallest, old / wide * 0.98));
        }
        // no smaller than a score file holds, or the file would open larger
        sp = std::max(sp, CvStyle::minSpatiumMm * DPMM);
        if (sp >= old) {
            break;
        }
        style().set(Sid::spatium, sp);
        spatiumChanged(old, sp);
        styleChanged();
        doLayout();
        changed = true;
    }
    // laid out again whole: a part nobody prints gives its details back
    if (changed && Canzo::partPagesUnread && !isMaster()) {
        freePageDetails();
    }
}

void LayoutContext::collectPage()
{
    const bool singleSystem = score->layoutMode() == LayoutMode::SYSTEM;
    const double slb = score->styleP(Sid::staffLowerBorder);
    const double ey = page->height() - page->bm();
    double y = 0.0;
    int systemIdx = -1;
    bool collected = false;

    QList<System*>& sl = page->systems();
    if (!sl.isEmpty()) {
        sl[0]->restoreLayout2();
        y = sl[0]->y() + sl[0]->height();
        for (int k = 1; k < sl.size(); ++k) {
            y += sl[k - 1]->minDistance(sl[k]);
            sl[k]->setPos(page->lm(), y);
            sl[k]->restoreLayout2();
            y += sl[k]->height();
        }
    } else {
        y = page->tm();
    }

    // Whether next, below placed whose bottom is at y, stays above the
    // page's lower border; a page break after placed ends the page.
    auto fits = [&](System* placed, System* next) {
        if (singleSystem) {
            return true;
        }
        if (placed->pageBreak()) {
            return false;
        }
        double dist = placed->minDistance(next) + next->height();
        if (isFrameSystem(next)) {
            dist += static_cast<const Box*>(next->vbox())->bottomGap();
        } else if (!placed->hasFixedDownDistance()) {
            dist += std::max(slb, std::max(next->spacerDistance(false), next->minBottom()));
        }
        return y + dist < ey;
    };

    // A page that so far holds frames printing nothing (the empty title
    // frame of an import) takes the next system as an empty page does, even
    // where it does not fit below them: else the page would print blank.
    auto blankSoFar = [&]() {
        return std::all_of(sl.begin(), sl.end(), [](const System* s) {
            const MeasureBase* box = s->vbox();
            return box && std::none_of(box->el().begin(), box->el().end(),
                                       [](const Element* e) { return e->visible(); });
        });
    };

    // a system laid out again below the systems the page keeps may have
    // grown out of the page: it goes to the next one
    bool pageFull = previousSystem && currentSystem && !fits(previousSystem, currentSystem);

    while (currentSystem && !pageFull) {
        double d = 0.0;
        if (previousSystem) {
            d = previousSystem->minDistance(currentSystem);
        } else {
            d = firstSystemDistance(score, page, currentSystem);
        }
        y += d;
        currentSystem->setPos(page->lm(), y);
        currentSystem->restoreLayout2();
        page->appendSystem(currentSystem);
        y += currentSystem->height();

        System* placed = currentSystem;
        System* next = takeNextSystem(*this, systemIdx, collected);
        previousSystem = placed;
        currentSystem = next;
        pageFull = !next || (!fits(placed, next) && !(blankSoFar() && !placed->pageBreak() && !isFrameSystem(next)));
    }

    if (!sl.isEmpty()) {
        System* last = sl.last();
        double rest = ey - (y + std::max({ slb, last->spacerDistance(false), last->minBottom() }));
        rest = std::max(rest, 0.0);

        std::vector<System*> stretchable;
        for (int i = 0; i + 1 < sl.size(); ++i) {
            System* s1 = sl[i];
            System* s2 = sl[i + 1];
            s1->setDistanceToNext(s2->y() - s1->y());
            if (!isFrameSystem(s1) && !isFrameSystem(s2) && !s1->hasFixedDownDistance()) {
                stretchable.push_back(s1);
            }
            if (isFrameSystem(s2)) {
                checkDividers(s1, 0.0, true);
                checkDividers(s2, 0.0, true);
            }
        }
        checkDividers(last, 0.0, true);

        const LayoutMode mode = score->layoutMode();
        if (stretchable.empty() || Canzo::noVerticalStretch || score->enableVerticalSpread() || singleSystem) {
            if (mode == LayoutMode::FLOAT) {
                for (System* s : sl) {
                    s->move(QPointF(0.0, rest * 0.5));
                }
            } else if (!singleSystem && score->enableVerticalSpread()) {
                distributeStaves(page);
            }
            for (int i = 0; i + 1 < sl.size(); ++i) {
                if (!isFrameSystem(sl[i]) && !isFrameSystem(sl[i + 1])) {
                    checkDividers(sl[i], dividerOffset(sl[i]), false);
                }
            }
        } else {
            stretchSystems(score, stretchable, rest);
            double sy = sl.first()->y();
            for (int i = 0; i + 1 < sl.size(); ++i) {
                System* s1 = sl[i];
                s1->setPos(s1->x(), sy);
                sy += s1->distanceToNext();
                if (!isFrameSystem(s1) && !isFrameSystem(sl[i + 1])) {
                    checkDividers(s1, dividerOffset(s1), false);
                }
            }
            sl.last()->setPos(sl.last()->x(), sy);
        }
    }

    if (collected) {
        pageOldLastMeasure = nullptr;
    }

    for (System* s : sl) {
        Score* sc = s->score();
        for (MeasureBase* mb : s->measures()) {
            if (mb->isMeasure()) {
                sc->layoutVerticalDependents(static_cast<Measure*>(mb), true);
            }
        }
    }

    if (singleSystem) {
        double h = page->tm();
        if (!sl.isEmpty()) {
            const System* s = sl.last();
            h = s->y() + s->height() + s->minBottom();
        }
        page->bbox() = QRectF(0.0, 0.0, score->loWidth(), h + page->bm());
    }
    page->invalidateBspTree();
}

}  // namespace Cv
