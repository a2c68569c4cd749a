/*
 * Checks which glyph a Rest takes and where it stands, first alone in its staff, then among other
 * voices, and goes on to dots, offsets, multimeasure bars, dragging and tablature.
 * computeLineOffset() gives a shift in steps of half a line distance; layout() halves it and adds
 * the base line from getSymbol(), so a quarter with base 2 and offset -4 ends at 2 - 2 = 0. Notes
 * and rests of other voices change the result, so the measure has to be filled before the offset
 * is read, and loops clear the segment between cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "edit/editdata.h"
#include "notes/notedot.h"
#include "libcanzo/paintrecorder.h"
#include "notes/rest.h"
#include "libcanzo/restfixture.h"
#include "style/stafftype.h"
#include "notes/tabdurationsymbol.h"

namespace tst_restlayout {

using namespace Cv;

using CvTest::LineRecorder;
using CvTest::RecordingDevice;

class RestLayoutTest : public CvTest::RestFixture
{
protected:
    // Changes a copy of the staff type in force at tick 0 and sets it back, so that settings other
    // than these two stay as they were. lineDistance is in spaces. Nothing is laid out here:
    // offsets and positions have to be read or laid out after the call.
    void setLines(int n, double lineDistance = 1.0)
    {
        StaffType st(*staff->staffType(Fraction(0, 1)));
        st.setLines(n);
        st.setLineDistance(Spatium(lineDistance));
        staff->setStaffType(Fraction(0, 1), st);
    }
};

// ---------------------------------------------------------------------------
// a rest alone in its staff
// ---------------------------------------------------------------------------

TEST_F(RestLayoutTest, SymbolChoice)
{
    struct Case {
        DT type;
        int line;
        int lines;
        SymId sym;
        int y;
    };
    const Case cases[] = {
        { DT::V_LONG, 0, 5, SymId::restLonga, 2 },
        { DT::V_BREVE, 0, 5, SymId::restDoubleWhole, 2 },
        { DT::V_WHOLE, 0, 5, SymId::restWhole, 1 },
        { DT::V_WHOLE, -1, 5, SymId::restWhole, 1 },
        { DT::V_WHOLE, -2, 5, SymId::restWholeLegerLine, 1 },
        { DT::V_WHOLE, 3, 5, SymId::restWhole, 1 },
        { DT::V_WHOLE, 4, 5, SymId::restWholeLegerLine, 1 },
        { DT::V_HALF, -2, 5, SymId::restHalf, 2 },
        { DT::V_HALF, -3, 5, SymId::restHalfLegerLine, 2 },
        { DT::V_HALF, 2, 5, SymId::restHalf, 2 },
        { DT::V_HALF, 3, 5, SymId::restHalfLegerLine, 2 },
        { DT::V_HALF, 0, 1, SymId::restHalfLegerLine, 2 },
        { DT::V_QUARTER, 7, 5, SymId::restQuarter, 2 },
        { DT::V_EIGHTH, 0, 5, SymId::rest8th, 2 },
        { DT::V_128TH, 0, 5, SymId::rest128th, 2 },
        { DT::V_1024TH, 0, 5, SymId::rest1024th, 2 },
        { DT::V_ZERO, 0, 5, SymId::restQuarter, 2 },
        { DT::V_INVALID, 0, 5, SymId::restQuarter, 2 },
    };
    Rest r(score.get());
    for (const Case& c : cases) {
        int y = -100;
        EXPECT_EQ(r.getSymbol(c.type, c.line, c.lines, &y), c.sym) << int(c.type) << " line " << c.line;
        EXPECT_EQ(y, c.y) << int(c.type) << " line " << c.line;
    }
    // a measure rest is a breve rest from two whole notes on
    r.setTicks(Fraction(2, 1));
    int y = 0;
    EXPECT_EQ(r.getSymbol(DT::V_MEASURE, 0, 5, &y), SymId::restDoubleWhole);
    EXPECT_EQ(y, 2);
    r.setTicks(Fraction(3, 4));
    EXPECT_EQ(r.getSymbol(DT::V_MEASURE, 0, 5, &y), SymId::restWhole);
    EXPECT_EQ(y, 1);
}

TEST_F(RestLayoutTest, FiveLineStaffAlone)
{
    Rest* q = addRest(Fraction(0, 1), DT::V_QUARTER);
    q->layout();
    EXPECT_EQ(q->computeLineOffset(5), 0);
    EXPECT_EQ(q->sym(), SymId::restQuarter);
    EXPECT_DOUBLE_EQ(q->ipos().y(), 2.0 * spatium());   // the middle line
    EXPECT_EQ(q->bbox(), q->symBbox(SymId::restQuarter));

    Rest* w = addRest(Fraction(1, 4), DT::V_WHOLE);
    w->layout();
    EXPECT_EQ(w->sym(), SymId::restWhole);
    EXPECT_DOUBLE_EQ(w->ipos().y(), 1.0 * spatium());   // hangs from the second line
}

TEST_F(RestLayoutTest, MeasureRestInFourTwo)
{
    // The length must be set before the rest is added, because the rest takes it over, as the
    // assertion below checks. 4/2 is two whole notes, the point from which a breve rest is used.
    measure->setTicks(Fraction(4, 2));
    measure->setTimesig(Fraction(4, 2));
    Rest* r = addRest(Fraction(0, 1), DT::V_MEASURE);
    ASSERT_EQ(r->ticks(), Fraction(4, 2));
    r->layout();
    EXPECT_EQ(r->sym(), SymId::restDoubleWhole);
    EXPECT_DOUBLE_EQ(r->ipos().y(), 2.0 * spatium());
}

// Offsets of a rest alone, by line count and value, in steps; and where the
// rest ends up, in spaces from the top line.
TEST_F(RestLayoutTest, SingleVoiceOffsetsByLineCount)
{
    struct Case {
        int lines;
        DT type;
        int offset;
        double y;
        SymId sym;
    };
    // The position in spaces is base line + offset / 2. On one line a whole rest has 1 - 2 / 2 = 0
    // and a quarter 2 - 4 / 2 = 0; on six lines a quarter has 2 + 2 / 2 = 3. The whole rest's base
    // is 1 and that of the other values here is 2, which is why equal offsets can give different
    // y.
    const Case cases[] = {
        { 1, DT::V_WHOLE, -2, 0.0, SymId::restWhole },     // on the line
        { 1, DT::V_QUARTER, -4, 0.0, SymId::restQuarter },
        { 1, DT::V_HALF, -4, 0.0, SymId::restHalf },
        { 2, DT::V_QUARTER, -3, 0.5, SymId::restQuarter },
        { 2, DT::V_WHOLE, -2, 0.0, SymId::restWhole },
        { 2, DT::V_HALF, -2, 1.0, SymId::restHalf },
        { 3, DT::V_QUARTER, -2, 1.0, SymId::restQuarter },  // the middle line
        { 3, DT::V_WHOLE, 0, 1.0, SymId::restWhole },
        { 3, DT::V_BREVE, 0, 2.0, SymId::restDoubleWhole },
        { 4, DT::V_QUARTER, 0, 2.0, SymId::restQuarter },
        { 4, DT::V_WHOLE, 0, 1.0, SymId::restWhole },
        { 6, DT::V_QUARTER, 2, 3.0, SymId::restQuarter },
        { 6, DT::V_WHOLE, 2, 2.0, SymId::restWhole },
        { 6, DT::V_HALF, 2, 3.0, SymId::restHalf },
        { 7, DT::V_HALF, 2, 3.0, SymId::restHalf },
        { 7, DT::V_QUARTER, 2, 3.0, SymId::restQuarter },
    };
    for (const Case& c : cases) {
        setLines(c.lines);
        Rest* r = addRest(Fraction(0, 1), c.type);
        EXPECT_EQ(r->computeLineOffset(c.lines), c.offset) << c.lines << " lines, type " << int(c.type);
        r->layout();
        EXPECT_DOUBLE_EQ(r->ipos().y(), c.y * spatium()) << c.lines << " lines, type " << int(c.type);
        EXPECT_EQ(r->sym(), c.sym) << c.lines << " lines, type " << int(c.type);
        measure->findSegmentR(SegmentType::ChordRest, Fraction(0, 1))->remove(r);
        delete r;
    }
}

TEST_F(RestLayoutTest, LineDistanceScalesThePosition)
{
    setLines(5, 2.0);
    Rest* r = addRest(Fraction(0, 1), DT::V_QUARTER);
    r->layout();
    EXPECT_DOUBLE_EQ(r->ipos().y(), 4.0 * spatium());
}

TEST_F(RestLayoutTest, UserOffsetChoosesTheSymbolAgain)
{
    Rest* r = addRest(Fraction(0, 1), DT::V_WHOLE);
    // three spaces down: still within the staff for getSymbol
    r->setOffset(QPointF(0.0, 3.0 * spatium()));
    r->layout();
    EXPECT_EQ(r->sym(), SymId::restWhole);
    r->setOffset(QPointF(0.0, 4.0 * spatium()));
    r->layout();
    EXPECT_EQ(r->sym(), SymId::restWholeLegerLine);
    EXPECT_DOUBLE_EQ(r->ipos().y(), 1.0 * spatium());   // the offset is not part of the layout position
}

// ---------------------------------------------------------------------------
// rests among other voices
// ---------------------------------------------------------------------------

// With no notes to avoid the bound stays at 10 (up) or -10 (down).
TEST_F(RestLayoutTest, MultiVoiceOffsetsByValue)
{
    struct Case {
        DT type;
        int up;
        int down;
    };
    // Up is for voice 1, down for voice 2. With the free bound of 10 a quarter gets min(10, 4) - 8
    // = -4 and a whole rest min(10, 2) - 6 = -4. The pairs are not mirror images: a 16th moves up
    // by 6 but down only by 4.
    const Case cases[] = {
        { DT::V_LONG, -3, 5 },
        { DT::V_BREVE, -3, 5 },
        { DT::V_WHOLE, -4, 6 },
        { DT::V_HALF, -4, 4 },
        { DT::V_QUARTER, -4, 4 },
        { DT::V_EIGHTH, -4, 4 },
        { DT::V_16TH, -6, 4 },
        { DT::V_32ND, -6, 6 },
        { DT::V_64TH, -8, 6 },
        { DT::V_128TH, -8, 8 },
        { DT::V_256TH, -10, 6 },    // two steps below the 64th, not four
        { DT::V_512TH, -10, 6 },
        { DT::V_1024TH, -10, 6 },
    };
    for (const Case& c : cases) {
        // Both rests must be in the segment before either is asked: it is the other voice that
        // moves a rest away from the middle.
        Rest* up = addRest(Fraction(0, 1), c.type, 0);
        Rest* down = addRest(Fraction(0, 1), c.type, 1);
        EXPECT_EQ(up->computeLineOffset(5), c.up) << int(c.type);
        EXPECT_EQ(down->computeLineOffset(5), c.down) << int(c.type);
        Segment* s = measure->findSegmentR(SegmentType::ChordRest, Fraction(0, 1));
        s->remove(up);
        s->remove(down);
        delete up;
        delete down;
    }
}

TEST_F(RestLayoutTest, MultiVoiceMeasureRests)
{
    Rest* up = addRest(Fraction(0, 1), DT::V_MEASURE, 0);
    Rest* down = addRest(Fraction(0, 1), DT::V_MEASURE, 1);
    EXPECT_EQ(up->computeLineOffset(5), -4);   // as a whole rest
    EXPECT_EQ(down->computeLineOffset(5), 6);

    up->setTicks(Fraction(2, 1));
    down->setTicks(Fraction(2, 1));
    EXPECT_EQ(up->computeLineOffset(5), -3);
    EXPECT_EQ(down->computeLineOffset(5), 5);
}

TEST_F(RestLayoutTest, RestAvoidsNotesOfTheOtherVoices)
{
    // a voice-2 note on the top line: bound 0, four spaces above the default
    Rest* r = addRest(Fraction(0, 1), DT::V_QUARTER, 0);
    addNoteOnLine(Fraction(0, 1), 0, 1);
    EXPECT_EQ(r->computeLineOffset(5), -8);
    r->layout();
    EXPECT_DOUBLE_EQ(r->ipos().y(), -2.0 * spatium());

    // a voice-1 note on the bottom line pushes a voice-2 rest below it
    Rest* r2 = addRest(Fraction(1, 4), DT::V_QUARTER, 1);
    addNoteOnLine(Fraction(1, 4), 8, 0);
    // Nine steps down give 2 + 4.5 = 6.5 spaces, below the bottom line at 4 where the note is.
    EXPECT_EQ(r2->computeLineOffset(5), 9);

    // a user offset or manual placement skips the notes
    r->setOffset(QPointF(0.0, 1.0));
    EXPECT_EQ(r->computeLineOffset(5), -4);
    r->setOffset(QPointF());
    r->setAutoplace(false);
    EXPECT_EQ(r->computeLineOffset(5), -4);
}

// A measure rest looks at every segment of its measure; on fewer than five
// lines two more steps are kept from the note.
TEST_F(RestLayoutTest, MeasureRestAvoidsNotesOfTheWholeMeasure)
{
    Rest* r = addRest(Fraction(0, 1), DT::V_MEASURE, 0);
    addNoteOnLine(Fraction(0, 1), 4, 1, DT::V_HALF);
    // This second note is the one that counts: with the first alone the result would be min(4, 2)
    // - 6 = -4, so -6 shows that later segments are read too.
    addNoteOnLine(Fraction(1, 2), 0, 1, DT::V_HALF);
    EXPECT_EQ(r->computeLineOffset(5), -6);    // bound 0 from the second half: min(0, 2) - 6

    // a rest of a value looks at its own segment only
    Rest* q = addRest(Fraction(0, 1), DT::V_QUARTER, 2);
    EXPECT_EQ(q->computeLineOffset(5), -4);    // bound 4: min(4, 4) - 8
}

TEST_F(RestLayoutTest, FewerLinesKeepMoreRoomFromNotes)
{
    setLines(3);
    Rest* r = addRest(Fraction(0, 1), DT::V_QUARTER, 0);
    // line 2 on three lines is the top line shifted: L = 2 - (3 - 5) = 4; B = 4 - 2
    addNoteOnLine(Fraction(0, 1), 2, 1);
    EXPECT_EQ(r->computeLineOffset(3), -8);    // min(2, 4) - 8 = -6, then -2 for the lines
}

TEST_F(RestLayoutTest, LineCountCorrectionAmongVoices)
{
    struct Case {
        int lines;
        double lineDistance;
        int up;
        int down;
    };
    // Starting from -4 and 4 on five lines, both offsets shift by lines - 5, and then even counts
    // may take one step more. Four lines: -5 and 3 after the shift, and one step towards the
    // middle gives -4 and 2. Eight lines: -1 and 7, and one step away gives -2 and 8. Two lines
    // one space apart keep the odd -7 and 1.
    const Case cases[] = {
        { 5, 1.0, -4, 4 },
        { 3, 1.0, -6, 2 },     // odd: shifted only
        { 1, 1.0, -8, 0 },
        { 2, 1.0, -7, 1 },     // two close lines: shifted only
        { 2, 2.0, -6, 0 },     // two wide lines: one step towards the middle
        { 4, 1.0, -4, 2 },
        { 6, 1.0, -2, 4 },
        { 8, 1.0, -2, 8 },     // many lines: one step away from the middle
    };
    for (const Case& c : cases) {
        setLines(c.lines, c.lineDistance);
        Rest* up = addRest(Fraction(0, 1), DT::V_QUARTER, 0);
        Rest* down = addRest(Fraction(0, 1), DT::V_QUARTER, 1);
        EXPECT_EQ(up->computeLineOffset(c.lines), c.up) << c.lines << " lines";
        EXPECT_EQ(down->computeLineOffset(c.lines), c.down) << c.lines << " lines";
        Segment* s = measure->findSegmentR(SegmentType::ChordRest, Fraction(0, 1));
        s->remove(up);
        s->remove(down);
        delete up;
        delete down;
    }
}

TEST_F(RestLayoutTest, InvisibleSameLengthRestInVoiceTwoLeavesVoiceOneAlone)
{
    Rest* r = addRest(Fraction(0, 1), DT::V_QUARTER, 0);
    Rest* hidden = addRest(Fraction(0, 1), DT::V_QUARTER, 1);
    hidden->setVisible(false);
    EXPECT_EQ(r->computeLineOffset(5), 0);

    // with a voice 3 sounding, only the hidden voice-2 rest of the same length keeps it alone
    addRest(Fraction(0, 1), DT::V_QUARTER, 2);
    EXPECT_EQ(r->computeLineOffset(5), 0);
    hidden->setGap(true);
    EXPECT_EQ(r->computeLineOffset(5), -4);
    // Restored before the length is changed, so that the gap cannot be the cause of the last
    // result.
    hidden->setGap(false);
    // Only the ticks change while the type is still a quarter: the lengths are compared by ticks.
    hidden->setTicks(Fraction(1, 8));
    EXPECT_EQ(r->computeLineOffset(5), -4);
}

TEST_F(RestLayoutTest, SlashChordLeavesRestsAlone)
{
    Rest* r = addRest(Fraction(0, 1), DT::V_QUARTER, 0);
    Chord* c = addNoteOnLine(Fraction(0, 1), 4, 1);
    EXPECT_EQ(r->computeLineOffset(5), -4);
    // The same note, once fixed at a line, no longer counts as another voice, so the rest goes
    // from -4 back to the place it has alone.
    c->notes().front()->setFixed(true);
    c->notes().front()->setFixedLine(4);
    EXPECT_EQ(r->computeLineOffset(5), 0);
}

TEST_F(RestLayoutTest, MergedMatchingRests)
{
    staff->setMergeMatchingRests(true);
    Rest* r1 = addRest(Fraction(0, 1), DT::V_QUARTER, 0);
    Rest* r2 = addRest(Fraction(0, 1), DT::V_QUARTER, 1);
    EXPECT_EQ(r1->computeLineOffset(5), 0);
    EXPECT_EQ(r2->computeLineOffset(5), 0);

    // a quarter against an eighth is not merged
    Rest* e1 = addRest(Fraction(1, 4), DT::V_QUARTER, 0);
    Rest* e2 = addRest(Fraction(1, 4), DT::V_EIGHTH, 1);
    EXPECT_EQ(e1->computeLineOffset(5), -4);
    EXPECT_EQ(e2->computeLineOffset(5), 4);

    // any chord in another voice rules merging out
    addNoteOnLine(Fraction(0, 1), 4, 2);
    EXPECT_EQ(r1->computeLineOffset(5), -4);

    // without the staff setting the voices stay apart
    staff->setMergeMatchingRests(false);
    // A new segment is needed, because the chord added at the start of the measure already rules
    // merging out there and would hide the effect of the setting.
    Rest* m1 = addRest(Fraction(1, 2), DT::V_HALF, 0);
    addRest(Fraction(1, 2), DT::V_HALF, 1);
    EXPECT_EQ(m1->computeLineOffset(5), -4);
}

// ---------------------------------------------------------------------------
// dots, offsets and the vertical queries
// ---------------------------------------------------------------------------

TEST_F(RestLayoutTest, DotsStandRightOfTheSymbol)
{
    Rest* r = addRest(Fraction(0, 1), DT::V_32ND, 0, 2);
    r->layout();
    ASSERT_EQ(r->dotList().size(), 2u);
    // A 32nd is used because its dot line differs from the usual -1. The line counts half spaces,
    // so -3 gives the y of -1.5 * sp below.
    EXPECT_EQ(r->dotLine(), -3);
    const double sp = spatium();
    const double x0 = r->symWidth(SymId::rest32nd) + 0.5 * sp;
    EXPECT_DOUBLE_EQ(r->dotList()[0]->ipos().x(), x0);
    EXPECT_DOUBLE_EQ(r->dotList()[1]->ipos().x(), x0 + 0.65 * sp);
    EXPECT_DOUBLE_EQ(r->dotList()[0]->ipos().y(), -1.5 * sp);

    // a small rest scales the distances
    r->setSmall(true);
    r->layout();
    // 0.7 is the factor for small rests. The symbol's width is asked again after setSmall() and
    // not scaled here; only the two distances are.
    const double x1 = r->symWidth(SymId::rest32nd) + 0.5 * sp * 0.7;
    EXPECT_DOUBLE_EQ(r->dotList()[0]->ipos().x(), x1);
    EXPECT_DOUBLE_EQ(r->dotList()[1]->ipos().x(), x1 + 0.65 * sp * 0.7);
}

TEST_F(RestLayoutTest, SetOffsetSwapsLedgerLineSymbols)
{
    struct Case {
        SymId from;
        double line;
        SymId to;
    };
    const Case cases[] = {
        { SymId::restWhole, 3, SymId::restWholeLegerLine },
        { SymId::restWholeLegerLine, 3, SymId::restWhole },
        { SymId::restWhole, 2, SymId::restWhole },
        { SymId::restWhole, -2, SymId::restWholeLegerLine },
        { SymId::restWholeLegerLine, 4, SymId::restWholeLegerLine },
        { SymId::restWholeLegerLine, -1, SymId::restWhole },
        { SymId::restHalf, 3, SymId::restHalfLegerLine },
        { SymId::restHalf, -3, SymId::restHalfLegerLine },
        { SymId::restHalf, 2, SymId::restHalf },
        { SymId::restHalfLegerLine, 2, SymId::restHalf },
        { SymId::restHalfLegerLine, 3, SymId::restHalfLegerLine },
        { SymId::restQuarter, 8, SymId::restQuarter },
    };
    Rest r(score.get());
    for (const Case& c : cases) {
        r.setSym(c.from);
        r.setOffset(QPointF(0.0, c.line * spatium()));
        EXPECT_EQ(r.sym(), c.to) << int(c.from) << " at " << c.line;
        EXPECT_EQ(r.offset(), QPointF(0.0, c.line * spatium()));
    }
}

TEST_F(RestLayoutTest, VerticalQueries)
{
    Rest* r = addRest(Fraction(0, 1), DT::V_QUARTER);
    r->layout();
    const double sp = spatium();
    const QRectF box = r->symBbox(SymId::restQuarter);
    EXPECT_DOUBLE_EQ(r->upPos(), box.y());
    EXPECT_DOUBLE_EQ(r->downPos(), box.y() + box.height());
    // Both queries give the same line: the quarter's y of two spaces, plus the top of the box,
    // plus one space, counted in half-space steps. A box starting at -1.5 * sp would give (2 - 1.5
    // + 1) * 2 = 3.
    const int line = int(std::lrint((2.0 * sp + box.y() + sp) * 2.0 / sp));
    EXPECT_EQ(r->upLine(), line);
    EXPECT_EQ(r->downLine(), line);
    EXPECT_DOUBLE_EQ(r->stemPosX(), box.right());
    r->setUp(false);
    EXPECT_DOUBLE_EQ(r->stemPosX(), box.left());
    // The beam position lies 1.5 spaces inside the box, from the bottom with the stem down and
    // from the top with the stem up. Unlike stemPosX() it is in page coordinates.
    EXPECT_DOUBLE_EQ(r->stemPosBeam().y(), r->pagePos().y() + box.bottom() - 1.5 * sp);
    r->setUp(true);
    EXPECT_DOUBLE_EQ(r->stemPosBeam().y(), r->pagePos().y() + box.top() + 1.5 * sp);
    EXPECT_DOUBLE_EQ(r->rightEdge(), r->x() + box.width());
}

TEST_F(RestLayoutTest, ShapeHasSymbolDotsAndAttachedElements)
{
    Rest* r = addRest(Fraction(0, 1), DT::V_QUARTER, 0, 1);
    r->layout();
    const Shape s = r->shape();
    const QRectF dot = r->symBbox(SymId::augmentationDot).translated(r->dotList().front()->pos());
    EXPECT_TRUE(s.contains(r->bbox().center()));
    EXPECT_TRUE(s.contains(dot.center()));

    // a gap rest keeps only its attached elements
    r->setGap(true);
    EXPECT_TRUE(r->shape().empty());
}

// ---------------------------------------------------------------------------
// multimeasure rests
// ---------------------------------------------------------------------------

TEST_F(RestLayoutTest, MultimeasureRestBarAndNumber)
{
    // The count has to be on the measure before layout(), which then treats this measure rest as a
    // multimeasure rest. Its digits 1 and 2 are the two glyphs measured below.
    measure->setMMRestCount(12);
    Rest* r = addRest(Fraction(0, 1), DT::V_MEASURE);
    r->layout();
    const double sp = spatium();
    EXPECT_DOUBLE_EQ(r->mmWidth(), 4.0 * sp);   // the minimum width until the measure sets it

    r->layoutMMRest(20.0 * sp);
    EXPECT_DOUBLE_EQ(r->mmWidth(), 20.0 * sp);
    const QRectF digits = r->symBbox(std::vector<SymId> { SymId::timeSig1, SymId::timeSig2 });
    // centred over the bar, 1.5 spaces above the top line: -1.5 - half the staff height of 4
    const QRectF number = digits.translated((20.0 * sp - digits.width()) * 0.5, -3.5 * sp);
    EXPECT_EQ(r->mmRestNumberRect(), number);
    EXPECT_EQ(r->bbox(), QRectF(0.0, -sp, 20.0 * sp, 2.0 * sp) | number);
    EXPECT_TRUE(r->shape().contains(number.center()));
}

TEST_F(RestLayoutTest, MultimeasureRestDrawing)
{
    measure->setMMRestCount(12);
    Rest* r = addRest(Fraction(0, 1), DT::V_MEASURE);
    r->layoutMMRest(20.0 * spatium());
    const double sp = spatium();
    // Thickness of the bar. Its line starts and ends half a thickness inside the rest's width,
    // which is where the w / 2 below comes from.
    const double w = 0.7 * sp;

    RecordingDevice dev;
    {
        // The painter lives in a block of its own so that it has finished before the lines are
        // read and before the next painter opens on the same device.
        QPainter p(&dev);
        r->draw(&p);
    }
    // the number above the staff: one bar and the two end strokes
    std::vector<LineRecorder::Line>& lines = dev.engine.recorded;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].line, QLineF(w / 2, 0.0, 20.0 * sp - w / 2, 0.0));
    EXPECT_DOUBLE_EQ(lines[0].width, w);
    EXPECT_EQ(lines[1].line, QLineF(0.0, -sp, 0.0, sp));
    EXPECT_EQ(lines[2].line, QLineF(20.0 * sp, -sp, 20.0 * sp, sp));
    EXPECT_DOUBLE_EQ(lines[2].width, 0.2 * sp);

    // moved down onto the bar the number splits it
    r->setProperty(Pid::MM_REST_NUMBER_POS, QVariant::fromValue(Spatium(2.0)));
    lines.clear();
    {
        QPainter p(&dev);
        r->draw(&p);
    }
    ASSERT_EQ(lines.size(), 4u);
    const double boxWidth = r->symBbox(std::vector<SymId> { SymId::timeSig1, SymId::timeSig2 }).width();
    const double mid = 10.0 * sp;
    // 2 spaces minus half the staff height of 4 puts the number at y 0, on the bar. The bar then
    // leaves out half the number's width and one space on each side of the middle, and its two
    // parts with the two end strokes make four lines.
    const double gap = sp + boxWidth / 2;
    EXPECT_EQ(lines[0].line, QLineF(w / 2, 0.0, mid - gap, 0.0));
    EXPECT_EQ(lines[1].line, QLineF(mid + gap, 0.0, 20.0 * sp - w / 2, 0.0));

    // only the first voice draws it
    r->setTrack(1);
    lines.clear();
    {
        QPainter p(&dev);
        r->draw(&p);
    }
    EXPECT_TRUE(lines.empty());
}

// ---------------------------------------------------------------------------
// dragging
// ---------------------------------------------------------------------------

TEST_F(RestLayoutTest, DragIsClampedToFiveOwnSpaces)
{
    Rest* r = addRest(Fraction(0, 1), DT::V_QUARTER);
    EditData ed;
    ed.delta = QPointF(1000.0, 30.0);
    r->drag(ed);
    // Only x is limited: 1000 is cut to five spaces, while y takes the 30 as it is.
    EXPECT_DOUBLE_EQ(r->offset().x(), 5.0 * spatium());
    EXPECT_DOUBLE_EQ(r->offset().y(), 30.0);
    ed.delta = QPointF(-1000.0, 0.0);
    r->drag(ed);
    EXPECT_DOUBLE_EQ(r->offset().x(), -5.0 * spatium());

    // a rest on a smaller staff keeps to its own, smaller spaces
    StaffType st(*staff->staffType(Fraction(0, 1)));
    st.setUserMag(0.5);
    staff->setStaffType(Fraction(0, 1), st);
    Rest* small = addRest(Fraction(1, 4), DT::V_QUARTER);
    ed.delta = QPointF(1000.0, 0.0);
    small->drag(ed);
    EXPECT_DOUBLE_EQ(small->offset().x(), 2.5 * spatium());
}

TEST_F(RestLayoutTest, MeasureRestIsNotDragged)
{
    Rest* r = addRest(Fraction(0, 1), DT::V_MEASURE);
    EditData ed;
    ed.delta = QPointF(10.0, 10.0);
    EXPECT_TRUE(r->drag(ed).isNull());
    EXPECT_EQ(r->offset(), QPointF());
}

TEST_F(RestLayoutTest, EditDragMovesOrWidensTheLeadingSpace)
{
    Rest* r = addRest(Fraction(0, 1), DT::V_QUARTER);
    EditData ed;
    ed.evtDelta = QPointF(3.0, 4.0);
    r->editDrag(ed);
    r->editDrag(ed);
    EXPECT_EQ(r->offset(), QPointF(6.0, 8.0));

    Segment* s = r->segment();
    // With Shift the drag goes to the segment instead: delta over spatium(), here 2, becomes its
    // leading space, and the rest's offset must stay. The change is recorded for undo, hence
    // begin() and end().
    ed.modifiers = Qt::ShiftModifier;
    ed.delta = QPointF(2.0 * spatium(), 0.0);
    begin();
    r->editDrag(ed);
    end();
    EXPECT_DOUBLE_EQ(s->getProperty(Pid::LEADING_SPACE).value<Spatium>().val(), 2.0);
    EXPECT_EQ(r->offset(), QPointF(6.0, 8.0));
    score->undoStack()->undo();
    EXPECT_DOUBLE_EQ(s->getProperty(Pid::LEADING_SPACE).value<Spatium>().val(), 0.0);
}

// ---------------------------------------------------------------------------
// tablature
// ---------------------------------------------------------------------------

TEST_F(RestLayoutTest, TablatureShowsRestsByDurationSymbols)
{
    StaffType st(*staff->staffType(Fraction(0, 1)));
    st.setGroup(StaffGroup::TAB);
    st.setLines(6);
    // Duration symbols for rests are tested with both switches on, showing rests and generating
    // durations; turning the second off below is enough to lose them.
    st.setShowRests(true);
    st.setGenDurations(true);
    staff->setStaffType(Fraction(0, 1), st);

    Rest* r = addRest(Fraction(0, 1), DT::V_EIGHTH, 0, 1);
    r->layout();
    ASSERT_NE(r->tabDur(), nullptr);
    EXPECT_EQ(r->tabDur()->parent(), r);
    EXPECT_EQ(r->ipos(), QPointF());
    EXPECT_EQ(r->bbox(), r->tabDur()->bbox());
    // The dot asked for is not made as a NoteDot while a duration symbol stands for the rest; it
    // appears once the rest is laid out as on a staff.
    EXPECT_TRUE(r->dotList().empty());

    // without duration symbols the rest is laid out as on a staff
    StaffType plain(*staff->staffType(Fraction(0, 1)));
    plain.setGenDurations(false);
    staff->setStaffType(Fraction(0, 1), plain);
    // The symbol from the first layout() is given up here, so tabDur() has to be read again after
    // each layout().
    r->layout();
    EXPECT_EQ(r->tabDur(), nullptr);
    EXPECT_EQ(r->sym(), SymId::rest8th);
    EXPECT_EQ(r->dotList().size(), 1u);
}

}  // namespace tst_restlayout
