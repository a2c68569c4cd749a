// Systems stacked on pages: the first system's place, where a page ends,
// how the height left is shared between the gaps, and dividers.

#include <gtest/gtest.h>

#include "libcanzo/pagelayoutfixture.h"
#include "marks/systemdivider.h"

namespace tst_pagecollect {

using namespace Cv;
using namespace CvTest;

// In the strings from pages(), "|" parts systems on one page, "/" parts pages and "F" is a frame;
// each bar here fills a system of its own. Bars must be in place before a test reaches for
// measure(i), and style or page height changes come before the layout that is checked.
class PageCollectTest : public PageLayoutFixture
{
};

TEST_F(PageCollectTest, TheFirstSystemSitsTheUpperBorderBelowTheTopMarginOrLower)
{
    enum class Top { Plain, HighNote, UpSpacer, FixedUpSpacer };
    struct Case {
        const char* name;
        Top top;
    };
    const Case cases[] = {
        { "upper border", Top::Plain },
        { "skyline above the border", Top::HighNote },
        { "up spacer larger than the border", Top::UpSpacer },
        { "fixed up spacer, even with the skyline higher", Top::FixedUpSpacer },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own score, so a spacer set for one row cannot move the system of the
        // next.
        fresh();
        build();
        // C8 stands 9 spaces above the top line
        const bool high = c.top == Top::HighNote || c.top == Top::FixedUpSpacer;
        // 71 is B4, on the middle line of the treble staff, so the skyline there does not decide
        // the place.
        quarters(2, true, high ? 108 : 71);
        if (c.top == Top::UpSpacer) {
            spacer(measure(0), Spacer::Type::UP, 10.0);
        }
        if (c.top == Top::FixedUpSpacer) {
            // a spacer made fixed after it took the up slot
            spacer(measure(0), Spacer::Type::UP, 3.0)->setSpacerType(Spacer::Type::FIXED);
        }
        score->doLayout();
        ASSERT_EQ(pages(), "1|2");
        const System* s = score->systems().front();
        const double tm = 180.0;
        switch (c.top) {
        case Top::Plain:
            EXPECT_DOUBLE_EQ(s->y(), tm + 7.0 * sp);
            break;
        case Top::HighNote:
            // Without this check a note too low to pass the border would leave the row testing
            // nothing new.
            EXPECT_GT(s->minTop(), 7.0 * sp);
            EXPECT_DOUBLE_EQ(s->y(), tm + s->minTop());
            break;
        case Top::UpSpacer:
            EXPECT_DOUBLE_EQ(s->y(), tm + 10.0 * sp);
            break;
        case Top::FixedUpSpacer:
            // The skyline needs more than the spacer gives, so the next check shows that a fixed
            // spacer wins even when it is the smaller of the two.
            EXPECT_GT(s->minTop(), 3.0 * sp);
            EXPECT_DOUBLE_EQ(s->y(), tm + 3.0 * sp);
            break;
        }
    }
}

TEST_F(PageCollectTest, ASystemThatExactlyReachesTheBottomBorderGoesToTheNextPage)
{
    // 3.5 inches: systems at 180 + 175 and 355 + 100 + d; the second one's
    // bottom border ends at 730 + d, the limit is 1260 - 180 = 1080
    struct Case {
        double distanceSp;
        const char* pages;
    };
    const Case cases[] = {
        { 14.0, "1/2" },   // 730 + 350 = 1080: equal breaks
        { 13.5, "1|2" },   // 1067.5 fits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distanceSp);
        fresh();
        build();
        quarters(2);
        setPageHeight(1260.0);
        score->style().set(Sid::minSystemDistance, QVariant::fromValue(Spatium(c.distanceSp)));
        score->doLayout();
        EXPECT_EQ(pages(), c.pages);
        const System* s1 = score->systems().front();
        // The page sums above start from these two values; if either moved, the page count could
        // change for a reason other than the distance.
        EXPECT_DOUBLE_EQ(s1->y(), 355.0);
        EXPECT_DOUBLE_EQ(s1->height(), 100.0);
    }
}

// The 15 sp left first raise the 10 sp gap to 20, which uses 10. The last 5 are shared by the two
// gaps now equal, 2.5 each, giving 22.5, 22.5 and 40; the widest gap gets nothing.
TEST_F(PageCollectTest, TheHeightLeftFillsTheSmallestGapsFirst)
{
    build();
    quarters(4);
    // free space between systems: 10, 20 and 40 sp, set by down spacers
    spacer(measure(0), Spacer::Type::DOWN, 10.0);
    spacer(measure(1), Spacer::Type::DOWN, 20.0);
    spacer(measure(2), Spacer::Type::DOWN, 40.0);
    // Well above 40 sp, so the limit cuts off none of the gaps.
    score->style().set(Sid::maxSystemDistance, QVariant::fromValue(Spatium(50.0)));
    // 180 + 7 sp + 4 x 4 sp + 70 sp + 7 sp + 180 leaves 15 sp
    setPageHeight(360.0 + 100.0 * sp + 15.0 * sp);
    score->doLayout();
    ASSERT_EQ(pages(), "1|2|3|4");
    const QList<System*>& sl = score->systems();
    const double expected[] = { 22.5, 22.5, 40.0 };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // distanceToNext() runs from the top of one system to the top of the next, so the system's
        // own height comes off to leave the free space.
        EXPECT_NEAR((sl[i]->distanceToNext() - sl[i]->height()) / sp, expected[i], 1e-9);
        EXPECT_NEAR(sl[i + 1]->y(), sl[i]->y() + sl[i]->distanceToNext(), 1e-9);
    }
    EXPECT_DOUBLE_EQ(sl[0]->y(), 180.0 + 7.0 * sp);
}

// Both gaps start at 10 sp and stop at 12, although the page has height to spare; what is left
// over is not forced into them.
TEST_F(PageCollectTest, StretchedGapsStopAtTheLargestSystemDistance)
{
    build();
    quarters(3);
    score->style().set(Sid::minSystemDistance, QVariant::fromValue(Spatium(10.0)));
    score->style().set(Sid::maxSystemDistance, QVariant::fromValue(Spatium(12.0)));
    score->doLayout();
    ASSERT_EQ(pages(), "1|2|3");
    for (int i = 0; i < 2; ++i) {
        const System* s = score->systems()[i];
        EXPECT_NEAR(s->distanceToNext() - s->height(), 12.0 * sp, 1e-9);
    }
}

TEST_F(PageCollectTest, DividersStandOnlyBetweenSystemsOfMusic)
{
    build();
    quarters(6);
    frame(measure(2));
    measure(3)->setPageBreak(true);
    score->style().set(Sid::dividerLeft, true);
    score->style().set(Sid::dividerRight, true);
    score->doLayout();
    ASSERT_EQ(pages(), "1|2|F|3|4/5|6");
    const QList<System*>& sl = score->systems();
    // One entry for each system in the order 1, 2, F, 3, 4, 5, 6. Bar 2 and the frame have a frame
    // on one side of the gap, bar 4 ends its page and bar 6 ends the score, so those four have
    // none.
    const bool expected[] = { true, false, false, true, false, true, false };
    for (int i = 0; i < sl.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sl[i]->leftDivider() != nullptr, expected[i]);
        EXPECT_EQ(sl[i]->rightDivider() != nullptr, expected[i]);
    }
    // halfway down the gap below the system
    const SystemDivider* d = sl[0]->leftDivider();
    const double gapMiddle = sl[0]->height() + (sl[0]->distanceToNext() - sl[0]->height()) * 0.5;
    EXPECT_NEAR(d->y(), d->height() * 0.5 + gapMiddle, 1e-9);

    // a user's divider next to a frame is removed through the undo stack
    SystemDivider* own = new SystemDivider(score.get());
    own->setDividerType(SystemDivider::Type::LEFT);
    System* beforeFrame = sl[1];
    own->setParent(beforeFrame);
    // The layout below runs inside this open command, so that the removal it makes is recorded
    // together with the add.
    score->startCmd();
    score->undoAddElement(own);
    ASSERT_EQ(beforeFrame->leftDivider(), own);
    // laid out again from the first system, which keeps the systems
    score->doLayoutRange(measure(1)->tick(), measure(1)->endTick());
    // The same system object must still be there, or the pointer checked next would say nothing
    // about the removal.
    ASSERT_EQ(score->systems()[1], beforeFrame);
    EXPECT_EQ(beforeFrame->leftDivider(), nullptr);
    // Read before endCmd(), while the command is still the current one. A count of 1 would mean
    // the divider went without an undo step.
    EXPECT_EQ(score->undoStack()->current()->childCount(), 2) << "added, then removed";
    score->endCmd();
}

TEST_F(PageCollectTest, APageBreakEndsThePage)
{
    build();
    quarters(3);
    // Bars 2 and 3 still share a page, so the break ends only the page it stands on.
    measure(0)->setPageBreak(true);
    score->doLayout();
    EXPECT_EQ(pages(), "1/2|3");
}

}  // namespace tst_pagecollect
