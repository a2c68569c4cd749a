#include <gtest/gtest.h>

#include <memory>

#include "notes/repeatmeasure.h"
#include "libcanzo/restfixture.h"
#include "style/stafftype.h"

namespace tst_repeatmeasure {

using namespace Cv;

class RepeatMeasureTest : public CvTest::RestFixture
{
protected:
    RepeatMeasure* addSign()
    {
        RepeatMeasure* rm = new RepeatMeasure(score.get());
        rm->setTrack(0);
        rm->setDurationType(TDuration(DT::V_MEASURE));
        measure->getSegment(SegmentType::ChordRest, Fraction(0, 1))->add(rm);
        return rm;
    }
};

TEST_F(RepeatMeasureTest, LengthIsTheMeasures)
{
    RepeatMeasure loose(score.get());
    EXPECT_EQ(loose.ticks(), Fraction(0, 1));

    measure->setTicks(Fraction(6, 8));
    measure->setTimesig(Fraction(6, 8));
    RepeatMeasure* rm = addSign();
    EXPECT_EQ(rm->ticks(), Fraction(6, 8));
    EXPECT_EQ(rm->type(), ElementType::REPEAT_MEASURE);
}

// On five lines one space apart the figure spans from one to three spaces
// below the top line.
TEST_F(RepeatMeasureTest, GeometryOnFiveLines)
{
    RepeatMeasure* rm = addSign();
    rm->layout();
    const double sp = spatium();
    EXPECT_DOUBLE_EQ(rm->ipos().y(), 0.0);
    EXPECT_DOUBLE_EQ(rm->ipos().x(), 0.0);
    const QRectF box = rm->bbox();
    EXPECT_NEAR(box.top(), sp, 1e-9);
    EXPECT_NEAR(box.bottom(), 3.0 * sp, 1e-9);
    EXPECT_NEAR(box.left(), 0.0, 1e-9);
    EXPECT_NEAR(box.right(), 2.4 * sp, 1e-9);

    // the slash rises to the right; the dots lie above left and below right of it
    const QPainterPath& p = rm->path();
    EXPECT_TRUE(p.contains(QPointF(2.2 * sp, 1.05 * sp)));    // top right end
    EXPECT_TRUE(p.contains(QPointF(0.2 * sp, 2.95 * sp)));    // bottom left end
    EXPECT_FALSE(p.contains(QPointF(0.2 * sp, 1.05 * sp)));
    EXPECT_TRUE(p.contains(QPointF(0.6 * sp, 1.5 * sp)));     // dot at (w/4, y0 + h/4)
    EXPECT_TRUE(p.contains(QPointF(1.8 * sp, 2.5 * sp)));     // dot at (3w/4, y0 + 3h/4)
    EXPECT_FALSE(p.contains(QPointF(0.6 * sp + 0.25 * sp, 1.5 * sp)));   // outside the dot's radius
}

TEST_F(RepeatMeasureTest, GeometryFollowsLineDistanceAndStaffHeight)
{
    StaffType st(*staff->staffType(Fraction(0, 1)));
    st.setLines(3);
    st.setLineDistance(Spatium(2.0));
    staff->setStaffType(Fraction(0, 1), st);
    RepeatMeasure* rm = addSign();
    rm->layout();
    const double sp = spatium();
    // height 4 spaces, figure 4 spaces high from y0 = 2 spaces: base 0, position -2 spaces
    EXPECT_DOUBLE_EQ(rm->ipos().y(), -2.0 * sp);
    EXPECT_NEAR(rm->bbox().top(), 2.0 * sp, 1e-9);
    EXPECT_NEAR(rm->bbox().height(), 4.0 * sp, 1e-9);
    EXPECT_NEAR(rm->bbox().width(), 4.8 * sp, 1e-9);
}

TEST_F(RepeatMeasureTest, WithoutAStaff)
{
    RepeatMeasure rm(score.get());
    rm.layout();
    const double sp = spatium();
    EXPECT_DOUBLE_EQ(rm.ipos().y(), 0.0);
    EXPECT_NEAR(rm.bbox().top(), sp, 1e-9);
    EXPECT_NEAR(rm.bbox().height(), 2.0 * sp, 1e-9);
}

TEST_F(RepeatMeasureTest, CopiesAndText)
{
    RepeatMeasure* rm = addSign();
    rm->layout();
    std::unique_ptr<RepeatMeasure> c(rm->clone());
    EXPECT_EQ(c->path(), rm->path());
    EXPECT_EQ(c->type(), ElementType::REPEAT_MEASURE);
    EXPECT_EQ(rm->accessibleInfo(), QString("Repeat Measure"));
}

}  // namespace tst_repeatmeasure
