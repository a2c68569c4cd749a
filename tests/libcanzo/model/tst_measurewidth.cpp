// Minimum width of a measure from its segment shapes, the spring stretch,
// the centring of measure rests and the weight of a measure in a system.

#include <gtest/gtest.h>

#include <cmath>

#include "marks/barline.h"
#include "model/measure.h"
#include "notes/rest.h"
#include "libcanzo/scorefixture.h"
#include "model/segment.h"

namespace tst_measurewidth {

using namespace Cv;

// Fixture for the horizontal layout of one measure. Most segments hold no elements: rectangles put
// into the shape of staff 0 stand in for them, so each expected position can be worked out by hand
// from the style values.
class MeasureWidth : public CvTest::ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        addPart(1);
        measure = appendMeasure();
        score->spatiumChanged(spatium(), spatium());
    }

    // Without a rectangle the shape stays as it is, which suits tests that set positions and
    // widths themselves. The tick counts from the start of the measure.
    Segment* seg(SegmentType st, const Fraction& rt, const QRectF& r = QRectF())
    {
        Segment* s = measure->getSegmentR(st, rt);
        if (!r.isNull()) {
            s->staffShape(0).add(r);
        }
        return s;
    }

    double P(Sid sid) const { return score->styleP(sid); }
    // the distance between chord-rest segments that do not collide
    double noteGap() const { return score->noteHeadWidth() + P(Sid::minNoteDistance); }

    Measure* measure = nullptr;
};

TEST_F(MeasureWidth, LayoutWeightOfMultiMeasureRests)
{
    EXPECT_EQ(measure->layoutWeight(), 1920);
    // 14400 ticks are ten measures of 3/4 with 1440 ticks each. Until the rest count is set, the
    // weight is simply the length in ticks, as with the 1920 ticks of 4/4.
    measure->setTicks(Fraction::fromTicks(14400));
    measure->setTimesig(Fraction(3, 4));
    EXPECT_EQ(measure->layoutWeight(), 14400);
    measure->setMMRestCount(10);
    // The first measure counts in full and each further one by 1/32: 1440 + 9 * 1440 / 32 = 1845.
    EXPECT_EQ(measure->layoutWeight(0), 1845);
    // The argument caps the measures that are counted: 1440 + 3 * 1440 / 32 = 1575. Zero means no
    // cap, and 32 is above the ten measures here, so both give 1845.
    EXPECT_EQ(measure->layoutWeight(4), 1575);
    EXPECT_EQ(measure->layoutWeight(32), 1845);
}

TEST_F(MeasureWidth, ComputeTicksSkipsInvisibleSegmentsAndAnswersTheShortest)
{
    Segment* a = seg(SegmentType::ChordRest, Fraction(0, 1));
    Segment* hidden = seg(SegmentType::ChordRest, Fraction(1, 8));
    Segment* b = seg(SegmentType::ChordRest, Fraction(1, 4));
    Segment* end = seg(SegmentType::EndBarLine, Fraction(4, 4));
    hidden->setVisible(false);
    // A value shorter than all the others. It would become the answer if the hidden segment were
    // counted, and it would be overwritten if that segment were given a new length.
    hidden->setTicks(Fraction(1, 16));
    // The visible segments last until the next visible one: 0 to 1/4 and 1/4 to 4/4. The bar line
    // gets length zero, which is not taken as the shortest.
    EXPECT_EQ(measure->computeTicks(), Fraction(1, 4));
    EXPECT_EQ(a->ticks(), Fraction(1, 4));
    EXPECT_EQ(b->ticks(), Fraction(3, 4));
    EXPECT_EQ(end->ticks(), Fraction(0, 1));
    EXPECT_EQ(hidden->ticks(), Fraction(1, 16));
}

TEST_F(MeasureWidth, OnlyDisabledSegmentsGiveWidthZero)
{
    seg(SegmentType::ChordRest, Fraction(0, 1), QRectF(0, 0, 20, 40))->setEnabled(false);
    seg(SegmentType::EndBarLine, Fraction(4, 4), QRectF(0, 0, 5, 40))->setEnabled(false);
    // Some width other than zero, so that the zero below must have been written by the call.
    measure->setWidth(123.0);
    measure->computeMinWidth();
    EXPECT_EQ(measure->width(), 0.0);
}

TEST_F(MeasureWidth, ChordThenEndBarLine)
{
    Segment* cr = seg(SegmentType::ChordRest, Fraction(0, 1), QRectF(0, 0, 20, 40));
    Segment* bl = seg(SegmentType::EndBarLine, Fraction(4, 4), QRectF(0, 0, 5, 40));
    measure->computeMinWidth();
    const double x0 = P(Sid::barNoteDistance);
    // The chord takes the width of its shape but at least that of a note head, and then the
    // distance to the bar line.
    const double w = qMax(20.0, score->noteHeadWidth()) + P(Sid::noteBarDistance);
    EXPECT_DOUBLE_EQ(cr->x(), x0);
    EXPECT_DOUBLE_EQ(cr->width(), w);
    EXPECT_DOUBLE_EQ(bl->x(), x0 + w);
    EXPECT_DOUBLE_EQ(bl->width(), 5.0);
    // the chord-rest room grows by the basic stretch above 1
    const double stretch = qMax(1.0, score->styleD(Sid::measureSpacing)) - 1.0;
    // The minimum measure width is applied to the plain sum first, and the stretch is added on
    // top. It grows with the chord's room w only; the margin before the chord and the bar line do
    // not stretch.
    EXPECT_DOUBLE_EQ(measure->width(), qMax(P(Sid::minMeasureWidth), x0 + w + 5.0) + stretch * w);
}

// The first chord's long rectangle reaches over the second chord into the
// third: the missing room is shared by the chord-rest segments from the
// first to the second; the breath mark between them keeps its width.
TEST_F(MeasureWidth, CollisionRoomIsSpreadOverTheChordRestSegments)
{
    // The rectangles' heights decide who collides: c0 covers y 0 to 10, the same as c2, while c1
    // at 20 and the breath at 40 lie below it and can slide underneath.
    Segment* c0 = seg(SegmentType::ChordRest, Fraction(0, 1), QRectF(0, 0, 150, 10));
    Segment* br = seg(SegmentType::Breath, Fraction(1, 4), QRectF(0, 40, 5, 10));
    put(ElementType::BREATH, SegmentType::Breath, Fraction(1, 4))->setbbox(QRectF(0, 40, 5, 10));
    Segment* c1 = seg(SegmentType::ChordRest, Fraction(1, 4), QRectF(0, 20, 10, 10));
    Segment* c2 = seg(SegmentType::ChordRest, Fraction(2, 4), QRectF(0, 0, 10, 10));
    measure->computeMinWidth();

    const double x0 = P(Sid::barNoteDistance);
    const double g = noteGap();
    const double b = P(Sid::barNoteDistance);
    // The width c1 would need alone for c2 to clear the rectangle: c2 has to stand 150 after c0,
    // and c0's gap g and the breath's b already cover part of that.
    const double ww = 150.0 - g - b;
    // The formulas below hold only if the rectangle really reaches into c2 with the current style
    // values.
    ASSERT_GT(ww, g);
    // c1 already has the gap g, so ww - g is missing, and c0 and c1 take half of it each. Check:
    // (g + d) + b + (g + d) = 150.
    const double d = (ww - g) / 2;
    EXPECT_DOUBLE_EQ(c0->x(), x0);
    EXPECT_DOUBLE_EQ(c0->width(), g + d);
    EXPECT_DOUBLE_EQ(br->x(), x0 + g + d);
    EXPECT_DOUBLE_EQ(br->width(), b);
    EXPECT_DOUBLE_EQ(c1->x(), x0 + g + d + b);
    EXPECT_DOUBLE_EQ(c1->width(), g + d);
    // the third chord stands just clear of the first one's rectangle
    EXPECT_DOUBLE_EQ(c2->x(), x0 + 150.0);
    EXPECT_DOUBLE_EQ(c2->width(), 10.0);
}

TEST_F(MeasureWidth, StartRepeatAfterAnEndRepeatSharesTheThickLine)
{
    Measure* m2 = appendMeasure();
    Segment* end = measure->getSegmentR(SegmentType::EndBarLine, Fraction(4, 4));
    end->staffShape(0).add(QRectF(0, 0, 20, 40));
    Segment* rep = m2->getSegmentR(SegmentType::StartRepeatBarLine, Fraction(0, 1));
    rep->staffShape(0).add(QRectF(0, 0, 20, 40));
    Segment* cr = m2->getSegmentR(SegmentType::ChordRest, Fraction(0, 1));
    cr->staffShape(0).add(QRectF(0, 0, 20, 40));

    m2->computeMinWidth();
    EXPECT_DOUBLE_EQ(rep->x(), 0.0);
    const double plain = cr->x();

    measure->setRepeatEnd(true);
    m2->computeMinWidth();
    // The start repeat moves left over the end repeat's thick line, and everything behind it
    // follows. Only the earlier measure was changed, so m2 has to be laid out again to see it.
    EXPECT_DOUBLE_EQ(rep->x(), -P(Sid::endBarWidth));
    EXPECT_DOUBLE_EQ(cr->x(), plain - P(Sid::endBarWidth));

    // not when the end repeat's measure does not end with its bar line
    measure->getSegmentR(SegmentType::KeySigAnnounce, Fraction(4, 4));
    // The announcing segment stands behind the end bar line, so the two repeat signs no longer
    // meet and the overlap is given up.
    m2->computeMinWidth();
    EXPECT_DOUBLE_EQ(rep->x(), 0.0);
}

// Springs: pre-tension width / stretch with stretch 1 + 0.865617 ln(t / tmin).
TEST_F(MeasureWidth, StretchOpensTheSpringsByTheLogarithmOfTheirDuration)
{
    Segment* c0 = seg(SegmentType::ChordRest, Fraction(0, 1));
    Segment* c1 = seg(SegmentType::ChordRest, Fraction(1, 4));
    Segment* end = seg(SegmentType::EndBarLine, Fraction(4, 4));
    // Before stretching, the parts add up to 100: a margin of 10, two chord-rest segments of 40
    // and a bar line of 10.
    c0->setPos(10, 0);
    c0->setWidth(40);
    c1->setPos(50, 0);
    c1->setWidth(40);
    end->setPos(90, 0);
    end->setWidth(10);

    measure->stretchMeasure(300.0);
    // The durations follow from the distance between segments, 1/4 for c0 and 3/4 for c1, so the
    // ratio to the shortest is 3 and the stretch about 1.951.
    const double str1 = 1.0 + 0.865617 * std::log(3.0);
    EXPECT_DOUBLE_EQ(c0->stretch(), 1.0);
    EXPECT_DOUBLE_EQ(c1->stretch(), str1);
    // Of the 300, the margin and the bar line keep 10 each, which leaves 280 for the springs. The
    // common force is about 94.9, above both pre-tensions of 40 and about 20.5, so both open: to
    // about 94.9 and 185.1.
    const double force = 280.0 / (1.0 + str1);
    EXPECT_DOUBLE_EQ(measure->width(), 300.0);
    EXPECT_DOUBLE_EQ(c0->x(), 10.0);
    EXPECT_DOUBLE_EQ(c0->width(), force);
    EXPECT_DOUBLE_EQ(c1->x(), 10.0 + force);
    EXPECT_DOUBLE_EQ(c1->width(), force * str1);
    // no spring for the end bar line: it keeps its width, at the end
    EXPECT_DOUBLE_EQ(end->x(), 290.0);
    EXPECT_DOUBLE_EQ(end->width(), 10.0);
}

TEST_F(MeasureWidth, StretchToLessThanTheSumLeavesTheSegmentsInPlace)
{
    Segment* c0 = seg(SegmentType::ChordRest, Fraction(0, 1));
    Segment* c1 = seg(SegmentType::ChordRest, Fraction(1, 4));
    c0->setPos(10, 0);
    c0->setWidth(40);
    c1->setPos(50, 0);
    c1->setWidth(40);
    // The margin of 10 and two widths of 40 already make 90, so there is no room to share out. The
    // measure takes the width, and no spring opens.
    measure->stretchMeasure(90.0);
    EXPECT_DOUBLE_EQ(measure->width(), 90.0);
    EXPECT_DOUBLE_EQ(c0->x(), 10.0);
    EXPECT_DOUBLE_EQ(c0->width(), 40.0);
    EXPECT_DOUBLE_EQ(c1->x(), 50.0);
    EXPECT_DOUBLE_EQ(c1->width(), 40.0);
}

// A measure rest stands in the middle between the previous segment's right
// edge and the end bar line's left edge; a rest of a notated value at 0.
TEST_F(MeasureWidth, FullMeasureRestIsCentred)
{
    Segment* clef = seg(SegmentType::HeaderClef, Fraction(0, 1), QRectF(0, 0, 20, 40));
    put(ElementType::CLEF, SegmentType::HeaderClef, Fraction(0, 1))->setbbox(QRectF(0, 0, 20, 40));
    Segment* cr = seg(SegmentType::ChordRest, Fraction(0, 1));
    Segment* end = seg(SegmentType::EndBarLine, Fraction(4, 4));
    Rest* rest = new Rest(score.get());
    rest->setTrack(0);
    rest->setDurationType(TDuration::DurationType::V_MEASURE);
    rest->setTicks(Fraction(4, 4));
    cr->add(rest);
    rest->setbbox(QRectF(2.0, -10.0, 30.0, 20.0));
    BarLine* bl = new BarLine(score.get());
    bl->setTrack(0);
    end->add(bl);
    // The bar line's shape begins 4 left of its segment, so the free room ends at end->x() - 4 and
    // not at the segment's own position.
    end->staffShape(0).add(QRectF(-4.0, 0.0, 8.0, 40.0));
    clef->setPos(0, 0);
    clef->setWidth(40);
    cr->setPos(40, 0);
    cr->setWidth(40);
    end->setPos(80, 0);
    end->setWidth(4);

    measure->stretchMeasure(400.0);
    const double x1 = clef->x() + 20.0;
    const double x2 = end->x() - 4.0;
    // The rest's position is relative to its segment, hence - cr->x(), and its box starts 2 to the
    // right of its origin, hence - 2. With the clef kept at 40 and the bar line at 4, the room
    // runs from 20 to 392, the rest gets x 149, and 171 stays free on either side.
    EXPECT_DOUBLE_EQ(rest->x(), ((x2 - x1) - 30.0) / 2 + x1 - cr->x() - 2.0);
    // its shape follows it
    EXPECT_DOUBLE_EQ(cr->staffShape(0).right(), rest->x() + 32.0);

    rest->setDurationType(TDuration::DurationType::V_HALF);
    // Positions other than zero, to show that the horizontal one is reset while the vertical one
    // is left alone.
    rest->setPos(55.0, 3.0);
    measure->stretchMeasure(400.0);
    EXPECT_EQ(rest->x(), 0.0);
    EXPECT_EQ(rest->y(), 3.0);
}

TEST_F(MeasureWidth, Tick2posInterpolatesBetweenChordRestSegments)
{
    seg(SegmentType::ChordRest, Fraction(0, 1))->setPos(10, 0);
    seg(SegmentType::ChordRest, Fraction(2, 4))->setPos(110, 0);
    measure->setWidth(300.0);
    measure->setPos(1000.0, 0.0);
    EXPECT_DOUBLE_EQ(measure->tick2pos(Fraction(2, 4)), 1110.0);
    // Halfway in time between the segments at 0 and 2/4 is halfway in space: 10 + 100 / 2 = 60,
    // plus the measure's own position of 1000.
    EXPECT_DOUBLE_EQ(measure->tick2pos(Fraction(1, 4)), 1060.0);
    // After the last chord-rest segment the measure's right edge is the far end: halfway from 110
    // to 300 is 205.
    EXPECT_DOUBLE_EQ(measure->tick2pos(Fraction(3, 4)), 1205.0);
}

TEST_F(MeasureWidth, BasicStretchIgnoresTheUserStretchInFloatMode)
{
    // With a spacing of 1.0 the basic stretch equals the user stretch, so the effect of the layout
    // mode can be read off directly.
    score->style().set(Sid::measureSpacing, 1.0);
    measure->setUserStretch(2.0);
    EXPECT_DOUBLE_EQ(measure->basicStretch(), 2.0);
    score->setLayoutMode(LayoutMode::FLOAT);
    // The stored 2.0 is not touched by the test; the getter itself answers 1.0 in this mode, and
    // the basic stretch follows it.
    EXPECT_DOUBLE_EQ(measure->userStretch(), 1.0);
    EXPECT_DOUBLE_EQ(measure->basicStretch(), 1.0);
}

}  // namespace tst_measurewidth
