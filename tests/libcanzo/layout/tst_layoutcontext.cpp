// The state of a layout pass: its start values, the pages and systems it
// hands out, measure numbering and what it reports when it ends.

#include <gtest/gtest.h>

#include "core/cantoviaview.h"
#include "layout/layoutcontext.h"
#include "marks/layoutbreak.h"
#include "model/page.h"
#include "libcanzo/scorefixture.h"
#include "model/system.h"
#include "spanners/textline.h"
#include "frames/vbox.h"

namespace tst_layoutcontext {

using namespace Cv;
using namespace CvTest;

// Counts the notifications, so a test can tell one report per pass from none or several.
class CountingView : public CantoviaView
{
public:
    void layoutChanged() override { ++changed; }
    int changed = 0;
};

// Counts how often a pass reports its end to the line.
class CountingLine : public TextLine
{
public:
    explicit CountingLine(Score* s) : TextLine(s) {}
    void layoutSystemsDone() override { ++done; }
    int done = 0;
};

class LayoutContextTest : public ScoreFixture
{
protected:
    // Systems still listed on a page are detached first, so that they do not point to a deleted
    // page when the base class cleans up. qDeleteAll() leaves the pointers in the list, hence the
    // clear().
    void TearDown() override
    {
        for (Page* p : score->pages()) {
            for (System* s : p->systems()) {
                s->setParent(nullptr);
            }
        }
        qDeleteAll(score->pages());
        score->pages().clear();
        ScoreFixture::TearDown();
    }

    // The gaps are global settings, so the old values are saved before they are overwritten. Call
    // it once per test: a second call would save the test's own values. The three gaps differ, so
    // a position shows which one was used.
    void setGaps(bool vertical)
    {
        saved = { Canzo::_verticalOrientation, Canzo::horizontalPageGapOdd, Canzo::horizontalPageGapEven,
                  Canzo::verticalPageGap };
        Canzo::_verticalOrientation = vertical;
        Canzo::horizontalPageGapOdd = 50.0;
        Canzo::horizontalPageGapEven = 1.0;
        Canzo::verticalPageGap = 5.0;
        restore = true;
    }
    // Runs after TearDown() and also when an assertion has ended the test early, so later tests
    // find the old gaps. Without a call of setGaps() the globals are left untouched.
    ~LayoutContextTest() override
    {
        if (restore) {
            Canzo::_verticalOrientation = saved.vertical;
            Canzo::horizontalPageGapOdd = saved.odd;
            Canzo::horizontalPageGapEven = saved.even;
            Canzo::verticalPageGap = saved.gap;
        }
    }

    struct Gaps {
        bool vertical;
        double odd;
        double even;
        double gap;
    } saved {};
    bool restore = false;
};

TEST_F(LayoutContextTest, FreshContextStartsAtTheTopWithTheScoresIndentation)
{
    // Both values are tried, since a fixed start value would pass with one of them.
    for (bool indent : { true, false }) {
        score->style().set(Sid::enableIndentationOnFirstSystem, indent);
        LayoutContext lc(score.get());
        EXPECT_EQ(lc.score, score.get());
        EXPECT_EQ(lc.page, nullptr);
        EXPECT_EQ(lc.pageIndex, 0);
        EXPECT_EQ(lc.measureNumber, 0);
        EXPECT_EQ(lc.tick, Fraction(0, 1));
        EXPECT_TRUE(lc.reusableSystems.empty());
        EXPECT_TRUE(lc.processedSpanners.empty());
        EXPECT_TRUE(lc.longNames);
        EXPECT_TRUE(lc.firstSystem);
        EXPECT_FALSE(lc.rangeDone);
        EXPECT_EQ(lc.indentFirstSystem, indent);
    }
    // A context without a score must survive construction and, at the end of the test,
    // destruction.
    LayoutContext none(nullptr);
    EXPECT_FALSE(none.indentFirstSystem);
}

TEST_F(LayoutContextTest, MeasureNumbersSkipFramesAndRestartAfterASection)
{
    addPart(1);
    Measure* m1 = appendMeasure();
    VBox* frame = new VBox(score.get());
    score->addMeasure(frame, nullptr);
    Measure* m2 = appendMeasure();
    Measure* m3 = appendMeasure();
    Measure* m4 = appendMeasure();
    // The offset is added to the running count when m3 gets its number: two measures came before,
    // so 2 + 5 = 7.
    m3->setNoOffset(5);
    LayoutBreak* lb = new LayoutBreak(score.get());
    lb->setLayoutBreakType(LayoutBreak::SECTION);
    lb->setStartWithMeasureOne(true);
    m3->add(lb);
    ASSERT_TRUE(m3->sectionBreak());

    LayoutContext lc(score.get());
    // The return value is the count for the next measure, while no() keeps the measure's own
    // number from zero: m1 has number 0 and the call returns 1.
    EXPECT_EQ(lc.adjustMeasureNo(m1), 1);
    EXPECT_EQ(lc.adjustMeasureNo(frame), 1) << "a frame does not advance the number";
    EXPECT_EQ(frame->no(), 1);
    EXPECT_EQ(lc.adjustMeasureNo(m2), 2);
    EXPECT_EQ(m2->no(), 1);
    EXPECT_EQ(lc.adjustMeasureNo(m3), 0) << "the section restarts the count";
    EXPECT_EQ(m3->no(), 7);
    EXPECT_EQ(lc.adjustMeasureNo(m4), 1);
    EXPECT_EQ(m4->no(), 0);

    // without startWithMeasureOne the count runs on
    lb->setStartWithMeasureOne(false);
    // Puts the count back to what it was when m3 was first numbered: 2 + 5 = 7 for m3 again, and 8
    // for the measure after it.
    lc.measureNumber = 2;
    EXPECT_EQ(lc.adjustMeasureNo(m3), 8);
}

TEST_F(LayoutContextTest, NextSystemIsNewOrAReusedOneCleared)
{
    addPart(2);
    Measure* m1 = appendMeasure();
    Measure* m2 = appendMeasure();
    LayoutContext lc(score.get());
    // A leftover value, so that the null found after the call shows that a new system resets it.
    lc.systemOldLastMeasure = m1;

    System* fresh = score->getNextSystem(lc);
    EXPECT_EQ(lc.systemOldLastMeasure, nullptr);
    EXPECT_EQ(score->systems().size(), 1);
    EXPECT_EQ(score->systems().last(), fresh);
    EXPECT_EQ(fresh->staves().size(), 2U);

    // a system of the previous layout, taken out of the list for the pass
    score->systems().removeOne(fresh);
    fresh->appendMeasure(m1);
    fresh->appendMeasure(m2);
    lc.reusableSystems.push_back(fresh);
    System* reused = score->getNextSystem(lc);
    EXPECT_EQ(reused, fresh);
    EXPECT_TRUE(reused->measures().isEmpty());
    EXPECT_EQ(m2->system(), nullptr);
    // The last measure has to be noted before the system is cleared. Two measures were added so
    // that the last one differs from the first.
    EXPECT_EQ(lc.systemOldLastMeasure, m2);
    EXPECT_TRUE(lc.reusableSystems.empty());
    EXPECT_EQ(score->systems().size(), 1);

    // a frame system gets no staff areas
    VBox* frame = new VBox(score.get());
    score->addMeasure(frame, nullptr);
    // The current measure decides the kind of system. The score has two staves, so an empty staff
    // list can only come from the frame.
    lc.currentMeasure = frame;
    System* frameSystem = score->getNextSystem(lc);
    EXPECT_TRUE(frameSystem->staves().empty());
    EXPECT_EQ(score->systems().size(), 2);
}

TEST_F(LayoutContextTest, PagesLieSideBySideWithAlternatingGaps)
{
    setGaps(false);
    const double w = score->loWidth();
    const double h = score->loHeight();
    ASSERT_GT(w, 0.0);
    struct Case {
        int offset;
        double gap1;
        double gap2;
    };
    // The page number offset swaps the gaps: with offset 0 the second page starts at w + 50, with
    // offset 1 at w + 1. The third lies at 2w + 51 both times, so the second page's position is
    // what tells the cases apart.
    for (const Case& c : { Case { 0, 50.0, 1.0 }, Case { 1, 1.0, 50.0 } }) {
        score->setPageNumberOffset(c.offset);
        LayoutContext lc(score.get());
        for (int i = 0; i < 3; ++i) {
            lc.getNextPage();
        }
        const QList<Page*>& pl = score->pages();
        ASSERT_EQ(pl.size(), 3);
        EXPECT_EQ(lc.pageIndex, 3);
        EXPECT_EQ(lc.page, pl[2]);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(pl[i]->no(), i);
            EXPECT_EQ(pl[i]->bbox(), QRectF(0.0, 0.0, w, h));
        }
        EXPECT_EQ(pl[0]->pos(), QPointF(0.0, 0.0));
        EXPECT_DOUBLE_EQ(pl[1]->x(), w + c.gap1);
        EXPECT_DOUBLE_EQ(pl[2]->x(), pl[1]->x() + w + c.gap2);
        EXPECT_EQ(pl[2]->y(), 0.0);
        // The next case expects exactly three pages, counted from an empty list.
        qDeleteAll(score->pages());
        score->pages().clear();
    }
}

TEST_F(LayoutContextTest, PagesStackDownwardWhenVertical)
{
    setGaps(true);
    LayoutContext lc(score.get());
    lc.getNextPage();
    lc.getNextPage();
    const Page* p1 = score->pages()[1];
    EXPECT_EQ(p1->x(), 0.0);
    // Page height plus the vertical gap of 5; the horizontal gaps play no part in this direction.
    EXPECT_DOUBLE_EQ(p1->y(), score->loHeight() + 5.0);
}

TEST_F(LayoutContextTest, AReusedPageKeepsOnlyTheSystemsBeforeTheCurrentOne)
{
    addPart(1);
    Measure* m1 = appendMeasure();
    Measure* m2 = appendMeasure();
    Measure* m3 = appendMeasure();
    Page* page = new Page(score.get());
    score->pages().append(page);
    System* s[3];
    Measure* ms[3] = { m1, m2, m3 };
    for (int i = 0; i < 3; ++i) {
        s[i] = new System(score.get());
        score->systems().append(s[i]);
        page->appendSystem(s[i]);
        s[i]->appendMeasure(ms[i]);
    }

    LayoutContext lc(score.get());
    lc.page = page;   // a page is current, so the list is looked at
    // With the third system current, the page keeps the first two, and the second becomes the
    // previous system.
    lc.currentSystem = s[2];
    lc.getNextPage();
    EXPECT_EQ(lc.page, page);
    EXPECT_EQ(score->pages().size(), 1);
    // The old last measure belongs to the system that leaves the page, so it has to be read before
    // the list is cut.
    EXPECT_EQ(lc.pageOldLastMeasure, m3);
    EXPECT_EQ(page->systems(), (QList<System*> { s[0], s[1] }));
    EXPECT_EQ(lc.previousSystem, s[1]);

    // the current system at the top of the page: the page starts empty
    page->systems() = { s[0], s[1], s[2] };
    lc.pageIndex = 0;
    lc.currentSystem = s[0];
    lc.getNextPage();
    EXPECT_TRUE(page->systems().isEmpty());
    EXPECT_EQ(lc.previousSystem, nullptr);
    EXPECT_EQ(lc.pageOldLastMeasure, m3);
}

TEST_F(LayoutContextTest, EndOfPassFinishesSpannersAndTellsTheViews)
{
    CountingView view;
    score->addViewer(&view);
    CountingLine a(score.get());
    CountingLine b(score.get());
    {
        // The inner block ends the pass: the context's destructor finishes the spanners and tells
        // the views, so the counts are read after it.
        LayoutContext lc(score.get());
        lc.processedSpanners.insert(&a);
        lc.processedSpanners.insert(&b);
        // Inserted twice on purpose: the set keeps one entry, so the line is told once.
        lc.processedSpanners.insert(&a);
        EXPECT_EQ(view.changed, 0);
    }
    EXPECT_EQ(a.done, 1);
    EXPECT_EQ(b.done, 1);
    EXPECT_EQ(view.changed, 1);
    // The view is a local object and the score outlives it, so it must be unregistered before the
    // test returns.
    score->removeViewer(&view);
}

}  // namespace tst_layoutcontext
