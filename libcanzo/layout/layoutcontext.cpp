/*
 * Carries the running state of a layout pass and hands out the pages and systems it fills. Pages
 * and systems from an earlier layout are reused before new ones are allocated, and the last
 * measure each one held is recorded before its contents are dropped. Destroying the context ends
 * the pass, so it must outlive the layout work.
 */
#include "layout/layoutcontext.h"

#include "core/canzo.h"
#include "core/cantoviaview.h"
#include "marks/layoutbreak.h"
#include "model/measurebase.h"
#include "model/page.h"
#include "model/score.h"
#include "spanners/spanner.h"
#include "model/system.h"

namespace Cv {

LayoutContext::LayoutContext(Score* s)
    : score(s)
{
    indentFirstSystem = s && s->styleB(Sid::enableIndentationOnFirstSystem);
}

// Spanners finish their system layout first, so viewers are notified only after that.
LayoutContext::~LayoutContext()
{
    for (Spanner* s : processedSpanners) {
        s->layoutSystemsDone();
    }
    if (score) {
        for (CantoviaView* v : score->viewers()) {
            v->layoutChanged();
        }
    }
}

// pageIndex names the page to fetch on entry and is one past it on return.
void LayoutContext::getNextPage()
{
    QList<Page*>& pl = score->pages();
    if (!page || pageIndex >= pl.size()) {
        page = new Page(score);
        pl.push_back(page);
        previousSystem = nullptr;
        pageOldLastMeasure = nullptr;
    } else {
        page = pl[pageIndex];
        QList<System*>& sl = page->systems();
        // Must be read before the system list is cut below.
        pageOldLastMeasure = sl.isEmpty() || sl.last()->measures().isEmpty() ? nullptr
                                                                            : sl.last()->measures().last();
        // Systems ahead of currentSystem are kept if its predecessor still belongs to this page.
        // Index 0 or -1 (first, or not listed) empties the page.
        const int i = sl.indexOf(currentSystem);
        if (i > 0 && sl[i - 1]->page() == page) {
            sl.erase(sl.begin() + i, sl.end());
        } else {
            sl.clear();
        }
        previousSystem = sl.isEmpty() ? nullptr : sl.last();
    }
    page->newLayoutStamp();
    page->bbox() = QRectF(0.0, 0.0, score->loWidth(), score->loHeight());
    page->setNo(pageIndex);
    if (pageIndex == 0) {
        page->setPos(0.0, 0.0);
    } else {
        const Page* prev = pl[pageIndex - 1];
        if (Canzo::_verticalOrientation) {
            page->setPos(0.0, prev->y() + page->height() + Canzo::verticalPageGap);
        } else {
            // With offset 0, page index 1 is odd and takes the odd gap after page 0.
            const bool odd = (pageIndex + score->pageNumberOffset()) & 1;
            const double gap = odd ? Canzo::horizontalPageGapOdd : Canzo::horizontalPageGapEven;
            page->setPos(prev->x() + page->width() + gap, 0.0);
        }
    }
    ++pageIndex;
}

// Returns the number for the next measure, before that measure's own offset. With measureNumber 4
// and offset 2, mb gets 6 and 7 is returned; an irregular mb also gets 6 but returns 6.
int LayoutContext::adjustMeasureNo(MeasureBase* mb)
{
    measureNumber += mb->noOffset();
    mb->setNo(measureNumber);
    if (!mb->irregular()) {
        ++measureNumber;
    }
    const LayoutBreak* lb = mb->sectionBreakElement();
    if (lb && lb->startWithMeasureOne()) {
        measureNumber = 0;
    }
    return measureNumber;
}

System* Score::getNextSystem(LayoutContext& lc)
{
    System* system = nullptr;
    if (lc.reusableSystems.empty()) {
        system = new System(this);
        lc.systemOldLastMeasure = nullptr;
    } else {
        system = lc.reusableSystems.front();
        lc.reusableSystems.pop_front();
        // clear() follows, so the old last measure has to be saved here.
        lc.systemOldLastMeasure = system->measures().isEmpty() ? nullptr : system->measures().last();
        system->clear();
    }
    _systems.append(system);
    // a system of a vertical, text or fretboard frame has no staves; one
    // reused from the last layout gives up those it had
    const MeasureBase* mb = lc.currentMeasure;
    const bool frame = mb && (mb->type() == ElementType::VBOX || mb->type() == ElementType::TBOX
                              || mb->type() == ElementType::FBOX);
    system->adjustStavesNumber(frame ? 0 : nstaves());
    return system;
}

}  // namespace Cv
