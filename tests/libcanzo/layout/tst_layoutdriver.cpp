// The layout driver: where a pass starts, which systems it takes over from
// the previous layout, where it stops, and the command's range lock; the
// benchmarks' scores laid out for real.

#include <gtest/gtest.h>

#include "core/cantoviaview.h"
#include "edit/cmdstate.h"
#include "marks/layoutbreak.h"
#include "layoutscores.h"
#include "libcanzo/linkedscorefixture.h"
#include "libcanzo/pagelayoutfixture.h"
#include "libcanzo/testelement.h"
#include "model/page.h"
#include "model/system.h"

namespace tst_layoutdriver {

using namespace Cv;
using namespace CvTest;

class LayoutDriverTest : public PageLayoutFixture
{
protected:
    // 12 one-line measures, three systems a page: "1|2|3/4|5|6/7|8|9/10|11|12".
    void fourPages()
    {
        build();
        quarters(12);
        // 180 + 7 sp + 3 x 4 sp + 2 x 8.5 sp + 7 sp + 180 = 1435 fits three
        // systems, a fourth needs another 12.5 sp
        setPageHeight(1440.0);
        score->doLayout();
        ASSERT_EQ(pages(), "1|2|3/4|5|6/7|8|9/10|11|12");
    }

    // The width system collection gives every system it fills; a marked
    // system that keeps the mark was not collected again.
    void markSystems()
    {
        for (System* s : score->systems()) {
            s->bbox().setWidth(-1.0);
        }
    }
    int collectedAgain() const
    {
        int n = 0;
        for (const System* s : score->systems()) {
            n += s->width() >= 0.0;
        }
        return n;
    }
};

TEST_F(LayoutDriverTest, NothingToLayOutGivesOneEmptyPage)
{
    struct Case {
        const char* name;
        LayoutMode mode;
        bool frame;
    };
    const Case cases[] = {
        { "empty score", LayoutMode::PAGE, false },
        { "continuous, frames only", LayoutMode::LINE, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        score->setLayoutMode(c.mode);
        if (c.frame) {
            frame(nullptr);
        }
        score->doLayout();
        score->doLayout();
        EXPECT_EQ(score->pages().size(), 1);
        EXPECT_TRUE(score->systems().isEmpty());
        EXPECT_TRUE(score->pages().front()->systems().isEmpty());
    }
}

TEST_F(LayoutDriverTest, ThePassStartsAtTheSystemBeforeTheChangeAndStopsWhereTheLayoutHolds)
{
    struct Case {
        const char* name;
        int first;        // first and last measure changed, from 0
        int last;         // -1: unset end
        int collected;    // systems collected again
    };
    const Case cases[] = {
        { "first measure: the first page again", 0, 0, 3 },
        { "from the start to the end: from scratch", 0, 11, 12 },
        { "from the start, end unset: from scratch", 0, -1, 12 },
        // the system before (6), whose measure may go up to the system
        // before it (5), to the page that ends as before (9)
        { "seventh measure: to the end of its page", 6, 6, 5 },
        // the system before heads its page: the last system of the page
        // before is laid out again too (9 to 12)
        { "last page", 10, 10, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        fourPages();
        const QList<System*> before = score->systems();
        const QList<Page*> pagesBefore = score->pages();
        QList<quint64> stamps;
        for (const Page* p : pagesBefore) {
            stamps.append(p->layoutStamp());
        }
        markSystems();
        const Fraction end = c.last < 0 ? Fraction(-1, 1) : measure(c.last)->endTick();
        score->doLayoutRange(measure(c.first)->tick(), end);
        EXPECT_EQ(collectedAgain(), c.collected);
        EXPECT_EQ(pages(), "1|2|3/4|5|6/7|8|9/10|11|12");
        if (c.collected < 12) {
            EXPECT_EQ(score->systems(), before) << "the systems are the same objects";
            EXPECT_EQ(score->pages(), pagesBefore);
            // a page with a system laid out again has a new stamp; besides
            // these only the page after the pass may have one, as its first
            // system may have been collected too
            int laidOut = 0;
            int renewed = 0;
            for (int i = 0; i < pagesBefore.size(); ++i) {
                bool again = false;
                for (const System* sys : pagesBefore[i]->systems()) {
                    again = again || sys->width() >= 0.0;
                }
                const bool changed = pagesBefore[i]->layoutStamp() != stamps[i];
                if (again) {
                    EXPECT_TRUE(changed) << "page " << i + 1;
                }
                laidOut += again;
                renewed += changed;
            }
            EXPECT_LE(renewed, laidOut + 1);
            EXPECT_LT(renewed, pagesBefore.size());
        }
    }
}

TEST_F(LayoutDriverTest, SurplusPagesGoWhenTheScoreShrinks)
{
    fourPages();
    // measures 6 to 12 leave the score
    MeasureBase* m6 = measure(5);
    MeasureBase* m12 = measure(11);
    score->measures()->remove(m6, m12);
    score->doLayoutRange(measure(4)->tick(), Fraction(-1, 1));
    EXPECT_EQ(pages(), "1|2|3/4|5");
    EXPECT_EQ(score->systems().size(), 5);
    for (MeasureBase* mb = m6; mb; mb = mb == m12 ? nullptr : mb->next()) {
        EXPECT_EQ(mb->system(), nullptr);
    }
    score->measures()->insert(m6, m12);
}

TEST_F(LayoutDriverTest, ARestartAfterASectionBreakNumbersFromZero)
{
    struct Case {
        const char* name;
        bool frameAfterBreak;
    };
    for (const Case& c : { Case { "measure after the break", false }, Case { "a frame between", true } }) {
        SCOPED_TRACE(c.name);
        fresh();
        build();
        quarters(5);
        LayoutBreak* lb = new LayoutBreak(score.get());
        lb->setLayoutBreakType(LayoutBreak::Type::SECTION);
        lb->setStartWithMeasureOne(true);
        measure(1)->add(lb);
        if (c.frameAfterBreak) {
            frame(measure(2));
        }
        score->doLayout();
        measure(2)->setNo(99);
        measure(3)->setNo(99);
        // starts at the system of measure 3
        score->doLayoutRange(measure(3)->tick(), measure(3)->endTick());
        EXPECT_EQ(measure(2)->no(), 0);
        EXPECT_EQ(measure(3)->no(), 1);
    }
}

class RangeRequestingView : public CantoviaView
{
public:
    explicit RangeRequestingView(MasterScore* s) : score(s) {}
    // Asked while the pass still runs.
    void layoutChanged() override
    {
        lockedDuringPass = score->cmdState().locked();
        score->setLayout(Fraction(1000, 1), -1, nullptr);
    }
    MasterScore* score;
    bool lockedDuringPass = false;
};

TEST_F(LayoutDriverTest, LayoutRequestsDuringThePassDoNotWidenTheRange)
{
    build();
    quarters(3);
    RangeRequestingView view(score.get());
    score->addViewer(&view);
    score->cmdState().reset();
    score->setLayout(Fraction(1, 1), -1, nullptr);
    score->doLayoutRange(Fraction(1, 1), Fraction(1, 1));
    score->removeViewer(&view);
    EXPECT_TRUE(view.lockedDuringPass);
    EXPECT_FALSE(score->cmdState().locked());
    EXPECT_EQ(score->cmdState().startTick(), Fraction(1, 1));
    EXPECT_EQ(score->cmdState().endTick(), Fraction(1, 1));
}

class UpdateLayoutTest : public LinkedScoreFixture
{
};

TEST_F(UpdateLayoutTest, ACommandLaysOutTheMasterAndEveryPartScore)
{
    build(2, { Fraction(1, 1), Fraction(1, 1), Fraction(1, 1) });
    Score* part = addPartScore({ 1 });
    // a part's style joins empty measures into one rest
    part->style().set(Sid::createMultiMeasureRests, false);
    score->startCmd();
    score->setLayoutAll();
    score->endCmd();
    for (Score* s : { static_cast<Score*>(score.get()), part }) {
        EXPECT_EQ(s->pages().size(), 1);
        EXPECT_EQ(s->systems().size(), 1);
        ASSERT_FALSE(s->systems().isEmpty());
        EXPECT_EQ(s->systems().front()->measures().size(), 3);
    }
    EXPECT_EQ(part->systems().front()->staves().size(), 1U);
}

// ---------------------------------------------------------------------------
// the benchmarks' scores
// ---------------------------------------------------------------------------

using namespace CvBench;

using BenchScores = CvTest::ElementTestBase;

// The page's height between its margins, in spatium units of sp.
double printableHeight(Score* score, double sp)
{
    return (score->loHeight() - (score->styleD(Sid::pageOddTopMargin) + score->styleD(Sid::pageOddBottomMargin)) * DPI)
           / sp;
}

TEST_F(BenchScores, TwentyStavesFitAPageOnceAndOnlyAtTheSmallSpatium)
{
    // 20 staves of 4 sp with 19 gaps between them
    const double staves = 20 * 4.0 + 19 * score->styleD(Sid::staffDistance);
    EXPECT_DOUBLE_EQ(staves, 203.5);
    EXPECT_GT(staves, printableHeight(score.get(), score->spatium()));
    EXPECT_LT(staves, printableHeight(score.get(), SPATIUM_1_2_MM));
    EXPECT_GT(2 * staves, printableHeight(score.get(), SPATIUM_1_2_MM));

    buildOrchestralScore(score.get(), 24);
    score->doLayout();
    EXPECT_DOUBLE_EQ(score->spatium(), SPATIUM_1_2_MM);
    ASSERT_GE(score->npages(), 2);
    for (const Page* page : score->pages()) {
        SCOPED_TRACE(page->no());
        ASSERT_EQ(page->systems().size(), 1);
        const System* sys = page->systems().front();
        EXPECT_LE(sys->y() + sys->height(), page->height() - page->bm());
    }
}

TEST_F(BenchScores, Page50ScoreReachesPage50WithTwoSystemsOnEveryFullPageAndAnEditThereCollectsFewPages)
{
    buildPage50Score(score.get());
    score->doLayout();
    ASSERT_GE(score->npages(), 50);
    for (int i = 0; i + 1 < score->npages(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(score->pages()[i]->systems().size(), 2);
    }
    const Page* page = score->pages()[49];
    const System* sys = page->systems()[page->systems().size() / 2];
    Measure* m = sys->firstMeasure();
    Note* note = static_cast<Chord*>(m->first(SegmentType::ChordRest)->element(0))->notes().front();
    const int pitch = note->pitch();
    // a page that the pass collects gets its box back
    for (Page* p : score->pages()) {
        p->setbbox(QRectF());
    }
    score->startCmd();
    note->undoChangeProperty(Pid::PITCH, pitch + 1);
    score->endCmd();
    EXPECT_EQ(note->pitch(), pitch + 1);
    int collected = 0;
    for (const Page* p : score->pages()) {
        collected += p->bbox().isEmpty() ? 0 : 1;
    }
    EXPECT_GE(collected, 1);
    EXPECT_LE(collected, 2);
    EXPECT_FALSE(score->pages()[49]->bbox().isEmpty());
}

}  // namespace tst_layoutdriver
