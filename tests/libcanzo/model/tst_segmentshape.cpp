// Segment shapes per staff and the spacing distances between segments.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "marks/barline.h"
#include "model/measure.h"
#include "model/part.h"
#include "notes/rest.h"
#include "libcanzo/scorefixture.h"
#include "model/segment.h"
#include "model/staff.h"

namespace tst_segmentshape {

using namespace Cv;

// Checks how a segment gathers one Shape per staff and how its distance methods turn those shapes
// into spacing. Some tests fill staffShape by hand on segments from segment(), so that only the
// distance rules are at work. Others add elements to segments of the measure and call createShapes
// before they read the shapes. Expected values combine fixed rectangle sizes with the score's own
// style distances, so they follow the style instead of repeating its numbers.
class SegmentShape : public CvTest::ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        part = addPart(1);
        measure = appendMeasure();
        score->spatiumChanged(spatium(), spatium());
    }

    // A segment of the measure, owned by the test.
    Segment* segment(SegmentType st, const QRectF& r = QRectF())
    {
        // The vector owns the segment and tests hold raw pointers. When the vector grows it moves
        // the unique_ptrs, not the segments, so pointers handed out earlier stay valid.
        segments.emplace_back(new Segment(measure, st, Fraction(0, 1)));
        Segment* s = segments.back().get();
        // The default rectangle has zero width and height and so is null, which leaves the shape
        // empty for tests that fill it themselves.
        if (!r.isNull()) {
            s->staffShape(0).add(r);
        }
        return s;
    }

    double P(Sid sid) const { return score->styleP(sid); }

    Part* part = nullptr;
    Measure* measure = nullptr;
    // As a member of the derived class this is destroyed before the inherited members, the score
    // among them.
    std::vector<std::unique_ptr<Segment>> segments;
};

// A: right edge 10; B overlaps A vertically (shape distance 10), C does not.
const QRectF A(0.0, 0.0, 10.0, 40.0);
// Wider than a notehead, so in the chord to bar line rows the shape distance 200 wins, where the
// 10 of A loses to the notehead width.
const QRectF wideA(0.0, 0.0, 200.0, 40.0);
// Its left edge is 0, so the distance from A is 10 - 0 = 10; the width 8 plays no part.
const QRectF B(0.0, 0.0, 8.0, 40.0);
// Spans 100 to 140 vertically against A's 0 to 40, so no pair of rectangles meets and the shapes
// alone give a huge negative distance.
const QRectF C(0.0, 100.0, 8.0, 40.0);

// With B, most rows expect the shape distance 10 plus a style margin. With C, the rows show where
// the floor at 0 applies: clef to chord is floored after its margin is added and ends at 0, while
// key signature to chord is floored before it and keeps the margin.
TEST_F(SegmentShape, DistanceByPairOfSegmentTypes)
{
    using ST = SegmentType;
    const double sp = spatium();
    const double nhw = score->noteHeadWidth();
    // The chord rows expect the notehead width as the lower limit of the shape distance. At 10 or
    // less it would no longer beat the right edge of A, and those rows would prove nothing about
    // it.
    ASSERT_GT(nhw, 10.0);
    const struct {
        const char* name;
        ST st;
        QRectF a;
        ST nst;
        QRectF b;
        // Second argument of minHorizontalDistance. When set, the distance comes from
        // systemHeaderTimeSigDistance after a time signature and from systemHeaderDistance after a
        // key signature.
        bool headerGap;
        double expected;
    } rows[] = {
        { "chord to end bar line, narrow", ST::ChordRest, A, ST::EndBarLine, B, false, nhw + P(Sid::noteBarDistance) },
        { "chord to end bar line, wide", ST::ChordRest, wideA, ST::EndBarLine, B, false, 200.0 + P(Sid::noteBarDistance) },
        { "chord to clef, overlapping", ST::ChordRest, A, ST::Clef, B, false, 10.0 + P(Sid::clefLeftMargin) },
        // the raw distance -1000000 plus the margin is negative: floored at 0
        { "chord to clef, clear", ST::ChordRest, A, ST::Clef, C, false, 0.0 },
        { "chord to chord", ST::ChordRest, A, ST::ChordRest, B, false, nhw + P(Sid::minNoteDistance) },
        { "chord, last", ST::ChordRest, A, ST::Invalid, QRectF(), false, nhw + P(Sid::minNoteDistance) },
        { "time sig header gap", ST::TimeSig, A, ST::ChordRest, B, true, 10.0 + P(Sid::systemHeaderTimeSigDistance) },
        // the header's own right edge counts where no rectangle pair meets
        { "key sig header gap", ST::KeySig, A, ST::ChordRest, C, true, 10.0 + P(Sid::systemHeaderDistance) },
        { "clef to chord, clear", ST::Clef, A, ST::ChordRest, C, false, 0.0 },
        { "clef to chord", ST::Clef, A, ST::ChordRest, B, false, 10.0 + P(Sid::midClefKeyRightMargin) },
        { "key sig to chord, clear", ST::KeySig, A, ST::ChordRest, C, false, P(Sid::midClefKeyRightMargin) },
        { "header clef to chord", ST::HeaderClef, A, ST::ChordRest, B, false, 10.0 + P(Sid::barNoteDistance) },
        { "start repeat to chord", ST::StartRepeatBarLine, A, ST::ChordRest, B, false, 10.0 + P(Sid::barNoteDistance) },
        { "breath to chord", ST::Breath, A, ST::ChordRest, B, false, 10.0 + P(Sid::barNoteDistance) },
        { "clef to key sig", ST::Clef, A, ST::KeySig, B, false, 10.0 + P(Sid::clefKeyDistance) },
        { "header clef to time sig", ST::HeaderClef, A, ST::TimeSig, B, false, 10.0 + P(Sid::clefTimesigDistance) },
        { "clef to end bar line", ST::Clef, A, ST::EndBarLine, B, false, 10.0 + P(Sid::clefBarlineDistance) },
        { "header clef to ambitus", ST::HeaderClef, A, ST::Ambitus, B, false, 10.0 + P(Sid::ambitusMargin) },
        { "clef to bar line", ST::Clef, A, ST::BarLine, B, false, 10.0 },
        { "key sig to time sig", ST::KeySigAnnounce, A, ST::TimeSigAnnounce, B, false,
          10.0 + P(Sid::keyTimesigDistance) },
        { "key sig to start repeat", ST::KeySig, A, ST::StartRepeatBarLine, B, false,
          10.0 + P(Sid::keyBarlineDistance) },
        { "start repeat to end bar line", ST::StartRepeatBarLine, A, ST::EndBarLine, B, false,
          10.0 + P(Sid::noteBarDistance) },
        { "begin bar line to clef", ST::BeginBarLine, A, ST::HeaderClef, B, false, 10.0 + P(Sid::clefLeftMargin) },
        { "begin bar line to key sig", ST::BeginBarLine, A, ST::KeySig, B, false, 10.0 + P(Sid::keysigLeftMargin) },
        { "begin bar line to time sig", ST::BeginBarLine, A, ST::TimeSig, B, false, 10.0 },
        { "end bar line to courtesy key", ST::EndBarLine, A, ST::KeySigAnnounce, B, false,
          10.0 + P(Sid::keysigLeftMargin) },
        { "end bar line to courtesy time", ST::EndBarLine, A, ST::TimeSigAnnounce, B, false,
          10.0 + P(Sid::timesigLeftMargin) },
        { "end bar line to clef", ST::EndBarLine, A, ST::Clef, B, false, 10.0 + P(Sid::clefLeftMargin) },
        { "time sig to start repeat", ST::TimeSig, A, ST::StartRepeatBarLine, B, false,
          10.0 + P(Sid::timesigBarlineDistance) },
        { "breath to end bar line", ST::Breath, A, ST::EndBarLine, B, false, 10.0 + 1.5 * sp },
        { "breath, last", ST::Breath, A, ST::Invalid, QRectF(), false, 1.5 * sp },
        { "ambitus to key sig", ST::Ambitus, A, ST::KeySig, B, false, 10.0 + P(Sid::ambitusMargin) },
        { "time sig to key sig", ST::TimeSig, A, ST::KeySig, B, false, 10.0 },
    };
    for (const auto& r : rows) {
        Segment* s = segment(r.st, r.a);
        // Invalid marks a row with no next segment, so nullptr goes in and b is unused. A chord
        // then takes the same room as before another chord, while a breath takes 1.5 spatium
        // without its right edge of 10.
        Segment* ns = r.nst == ST::Invalid ? nullptr : segment(r.nst, r.b);
        EXPECT_NEAR(s->minHorizontalDistance(ns, r.headerGap), r.expected, 1e-9) << r.name;
    }
}

TEST_F(SegmentShape, LeadingSpaceOfTheNextSegmentIsAddedAfterTheFloor)
{
    Segment* s = segment(SegmentType::ChordRest, A);
    Segment* clef = segment(SegmentType::Clef, C);
    clef->setExtraLeadingSpace(0.5);
    // A and C come out at 0, as in the clear row of the table, and 0.5 spatium is added to that.
    // Added before the floor, it would vanish in the large negative distance.
    EXPECT_DOUBLE_EQ(s->minHorizontalDistance(clef, false), 0.5 * spatium());
}

TEST_F(SegmentShape, StartRepeatNarrowerThanItsBarLineAddsTheBarLineWidth)
{
    Segment* s = measure->getSegmentR(SegmentType::StartRepeatBarLine, Fraction(0, 1));
    BarLine* bl = new BarLine(score.get());
    bl->setTrack(0);
    bl->setBarLineType(BarLineType::START_REPEAT);
    s->add(bl);
    bl->setbbox(QRectF(0.0, 0.0, 100.0, 40.0));
    // No createShapes call has run, so the bar line's width is not in the shape of s, and C meets
    // nothing there. That leaves barNoteDistance alone as the base value.
    Segment* cr = segment(SegmentType::ChordRest, C);
    const double base = P(Sid::barNoteDistance);
    // The first width has to exceed the base distance, or both checks would test the same case.
    ASSERT_LT(base, 100.0);
    EXPECT_DOUBLE_EQ(s->minHorizontalDistance(cr, false), base + 100.0);

    // Now the bar line is narrower than the distance and nothing is added. With a base of 20, a
    // width of 10 gives 20, while the width 100 above gives 120.
    bl->setbbox(QRectF(0.0, 0.0, 0.5 * base, 40.0));
    EXPECT_DOUBLE_EQ(s->minHorizontalDistance(cr, false), base);
}

// A position holding only rests that stand for deleted content takes no
// room, whatever the next segment's leading space; one real rest restores it.
TEST_F(SegmentShape, OnlyGapRestsTakeNoRoom)
{
    addPart(1);
    // The measure was appended while the score had one staff, so the entry for staff index 1 is
    // made here before a rest goes onto it.
    measure->createStaves(1);
    Segment* s = measure->getSegmentR(SegmentType::ChordRest, Fraction(0, 1));
    // With a filled shape in place, the 0 expected below has to come from the gap rest and not
    // from missing content.
    s->staffShape(0).add(A);
    Rest* gap = new Rest(score.get());
    gap->setTrack(0);
    gap->setGap(true);
    s->add(gap);
    Segment* ns = segment(SegmentType::ChordRest, B);
    ns->setExtraLeadingSpace(1.0);
    EXPECT_EQ(s->minHorizontalDistance(ns, false), 0.0);

    Rest* real = new Rest(score.get());
    // With four tracks to a staff, track 5 is the second voice of the second staff. A real rest
    // counts even on another staff and voice than the gap rest.
    real->setTrack(5);
    s->add(real);
    EXPECT_DOUBLE_EQ(s->minHorizontalDistance(ns, false),
                     score->noteHeadWidth() + P(Sid::minNoteDistance) + spatium());
}

TEST_F(SegmentShape, ShapeCollectsTheStaffsVisibleElementsAtTheirPositions)
{
    Segment* s = measure->getSegmentR(SegmentType::Clef, Fraction(1, 4));
    Element* clef = put(ElementType::CLEF, SegmentType::Clef, Fraction(1, 4), 0);
    clef->setbbox(QRectF(0.0, -10.0, 10.0, 20.0));
    clef->setPos(5.0, 0.0);
    s->createShapes();
    EXPECT_TRUE(s->visible());
    // The box from 0 to 10 is shifted by the position 5, giving 15. minRight then adds the margin
    // that the table expects between a clef and an end bar line.
    EXPECT_DOUBLE_EQ(s->staffShape(0).right(), 15.0);
    EXPECT_DOUBLE_EQ(s->minRight(), 15.0 + P(Sid::clefBarlineDistance));

    // invisible, or not placed automatically: shown, but taking no room
    clef->setVisible(false);
    // Shapes are stored, so each change to the clef needs another createShapes call. That call
    // also has to drop the old rectangle, or the shape would not be empty here.
    s->createShapes();
    EXPECT_TRUE(s->visible());
    EXPECT_TRUE(s->staffShape(0).empty());
    clef->setVisible(true);
    clef->setAutoplace(false);
    s->createShapes();
    EXPECT_TRUE(s->staffShape(0).empty());
}

TEST_F(SegmentShape, HiddenStaffKeepsAnEmptyShapeAndTheSegmentInvisible)
{
    Element* clef = put(ElementType::CLEF, SegmentType::Clef, Fraction(1, 4), 0);
    clef->setbbox(QRectF(0.0, -10.0, 10.0, 20.0));
    Segment* s = measure->findSegmentR(SegmentType::Clef, Fraction(1, 4));
    // The clef itself stays visible and keeps its box, so hiding the part is all that empties the
    // shape and makes visible() false.
    part->setShow(false);
    s->createShapes();
    EXPECT_FALSE(s->visible());
    EXPECT_TRUE(s->staffShape(0).empty());
}

TEST_F(SegmentShape, BarLineSegmentAddsItsRectangleAndTwoSpacingEntriesEvenOnHiddenStaves)
{
    part->setShow(false);
    Segment* s = measure->getSegmentR(SegmentType::EndBarLine, Fraction(4, 4));
    BarLine* bl = new BarLine(score.get());
    bl->setTrack(0);
    s->add(bl);
    bl->setbbox(QRectF(0.0, 0.0, 6.0, 40.0));
    bl->setPos(3.0, 0.0);
    s->createShapes();
    EXPECT_TRUE(s->visible());
    const Shape& sh = s->staffShape(0);
    // One rectangle and two spacing entries. The rectangle's right edge is position 3 plus width
    // 6, that is 9.
    EXPECT_EQ(sh.size(), 3);
    EXPECT_DOUBLE_EQ(sh.right(), 9.0);
    // the spacing entries meet only entries of their own kind
    Shape lyrics;
    lyrics.addHorizontalSpacing(Shape::SPACING_LYRICS, -20.0, 10.0);
    // The lyrics entry starts at -20, so a distance of 20 puts the right edge of the bar line's
    // matching entry at 0. If the rectangle took part, the result would be 9 + 20 = 29.
    EXPECT_NEAR(sh.minHorizontalDistance(lyrics), 20.0, 1e-9);
    Shape harmony;
    harmony.addHorizontalSpacing(Shape::SPACING_HARMONY, -20.0, 10.0);
    EXPECT_EQ(sh.minHorizontalDistance(harmony), Shape::lowestDistance);
}

TEST_F(SegmentShape, AnnotationsByKind)
{
    Segment* s = measure->getSegmentR(SegmentType::ChordRest, Fraction(0, 1));
    Element* text = new CvTest::TestElement(score.get(), ElementType::STAFF_TEXT);
    text->setTrack(0);
    text->setbbox(QRectF(0.0, -30.0, 50.0, 10.0));
    s->add(text);
    s->createShapes();
    EXPECT_TRUE(s->visible());
    // Staff text makes the segment visible but takes no horizontal room.
    EXPECT_TRUE(s->staffShape(0).empty());

    Element* harmony = new CvTest::TestElement(score.get(), ElementType::HARMONY);
    harmony->setTrack(0);
    harmony->setbbox(QRectF(0.0, -30.0, 30.0, 10.0));
    harmony->setPos(5.0, 0.0);
    s->add(harmony);
    Element* image = new CvTest::TestElement(score.get(), ElementType::IMAGE);
    image->setTrack(0);
    image->setbbox(QRectF(0.0, 0.0, 12.0, 12.0));
    s->add(image);
    s->createShapes();
    const double d = P(Sid::minHarmonyDistance);
    const Shape& sh = s->staffShape(0);
    // Staff text still adds nothing, so both entries come from the chord symbol and the image.
    ASSERT_EQ(sh.size(), 2);
    // The chord symbol's box runs from 5 to 35 after its shift, and half of minHarmonyDistance is
    // added on each side.
    EXPECT_DOUBLE_EQ(sh.right(), 35.0 + d * 0.5);
    // the chord symbol's entry meets only entries of its own kind
    Shape other;
    other.addHorizontalSpacing(Shape::SPACING_HARMONY, 0.0, 1.0);
    // Right edge 1 of the other entry minus the widened left edge. If d were 2, this would be 1 -
    // 4 = -3: a Shape returns negative distances without a floor.
    EXPECT_DOUBLE_EQ(other.minHorizontalDistance(sh), 1.0 - (5.0 - d * 0.5));
}

TEST_F(SegmentShape, CrossStaffElementCountsOnTheStaffItIsShownOn)
{
    addPart(1);
    measure->createStaves(1);
    Segment* s = measure->getSegmentR(SegmentType::ChordRest, Fraction(0, 1));
    Rest* r = new Rest(score.get());
    r->setTrack(4);
    s->add(r);
    r->setbbox(QRectF(0.0, 0.0, 20.0, 10.0));
    // Track 4 belongs to staff 1, and a move of -1 shows the rest on staff 0. createShapes goes by
    // the staff shown, so shape 0 is filled and shape 1 stays empty.
    r->setStaffMove(-1);
    s->createShapes();
    EXPECT_FALSE(s->staffShape(0).empty());
    EXPECT_TRUE(s->staffShape(1).empty());
}

TEST_F(SegmentShape, LeftExtentsAndCollidingDistance)
{
    Segment* s = segment(SegmentType::ChordRest);
    Shape& sh = s->staffShape(0);
    sh.add(QRectF(-5.0, 0.0, 10.0, 20.0));
    sh.addHorizontalSpacing(Shape::SPACING_LYRICS, -15.0, 5.0);
    // the zero-width left edge meets everything, spacing entries included
    EXPECT_DOUBLE_EQ(s->minLeft(Shape(QRectF(0.0, 500.0, 0.0, 1.0))), 15.0);
    // Without an argument the spacing entry reaching to -15 is ignored, and the rectangle's left
    // edge at -5 decides.
    EXPECT_DOUBLE_EQ(s->minLeft(), 5.0);
    EXPECT_EQ(segment(SegmentType::ChordRest)->minLeft(Shape(QRectF(0.0, 0.0, 0.0, 1.0))), 0.0);

    // the largest over the staves, style distances left out
    addPart(1);
    Segment* p = segment(SegmentType::Clef);
    Segment* n = segment(SegmentType::ChordRest);
    // Staff index 1 is used below, so both shape lists need two entries first.
    p->shapes().resize(2);
    n->shapes().resize(2);
    p->staffShape(0).add(QRectF(0.0, 0.0, 10.0, 10.0));
    n->staffShape(0).add(QRectF(0.0, 0.0, 10.0, 10.0));
    p->staffShape(1).add(QRectF(0.0, 0.0, 30.0, 10.0));
    n->staffShape(1).add(QRectF(0.0, 50.0, 10.0, 10.0));
    // Staff 0 gives 10. On staff 1 the rectangles lie at heights 0 to 10 and 50 to 60 and do not
    // meet, so its right edge of 30 does not count.
    EXPECT_DOUBLE_EQ(p->minHorizontalCollidingDistance(n), 10.0);
    // This rectangle does meet the one on staff 1: 30 - 5 = 25, which now beats the 10 of staff 0.
    n->staffShape(1).add(QRectF(5.0, 0.0, 10.0, 10.0));
    EXPECT_DOUBLE_EQ(p->minHorizontalCollidingDistance(n), 25.0);
}

}  // namespace tst_segmentshape
