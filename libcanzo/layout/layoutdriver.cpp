// The entry of the layout engine: where a pass starts, which systems and
// pages of the previous layout it keeps, and the page loop.

#include "bracket.h"
#include "cmdstate.h"
#include "layout/layoutcontext.h"
#include "layoutbreak.h"
#include "masterscore.h"
#include "measure.h"
#include "page.h"
#include "score.h"
#include "scorefont.h"
#include "system.h"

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

}  // namespace

void loadLayoutFont(Score* score)
{
    ScoreFont* f = ScoreFont::fontFactory(score->styleV(Sid::MusicalSymbolFont).toString());
    score->setScoreFont(f);
    score->setNoteHeadWidth(f->bbox(SymId::noteheadBlack, score->spatium() / 25.0).width());
}

void Score::doLayout()
{
    doLayoutRange(Fraction(0, 1), Fraction(-1, 1));
}

// Stand-in until the pass is wired in: the command state stays frozen
// while the range is laid out, so that what layout touches does not widen it.
void Score::doLayoutRange(const Fraction&, const Fraction&)
{
    LayoutLockGuard lock(cmdState());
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
        Page* p = currentSystem->page();
        if (p && p != page) {
            p->invalidateBspTree();
        }
    }
    for (System* s : reusableSystems) {
        score->systems().append(s);
    }
    reusableSystems.clear();
}

}  // namespace Cv
