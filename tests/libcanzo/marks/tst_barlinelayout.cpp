#include <gtest/gtest.h>

#include "marks/barline.h"
#include "libcanzo/inkcount.h"
#include "style/stafftype.h"
#include "libcanzo/systemfixture.h"

namespace tst_barlinelayout {

using namespace Cv;

// Bar lines laid out on their own staff and then across the staves of a
// system placed by hand.
class BarLineLayoutTest : public CvTest::SystemFixture
{
protected:
    // A bar line of type t at the end of the first measure on staff idx.
    BarLine* barLine(int staffIdx, BarLineType t = BarLineType::NORMAL, int span = 0)
    {
        Segment* s = ml[0]->getSegment(SegmentType::EndBarLine, ml[0]->endTick());
        BarLine* b = new BarLine(score.get());
        b->setTrack(staffIdx * VOICES);
        b->setBarLineType(t);
        b->setSpanStaff(span);
        s->add(b);
        return b;
    }
};

TEST_F(BarLineLayoutTest, WidthsByTypeAndStaffSize)
{
    setUpSystem(1);
    ASSERT_NEAR(sp, 24.8, 1e-9);
    // widths in spaces with dots 0.4 wide; the outer half of each dot
    // counts, at the font's width
    const struct { BarLineType t; double width; int dots; } rows[] = {
        { BarLineType::NORMAL, 0.18, 0 },
        { BarLineType::DOUBLE, 0.73, 0 },
        { BarLineType::END, 1.065, 0 },
        { BarLineType::REVERSE_END, 1.065, 0 },
        { BarLineType::HEAVY, 0.55, 0 },
        { BarLineType::DOUBLE_HEAVY, 1.435, 0 },
        { BarLineType::START_REPEAT, 1.875, 1 },
        { BarLineType::END_REPEAT, 1.875, 1 },
        { BarLineType::END_START_REPEAT, 3.2, 2 },
        { BarLineType::DASHED, 0.18, 0 },
        { BarLineType::DOTTED, 0.36, 0 },
    };
    BarLine* b = barLine(0);
    const double dot = b->symWidth(SymId::repeatDot);
    ASSERT_NEAR(dot, 0.4 * sp, 0.01 * sp);
    auto widthOf = [&](BarLineType t) {
        b->setBarLineType(t);
        b->layout();
        EXPECT_NEAR(b->bbox().left(), 0.0, 1e-9);
        return b->width();
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(BarLine::barLineTypeName(r.t).toStdString());
        EXPECT_NEAR(widthOf(r.t), r.width * sp + r.dots * 0.5 * (dot - 0.4 * sp), 1e-9);
    }
    const double endStart = 3.2 * sp + (dot - 0.4 * sp);

    // a small staff scales the lines only when the style asks for it
    score->staff(0)->setProperty(Pid::SMALL, true);
    const double mag = score->staff(0)->mag(Fraction(0, 1));
    ASSERT_NEAR(mag, 0.7, 1e-9);
    EXPECT_NEAR(widthOf(BarLineType::END_START_REPEAT), endStart * 0.7, 1e-9);
    score->style().set(Sid::scaleBarlines, false);
    EXPECT_NEAR(widthOf(BarLineType::END_START_REPEAT), endStart, 1e-9);
}

TEST_F(BarLineLayoutTest, OwnStaffExtents)
{
    setUpSystem(1);
    Staff* st = score->staff(0);
    const StaffType standard;
    StaffType oneLine;
    oneLine.setLines(1);
    StaffType tab = *StaffType::preset(StaffType::TAB_6COMMON_PRESET);
    ASSERT_EQ(tab.lines(), 6);
    ASSERT_DOUBLE_EQ(tab.lineDistance().val(), 1.5);
    const struct { const char* name; const StaffType* type; int from; int to; double y1; double y2; } rows[] = {
        { "5 lines", &standard, 0, 0, 0.0, 4.0 },
        { "tick", &standard, -1, -7, -0.5, 0.5 },
        { "short", &standard, 2, -2, 1.0, 3.0 },
        { "one line", &oneLine, 0, 0, -1.0, 1.0 },
        { "tablature", &tab, 0, 0, 0.0, 7.5 },
    };
    BarLine* b = barLine(0);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        st->setStaffType(Fraction(0, 1), *r.type);
        b->setSpanFrom(r.from);
        b->setSpanTo(r.to);
        b->layout();
        EXPECT_NEAR(b->y1(), r.y1 * sp, 1e-9);
        EXPECT_NEAR(b->y2(), r.y2 * sp, 1e-9);
        EXPECT_NEAR(b->bbox().top(), r.y1 * sp, 1e-9);
        EXPECT_NEAR(b->bbox().bottom(), r.y2 * sp, 1e-9);
    }
}

TEST_F(BarLineLayoutTest, SpanReachesTheNextShownStaff)
{
    setUpSystem(3, 1, 10.0);
    BarLine* b0 = barLine(0, BarLineType::NORMAL, 1);
    BarLine* b1 = barLine(1);
    barLine(2);
    for (BarLine* b : { b0, b1 }) {
        b->layout();
    }
    b0->layout2();
    EXPECT_NEAR(b0->y2(), 10.0 * sp, 1e-9);
    EXPECT_NEAR(b0->bbox().bottom(), 10.0 * sp, 1e-9);
    // the rectangle for spacing stays the own staff's
    EXPECT_NEAR(b0->layoutRect().top(), 0.0, 1e-9);
    EXPECT_NEAR(b0->layoutRect().height(), 4.0 * sp, 1e-9);

    // a hidden staff whose own bar line does not span stops the line
    system->staff(1)->setShow(false);
    b0->layout2();
    EXPECT_NEAR(b0->y2(), 4.0 * sp, 1e-9);
    // one whose bar line spans is passed on to the staff after it
    b1->setSpanStaff(1);
    b0->layout2();
    EXPECT_NEAR(b0->y2(), 20.0 * sp, 1e-9);

    // a bar line of a staff not shown has no box and draws nothing
    b1->layout2();
    EXPECT_TRUE(b1->bbox().isEmpty());
    EXPECT_EQ(CvTest::inkedPixels(*b1), 0);
    EXPECT_GT(CvTest::inkedPixels(*b0), 0);
}

TEST_F(BarLineLayoutTest, RepeatTipsOnlyAtTheOuterEnds)
{
    setUpSystem(2, 1, 10.0);
    score->style().set(Sid::repeatBarTips, true);
    BarLine* top = barLine(0, BarLineType::START_REPEAT, 1);
    BarLine* bottom = barLine(1, BarLineType::START_REPEAT);
    for (BarLine* b : { top, bottom }) {
        b->layout();
    }
    for (BarLine* b : { top, bottom }) {
        b->layout2();
    }
    EXPECT_TRUE(top->topTip());
    EXPECT_FALSE(top->bottomTip());
    EXPECT_FALSE(bottom->topTip());
    EXPECT_TRUE(bottom->bottomTip());
    // the tips stand out of the lines' own extent
    EXPECT_LT(top->bbox().top(), top->y1());
    EXPECT_GT(bottom->bbox().bottom(), bottom->y2());

    score->style().set(Sid::repeatBarTips, false);
    for (BarLine* b : { top, bottom }) {
        b->layout();
        b->layout2();
        EXPECT_FALSE(b->topTip());
        EXPECT_FALSE(b->bottomTip());
    }
}

}  // namespace tst_barlinelayout
