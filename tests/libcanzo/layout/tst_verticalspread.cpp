// Vertical spread: the gaps of a page with their stretch factors and
// maxima, how the height left is handed out, and the bounded loops.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "layout/verticalgapdata.h"
#include "layout/verticalgapdatalist.h"
#include "libcanzo/pagelayoutfixture.h"

namespace tst_verticalspread {

using namespace Cv;
using namespace CvTest;

class VerticalSpreadTest : public PageLayoutFixture
{
protected:
    void SetUp() override
    {
        PageLayoutFixture::SetUp();
        score->style().set(Sid::enableVerticalSpread, true);
        delete holder;   // fresh() sets up again
        holder = new System(score.get());
        holder->setPos(0.0, 10000.0);
    }
    void TearDown() override
    {
        delete holder;
        PageLayoutFixture::TearDown();
    }

    // A growing gap of the given spacing (units) between staves.
    VerticalGapData* gap(double spacing) const
    {
        return new VerticalGapData(false, holder, nullptr, nullptr, nullptr, holder->y() - spacing);
    }

    System* holder = nullptr;
};

TEST_F(VerticalSpreadTest, AGapGrowsUpToItsMaximumAndAFixedOneNever)
{
    std::unique_ptr<VerticalGapData> g(gap(100.0));
    EXPECT_DOUBLE_EQ(g->addSpacing(50.0), 50.0);
    EXPECT_DOUBLE_EQ(g->spacing(), 150.0);
    // 20 sp between staves
    EXPECT_DOUBLE_EQ(g->addSpacing(1e6), 20.0 * sp - 150.0);
    EXPECT_DOUBLE_EQ(g->spacing(), 20.0 * sp);
    EXPECT_DOUBLE_EQ(g->addSpacing(10.0), 0.0);
    g->undoLastAddSpacing();
    EXPECT_DOUBLE_EQ(g->spacing(), 20.0 * sp);

    std::unique_ptr<VerticalGapData> first(new VerticalGapData(true, holder, nullptr, nullptr, nullptr, 0.0));
    first->addSpaceBetweenSections();
    EXPECT_TRUE(first->isFixedHeight());
    EXPECT_DOUBLE_EQ(first->spacing(), 7.0 * sp);
    EXPECT_DOUBLE_EQ(first->factor(), 1.0);
    EXPECT_DOUBLE_EQ(first->addSpacing(100.0), 0.0);

    // the fill pass gives a gap at most maxFill in all
    std::unique_ptr<VerticalGapData> f(gap(100.0));
    EXPECT_DOUBLE_EQ(f->addFillSpacing(30.0, 50.0), 30.0);
    EXPECT_DOUBLE_EQ(f->addFillSpacing(30.0, 50.0), 20.0);
    EXPECT_DOUBLE_EQ(f->addFillSpacing(30.0, 50.0), 0.0);

    // a larger factor keeps the actual spacing, normalised smaller
    std::unique_ptr<VerticalGapData> s(gap(250.0));
    s->addSpaceBetweenSections();
    EXPECT_DOUBLE_EQ(s->factor(), 2.5);
    EXPECT_DOUBLE_EQ(s->spacing(), 100.0);
    s->addSpacing(10.0);
    EXPECT_DOUBLE_EQ(s->actualAddedSpace(), 25.0);
}

TEST_F(VerticalSpreadTest, SpacingsWithinOneUnitAreOneLevel)
{
    VerticalGapDataList l;
    EXPECT_DOUBLE_EQ(l.smallest(), 0.0);
    l.push_back(gap(100.2));
    l.push_back(gap(100.9));
    l.push_back(gap(103.0));
    EXPECT_NEAR(l.smallest(), 100.2, 1e-9);
    EXPECT_NEAR(l.smallest(100.2), 103.0, 1e-9) << "100.9 rounds up to the same 101";
    EXPECT_DOUBLE_EQ(l.sumStretchFactor(), 3.0);
}

TEST_F(VerticalSpreadTest, BothLoopsStopAfterNineteenPasses)
{
    // thirty levels 10 units apart: every pass raises the lowest to the next
    VerticalGapDataList levels;
    for (int i = 1; i <= 30; ++i) {
        levels.push_back(gap(10.0 * i));
    }
    double space = 1e6;
    EXPECT_EQ(levels.equalise(space), 19);
    EXPECT_DOUBLE_EQ(levels.smallest(), 200.0);

    // fixed gaps take shares of every step but none of the space, so the
    // space left shrinks only by a quarter each pass
    VerticalGapDataList shares;
    for (int i = 0; i < 3; ++i) {
        shares.push_back(new VerticalGapData(true, holder, nullptr, nullptr, nullptr, 0.0));
    }
    shares.push_back(gap(100.0));
    space = 100.0;
    EXPECT_EQ(shares.fill(space, 1e6), 19);
    EXPECT_NEAR(space, 100.0 * std::pow(0.75, 19), 1e-9);
}

TEST_F(VerticalSpreadTest, TheGapsOfAPageTakeTheirFactorsAndMaxima)
{
    // staff 0 in a bracket, staves 2-3 in a brace; two systems
    build(5);
    quarters(2);
    score->staff(0)->setBracketType(0, BracketType::NORMAL);
    score->staff(0)->setBracketSpan(0, 1);
    score->staff(2)->setBracketType(0, BracketType::BRACE);
    score->staff(2)->setBracketSpan(0, 2);
    score->doLayout();
    ASSERT_EQ(pages(), "1|2");

    VerticalGapDataList gaps;
    gaps.collect(score->pages().front());
    ASSERT_EQ(gaps.size(), 10U);
    struct Expect {
        bool fixed;
        double factor;
        double maxSp;
    };
    const Expect expected[] = {
        { true, 1.0, 7.0 },      // the page's first gap
        { false, 1.2, 20.0 },    // after the bracket
        { false, 1.1, 20.0 },    // the brace's first staff
        { false, 1.0, 6.5 },     // inside the brace
        { false, 1.1, 20.0 },    // after the brace
        { false, 2.5, 32.0 },    // the next system's first gap
        { false, 1.2, 20.0 },
        { false, 1.1, 20.0 },
        { false, 1.0, 6.5 },
        { false, 1.1, 20.0 },
    };
    for (size_t i = 0; i < gaps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gaps[i]->isFixedHeight(), expected[i].fixed);
        EXPECT_DOUBLE_EQ(gaps[i]->factor(), expected[i].factor);
        gaps[i]->addSpacing(1e6);
        EXPECT_NEAR(gaps[i]->spacing(), expected[i].maxSp * sp, 1e-9);
    }
}

TEST_F(VerticalSpreadTest, TheFillPassMovesLaterSystemsDownAndNeverTheFirst)
{
    struct Case {
        double maxFillSp;
        double shiftSp;   // of the second system
    };
    // one growing gap: the fill gives it 6 sp normalised, 15 sp at factor 2.5
    const Case cases[] = { { 6.0, 15.0 }, { 0.0, 0.0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxFillSp);
        fresh();
        score->style().set(Sid::enableVerticalSpread, true);
        build();
        quarters(2);
        score->style().set(Sid::maxPageFillSpread, QVariant::fromValue(Spatium(c.maxFillSp)));
        score->doLayout();
        ASSERT_EQ(pages(), "1|2");
        const System* s1 = score->systems()[0];
        const System* s2 = score->systems()[1];
        EXPECT_DOUBLE_EQ(s1->y(), 180.0 + 7.0 * sp);
        // stacked 8.5 sp apart while spreading
        EXPECT_NEAR(s2->y(), s1->y() + 4.0 * sp + 8.5 * sp + c.shiftSp * sp, 1e-9);
        EXPECT_NEAR(s1->distanceToNext(), s2->y() - s1->y(), 1e-9);
    }
}

TEST_F(VerticalSpreadTest, StavesOfASystemMoveApartWithTheirGaps)
{
    build(2);
    quarters(1);
    score->style().set(Sid::maxPageFillSpread, QVariant::fromValue(Spatium(0.0)));
    score->doLayout();
    const System* s = score->systems().front();
    const double distance = s->staff(1)->y() - s->staff(0)->y();
    const double height = s->height();

    // the single growing gap gets the whole fill: 6 sp
    score->style().set(Sid::maxPageFillSpread, QVariant::fromValue(Spatium(6.0)));
    score->doLayout();
    s = score->systems().front();
    EXPECT_NEAR(s->staff(1)->y() - s->staff(0)->y(), distance + 6.0 * sp, 1e-9);
    EXPECT_NEAR(s->height(), height + 6.0 * sp, 1e-9);
    EXPECT_NEAR(s->staff(1)->bbox().y(), s->staff(1)->y(), 1e-9) << "the staff box moved with it";
}

}  // namespace tst_verticalspread
