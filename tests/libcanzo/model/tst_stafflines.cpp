// The lines of a staff in a measure for every kind of staff type, the piece
// drawn under a courtesy clef of a cut-away staff, and ledger lines.

#include <gtest/gtest.h>

#include "notes/chord.h"
#include "libcanzo/chordfixture.h"
#include "signatures/clef.h"
#include "libcanzo/inkcount.h"
#include "notes/ledgerline.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/scorefixture.h"
#include "model/stafflines.h"
#include "style/stafftype.h"

namespace tst_stafflines {

using namespace Cv;

// Both measures start empty. Only m1 gets a box here, so a test that uses m2 has to give it one
// before laying out its lines.
class StaffLinesLayout : public CvTest::ScoreFixture
{
protected:
    void SetUp() override
    {
        // The base class goes first, because the part and the measures below are added to its
        // score.
        CvTest::ScoreFixture::SetUp();
        addPart(1);
        m1 = appendMeasure();
        m2 = appendMeasure();
        // The width of 100 is the length the full staff lines are checked against, in score units
        // and not in spaces.
        m1->setbbox(QRectF(0.0, 0.0, 100.0, 10.0));
    }

    // The staff type has to be in place at tick 0 before layout(), which takes the number of
    // lines, their distance and the offset from it. The lines belong to the measure, so callers
    // must not delete the result.
    StaffLines* laidOut(const StaffType& type)
    {
        score->staff(0)->setStaffType(Fraction(0, 1), type);
        StaffLines* sl = m1->staffLines(0);
        sl->layout();
        return sl;
    }

    double sp() const { return score->spatium(); }

    Measure* m1 = nullptr;
    Measure* m2 = nullptr;
};

TEST_F(StaffLinesLayout, BoxAndLinesByStaffType)
{
    struct Case {
        const char* name;
        StaffGroup group;
        int lines;
        double dist;      // line distance, spaces
        double yoffset;   // spaces
        double boxTop;    // spaces, without the half line width
        double boxHeight; // spaces, without the line width
    };
    const Case cases[] = {
        { "five lines", StaffGroup::STANDARD, 5, 1.0, 0.0, 0.0, 4.0 },
        { "one-line percussion", StaffGroup::PERCUSSION, 1, 1.0, 2.0, -1.0, 2.0 },
        { "no lines", StaffGroup::STANDARD, 0, 1.0, 0.0, -2.0, 3.0 },
        { "no lines, wide", StaffGroup::STANDARD, 0, 1.5, 0.0, -3.0, 4.5 },
        { "tablature", StaffGroup::TAB, 6, 1.5, 0.0, 0.0, 7.5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StaffType t(c.group, "x", "x", c.lines, Spatium(c.dist));
        t.setYoffset(Spatium(c.yoffset));
        const StaffLines* sl = laidOut(t);
        const double lw = 0.11 * sp();
        EXPECT_DOUBLE_EQ(sl->lineWidth(), lw);
        EXPECT_DOUBLE_EQ(sl->y(), c.yoffset * sp());
        // An assertion that stops the test, since the loop below indexes the lines up to c.lines.
        ASSERT_EQ(int(sl->lines().size()), c.lines);
        for (int i = 0; i < c.lines; ++i) {
            // The offset of the staff type is part of the line coordinates as well as of y(). The
            // percussion line therefore lies at 2 spaces, the last tablature line at 5 * 1.5 =
            // 7.5.
            EXPECT_DOUBLE_EQ(sl->lines()[size_t(i)].y1(), (c.yoffset + i * c.dist) * sp());
            EXPECT_DOUBLE_EQ(sl->lines()[size_t(i)].length(), 100.0);
        }
        // Half a line width sticks out above the first line and half below the last one, so the
        // top moves up by lw / 2 and the height grows by a whole lw.
        EXPECT_NEAR(sl->bbox().top(), (c.yoffset + c.boxTop) * sp() - lw / 2, 1e-9);
        EXPECT_NEAR(sl->bbox().height(), c.boxHeight * sp() + lw, 1e-9);
        EXPECT_DOUBLE_EQ(sl->bbox().width(), 100.0);
    }
}

TEST_F(StaffLinesLayout, HiddenStaffTypeHidesTheLinesAndCopiesKeepThem)
{
    StaffType t(StaffGroup::STANDARD, "x", "x", 5);
    t.setInvisible(true);
    const StaffLines* sl = laidOut(t);
    EXPECT_FALSE(sl->visible());
    EXPECT_TRUE(sl->flag(ElementFlag::NOT_SELECTABLE));
    // clone() hands over a new object, which the smart pointer deletes at the end of the test.
    std::unique_ptr<StaffLines> copy(sl->clone());
    EXPECT_EQ(copy->lines(), sl->lines());
    EXPECT_DOUBLE_EQ(copy->lineWidth(), sl->lineWidth());
}

// Only the piece under the courtesy clef at the end of an empty measure of
// a cut-away staff is drawn.
TEST_F(StaffLinesLayout, CutAwayStaffShowsTheLastFourSpaces)
{
    score->staff(0)->setCutaway(true);
    Segment* cs = m1->getSegment(SegmentType::Clef, m1->endTick());
    Clef* clef = new Clef(score.get());
    clef->setTrack(0);
    cs->add(clef);
    m1->getSegment(SegmentType::EndBarLine, m1->endTick());
    // Checks the setup: were the clef not recognized as a courtesy clef, the test below would look
    // at ordinary full lines.
    ASSERT_TRUE(m1->isCutawayClef(0));
    m1->layoutStaffLines();
    const StaffLines* sl = m1->staffLines(0);
    ASSERT_EQ(sl->lines().size(), 5U);
    for (const QLineF& l : sl->lines()) {
        EXPECT_DOUBLE_EQ(l.x1(), 100.0 - 4.0 * sp());
        EXPECT_DOUBLE_EQ(l.x2(), 100.0);
    }
    // The box keeps the full measure width although the lines inside it are only four spaces long.
    EXPECT_DOUBLE_EQ(sl->bbox().width(), 100.0);

    // the measure after it has no clef: full lines
    m2->setbbox(QRectF(0.0, 0.0, 80.0, 10.0));
    m2->layoutStaffLines();
    EXPECT_DOUBLE_EQ(m2->staffLines(0)->lines().front().length(), 80.0);
}

class LedgerLineLayout : public CvTest::OneMeasureFixture
{
protected:
    // Ties the line to its chord in both directions: the chord is its parent and gives the track,
    // and the chord gets the line through setLedgerLine(). len is in score units, not in spaces.
    LedgerLine* addLine(Chord* c, double len)
    {
        LedgerLine* l = new LedgerLine(score.get());
        l->setParent(c);
        l->setTrack(c->track());
        l->setLen(len);
        c->setLedgerLine(l);
        return l;
    }
};

// The box covers half the line, on the side towards the origin.
TEST_F(LedgerLineLayout, BoxIsHalfTheLineAndSpatiumChangesScaleIt)
{
    Chord* c = addChord(Fraction(0, 1));
    LedgerLine* l = addLine(c, 20.0);
    l->layout();
    const double w = 0.16 * score->spatium();
    EXPECT_DOUBLE_EQ(l->lineWidth(), w);
    // A horizontal line reaches from -w / 2 to 0 in y and covers its whole length in x. The
    // vertical case below swaps the two axes.
    EXPECT_EQ(l->bbox(), QRectF(0.0, -w / 2, 20.0, w / 2));
    EXPECT_TRUE(l->flag(ElementFlag::NOT_SELECTABLE));

    l->setVertical(true);
    l->layout();
    EXPECT_EQ(l->bbox(), QRectF(-w / 2, 0.0, w / 2, 20.0));

    // The length scales with the ratio of new to old spatium, here 2, so 20 becomes 40 without
    // another layout.
    l->spatiumChanged(score->spatium(), score->spatium() * 2.0);
    EXPECT_DOUBLE_EQ(l->len(), 40.0);
}

TEST_F(LedgerLineLayout, SecondHalfOfASplitValueDrawsNoLedgerLine)
{
    Chord* c = addChord(Fraction(0, 1));
    LedgerLine* l = addLine(c, 20.0);
    l->layout();
    // Shows that the line leaves ink in the first place; without this the zero below would prove
    // nothing.
    EXPECT_GT(CvTest::inkedPixels(*l), 0);
    c->setCrossMeasure(CrossMeasure::SECOND);
    EXPECT_EQ(CvTest::inkedPixels(*l), 0);
}

TEST_F(LedgerLineLayout, FileFormInSpaces)
{
    Chord* c = addChord(Fraction(0, 1));
    LedgerLine* l = addLine(c, 2.5 * score->spatium());
    l->layout();
    QString doc = CvTest::writeElement(*l);
    EXPECT_TRUE(doc.contains("<lineWidth>0.16</lineWidth>")) << doc.toStdString();
    EXPECT_TRUE(doc.contains("<lineLen>2.5</lineLen>")) << doc.toStdString();
    // The vertical flag is written only when it is set, so a horizontal line leaves no trace of
    // it.
    EXPECT_FALSE(doc.contains("vertical"));

    l->setVertical(true);
    doc = CvTest::writeElement(*l);
    LedgerLine back(score.get());
    back.setParent(c);
    CvTest::readElement(back, doc);
    EXPECT_TRUE(back.vertical());
    // The file holds 2.5 spaces, and reading has to turn that back into the same length in score
    // units.
    EXPECT_DOUBLE_EQ(back.len(), l->len());
    EXPECT_DOUBLE_EQ(back.lineWidth(), l->lineWidth());
}

}  // namespace tst_stafflines
