// The staff spacer: stretching it by its handle (one undo step), its symbol
// in and out of a measure, drawing on screen only, and its element form.

#include <gtest/gtest.h>

#include "edit/elementeditdata.h"
#include "libcanzo/inkcount.h"
#include "model/measure.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/scorefixture.h"
#include "marks/spacer.h"

namespace tst_spacer {

using namespace Cv;

// Every spacer in these tests sits on staff 0 of a one-part score, in m1 unless a measure is
// passed. One EditData serves every drag, so it has to be cleared before the next drag starts.
class SpacerTest : public CvTest::ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        addPart(1);
        m1 = appendMeasure();
    }

    // A spacer of kind t and gap (in spaces) on staff 0 of m (m1 by default).
    Spacer* addSpacer(Spacer::Type t, double gap, Measure* m = nullptr)
    {
        Spacer* s = new Spacer(score.get());
        s->setSpacerType(t);
        s->setTrack(0);
        // The gap goes in as score units, so a value in spaces is multiplied by the spatium first.
        // Track and gap are set before the measure receives the spacer.
        s->setGap(gap * spatium());
        (m ? m : m1)->add(s);
        return s;
    }

    // One drag of the handle in steps of dy (in spaces).
    void drag(Spacer* s, std::initializer_list<double> steps)
    {
        // The order matters: startEdit opens the edit, startEditDrag begins one drag, any number
        // of editDrag steps follow, and endEditDrag closes it. The data is cleared last because ed
        // outlives the call.
        s->startEdit(ed);
        s->startEditDrag(ed);
        for (double dy : steps) {
            // Each step carries only its own movement, so the steps add up: 0.5, 0.5 and 1.0 widen
            // a DOWN gap by 2 spaces.
            ed.evtDelta = QPointF(0.0, dy * spatium());
            s->editDrag(ed);
        }
        s->endEditDrag(ed);
        ed.clearData();
    }

    Measure* m1 = nullptr;
    EditData ed;
};

TEST_F(SpacerTest, DraggingTheHandleLeavesAtLeastTwoSpaces)
{
    // DOWN and FIXED add dy to the gap and UP subtracts it, with a floor of 2 spaces. An UP gap of
    // 2.5 dragged by 3.0 would come to -0.5 and therefore stops at 2.0.
    const struct {
        Spacer::Type type;
        double gap;
        double dy;      // downwards positive
        double result;
    } cases[] = {
        { Spacer::Type::DOWN, 3.0, -1.0, 2.0 },
        { Spacer::Type::DOWN, 3.0, -2.0, 2.0 },
        { Spacer::Type::UP, 4.0, 0.5, 3.5 },
        { Spacer::Type::UP, 4.0, -1.0, 5.0 },
        { Spacer::Type::FIXED, 3.0, 1.5, 4.5 },
        { Spacer::Type::UP, 2.5, 3.0, 2.0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        SCOPED_TRACE(c.dy);
        // A fresh measure for each case keeps the spacers from meeting in one measure.
        Spacer* s = addSpacer(c.type, c.gap, appendMeasure());
        s->startEdit(ed);
        ed.evtDelta = QPointF(0.0, c.dy * spatium());
        s->editDrag(ed);
        ed.clearData();
        EXPECT_NEAR(s->gap() / spatium(), c.result, 1e-12);
        // The drawn path has to be rebuilt with the gap, not just the stored number.
        EXPECT_NEAR(s->path().boundingRect().height() / spatium(), c.result, 1e-12);
    }
}

TEST_F(SpacerTest, TheHandleSitsAtTheEndOfTheGap)
{
    const double sp = spatium();
    Spacer* up = addSpacer(Spacer::Type::UP, 3.0);
    Spacer* down = addSpacer(Spacer::Type::DOWN, 3.0);
    up->setPos(5, 6);
    down->setPos(5, 6);
    // The UP handle stays at the spacer's own y, while the DOWN handle lies a full gap lower, here
    // 3 spaces. Both are half a space to the right.
    EXPECT_EQ(up->gripsPositions(), QVector<QPointF> { up->pagePos() + QPointF(0.5 * sp, 0.0) });
    EXPECT_EQ(down->gripsPositions(), QVector<QPointF> { down->pagePos() + QPointF(0.5 * sp, 3.0 * sp) });
    EXPECT_EQ(up->gripsCount(), 1);
    EXPECT_EQ(up->normalModeEditBehavior(), 1);
    EXPECT_EQ(up->defaultGrip(), 0);
    EXPECT_EQ(up->initialEditModeGrip(), 0);
}

TEST_F(SpacerTest, AWholeDragIsOneUndoStep)
{
    Spacer* s = addSpacer(Spacer::Type::DOWN, 3.0);
    // The count is taken before the command opens, so the three drag steps must together add
    // exactly one.
    const int steps = score->undoStack()->count();
    score->startCmd();
    drag(s, { 0.5, 0.5, 1.0 });
    score->endCmd();
    EXPECT_NEAR(s->gap() / spatium(), 5.0, 1e-12);
    EXPECT_EQ(score->undoStack()->count(), steps + 1);

    score->undoStack()->undo();
    EXPECT_NEAR(s->gap() / spatium(), 3.0, 1e-12);
    // Undo has to restore the outline along with the value, or the symbol would keep its dragged
    // height.
    EXPECT_NEAR(s->path().boundingRect().height() / spatium(), 3.0, 1e-12);
    score->undoStack()->redo();
    EXPECT_NEAR(s->gap() / spatium(), 5.0, 1e-12);
}

TEST_F(SpacerTest, OutsideAMeasureTheSymbolIsAtMostFourSpacesTall)
{
    const double sp = spatium();
    Spacer loose(score.get());
    loose.setSpacerType(Spacer::Type::DOWN);
    loose.setGap(10 * sp);
    EXPECT_NEAR(loose.path().boundingRect().height(), 4 * sp, 1e-9);
    // The box adds a margin of 0.4 spaces on each side of the path, so 4 spaces become 4.8.
    EXPECT_NEAR(loose.bbox().height(), 4.8 * sp, 1e-9);

    Spacer* inMeasure = addSpacer(Spacer::Type::DOWN, 10.0);
    EXPECT_NEAR(inMeasure->path().boundingRect().height(), 10 * sp, 1e-9);
    EXPECT_EQ(inMeasure->bbox(), QRectF(-0.4 * sp, -0.4 * sp, 1.8 * sp, 10.8 * sp));
}

TEST_F(SpacerTest, DrawnOnScreenOnly)
{
    Spacer* s = addSpacer(Spacer::Type::FIXED, 3.0);
    // Ink under the default settings comes first, as a control: without it the zero counts below
    // would prove nothing.
    EXPECT_GT(CvTest::inkedPixels(*s), 0);
    score->setPrinting(true);
    EXPECT_EQ(CvTest::inkedPixels(*s), 0);
    // Printing is switched off again so that the last zero can only come from hiding unprintable
    // elements.
    score->setPrinting(false);
    score->setShowUnprintable(false);
    EXPECT_EQ(CvTest::inkedPixels(*s), 0);
}

TEST_F(SpacerTest, ElementFormAlwaysHoldsKindAndSpace)
{
    Spacer s(score.get());
    s.setSpacerType(Spacer::Type::DOWN);
    // A zero gap must still be written, as must the kind.
    s.setGap(0.0);
    EXPECT_EQ(CvTest::writeElement(s).toStdString(),
              "<Spacer>\n  <subtype>1</subtype>\n  <space>0</space>\n  </Spacer>\n");

    Spacer back(score.get());
    CvTest::readElement(back, "<Spacer><subtype>2</subtype><space>2.5</space><visible>0</visible><x/></Spacer>");
    EXPECT_EQ(back.spacerType(), Spacer::Type::FIXED);
    EXPECT_DOUBLE_EQ(back.gap(), 2.5 * spatium());
    EXPECT_FALSE(back.visible());
    // This spacer has no measure, but 2.5 spaces is below the limit of 4, so the path shows the
    // whole gap.
    EXPECT_NEAR(back.path().boundingRect().height(), 2.5 * spatium(), 1e-9);
    EXPECT_EQ(CvTest::writeElement(back).toStdString(),
              "<Spacer>\n  <subtype>2</subtype>\n  <visible>0</visible>\n  <space>2.5</space>\n  </Spacer>\n");
}

}  // namespace tst_spacer
