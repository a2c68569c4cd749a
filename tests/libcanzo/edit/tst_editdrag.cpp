/*
 * Tests the two ways of moving an element with the pointer and the edit-mode calls around them. In
 * a drag, startDrag stores the starting property values in the shared EditData, drag sets the
 * offset from the stored start, and endDrag compares the two and records what changed. In edit
 * mode, startEdit makes an empty record once, and startEditDrag, editDrag and endEditDrag then run
 * for each gesture. Undo recording happens between begin and end, so those calls bracket a gesture
 * whose undo steps are counted. The raster values are static members of Canzo, so the fixture puts
 * them back after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <QImage>
#include <QPainter>

#include "edit/editdata.h"
#include "edit/elementeditdata.h"
#include "edit/elementgroup.h"
#include "model/page.h"
#include "libcanzo/testelement.h"

namespace tst_editdrag {

using namespace Cv;
using namespace CvTest;

// Dragging and edit mode of the element base: records made at the start of a
// gesture become undo commands at its end.
class EditDragTest : public ElementTestBase
{
protected:
    void SetUp() override
    {
        // The base fixture has to run first because it supplies the score whose style is set next.
        // The fixed spatium of 25 gives the snapping cases their step sizes.
        ElementTestBase::SetUp();
        score->style().set(Sid::spatium, 25.0);
        savedH = Canzo::_hRaster;
        savedV = Canzo::_vRaster;
    }
    void TearDown() override
    {
        // The raster values outlive the fixture, so one test's raster would otherwise snap the
        // drags of later tests.
        Canzo::_hRaster = savedH;
        Canzo::_vRaster = savedV;
        // The records refer to elements held in owned. TearDown runs before the members are
        // destroyed, so the records go while those elements still exist.
        ed.clearData();
    }

    // A movable element that is not text.
    TestElement* movable()
    {
        // The bounding box of 10 by 10 at the origin enters the expected repaint area. The element
        // goes into owned, so callers must not delete it.
        TestElement* e = new TestElement(score.get(), ElementType::FERMATA);
        e->setFlag(ElementFlag::MOVABLE, true);
        e->setbbox(QRectF(0.0, 0.0, 10.0, 10.0));
        owned.emplace_back(e);
        return e;
    }

    // One drag gesture to the pointer moves (since the press) in steps.
    void dragGesture(Element* e, const std::vector<QPointF>& steps)
    {
        // Each entry in steps is the total distance from the press, not an increment. Steps of (5,
        // 5) and then (10, 2) end at the start plus (10, 2), not plus (15, 7).
        e->startDrag(ed);
        for (const QPointF& d : steps) {
            ed.delta = d;
            e->drag(ed);
        }
        e->endDrag(ed);
    }

    // One EditData serves all elements of a test. It keeps its records per element, and its delta,
    // modifiers and key stay set until they are overwritten.
    EditData ed;
    std::vector<std::unique_ptr<Element>> owned;
    int savedH = 0;
    int savedV = 0;
};

TEST_F(EditDragTest, startDragRecordsOffsetAndAutoplace)
{
    TestElement* e = movable();
    e->setOffset(QPointF(3.0, 4.0));
    e->startDrag(ed);
    const ElementEditData* eed = ed.getData(e);
    ASSERT_NE(eed, nullptr);
    EXPECT_EQ(eed->e, e);
    // Both values are stored even though a plain drag changes the offset alone, because a drag can
    // also switch autoplacement off and endDrag needs the old value to compare with.
    ASSERT_EQ(eed->propertyData.size(), 2);
    EXPECT_EQ(eed->propertyData[0].id, Pid::OFFSET);
    EXPECT_EQ(eed->propertyData[0].data, QVariant(QPointF(3.0, 4.0)));
    EXPECT_EQ(eed->propertyData[1].id, Pid::AUTOPLACE);
    EXPECT_EQ(eed->initOffset, QPointF(3.0, 4.0));
    EXPECT_EQ(ed.getData(nullptr), nullptr);
}

TEST_F(EditDragTest, dragMovesFromTheInitialOffsetAndRepaintsBothPlaces)
{
    TestElement* e = movable();
    e->setOffset(QPointF(3.0, 4.0));
    e->startDrag(ed);
    ed.delta = QPointF(10.0, 20.0);
    const QRectF r = e->drag(ed);
    EXPECT_EQ(e->offset(), QPointF(13.0, 24.0));
    EXPECT_EQ(e->offsetChanged(), 1);   // absolute
    // The area covers the box before and after the move: (3, 4) to (13, 14) joined with (13, 24)
    // to (23, 34) gives a corner at (3, 4) and a size of 20 by 30. Without the old place, the
    // element's former image would stay on screen.
    EXPECT_EQ(r, QRectF(3.0, 4.0, 20.0, 30.0));
    ed.delta = QPointF(1.0, 1.0);   // the delta is since the press, not since the last step
    e->drag(ed);
    EXPECT_EQ(e->offset(), QPointF(4.0, 5.0));
}

TEST_F(EditDragTest, rasterSnapping)
{
    // The step is the spatium divided by the raster, so 25 / 2 = 12.5. A move of 7 is 0.56 steps
    // and rounds to one, 5 is 0.4 steps and rounds to none, and 18.75 is 1.5 steps and rounds to
    // the even two, which is 25.
    const struct { bool h; bool v; int hr; int vr; QPointF delta; QPointF result; } cases[] = {
        { false, true, 0, 2, { 0.0, 7.0 }, { 0.0, 12.5 } },
        { false, true, 0, 2, { 0.0, 5.0 }, { 0.0, 0.0 } },
        { false, true, 0, 2, { 3.0, 6.25 }, { 3.0, 0.0 } },     // a half goes to the even step
        { false, true, 0, 2, { 0.0, 18.75 }, { 0.0, 25.0 } },
        { false, true, 0, 2, { 0.0, -7.0 }, { 0.0, -12.5 } },
        { true, false, 4, 2, { 10.0, 7.0 }, { 12.5, 7.0 } },    // steps of 6.25
        { true, true, 4, 2, { 3.0, 7.0 }, { 0.0, 12.5 } },
        { true, true, 0, 0, { 3.3, 7.7 }, { 3.3, 7.7 } },       // no raster set: no snapping
    };
    for (const auto& c : cases) {
        // Snapping on an axis takes both the flag in EditData and a nonzero raster value. The last
        // case sets both flags with rasters of 0, which would be a division by zero if the step
        // were computed regardless; the isfinite check covers that.
        Canzo::_hRaster = c.hr;
        Canzo::_vRaster = c.vr;
        ed.hRaster = c.h;
        ed.vRaster = c.v;
        TestElement* e = movable();
        e->startDrag(ed);
        ed.delta = c.delta;
        e->drag(ed);
        EXPECT_DOUBLE_EQ(e->offset().x(), c.result.x()) << c.delta.x() << " " << c.delta.y();
        EXPECT_DOUBLE_EQ(e->offset().y(), c.result.y()) << c.delta.x() << " " << c.delta.y();
        EXPECT_TRUE(std::isfinite(e->offset().x()));
    }
}

TEST_F(EditDragTest, oneDragIsOneUndoStep)
{
    TestElement* e = movable();
    // A generated element that the user moves has to stop being generated, which is checked once
    // the step is closed.
    e->setGenerated(true);
    begin();
    dragGesture(e, { { 5.0, 5.0 }, { 10.0, 2.0 }, { 20.0, 10.0 } });
    // The count is read while the undo step is still open. Three pointer moves add up to one
    // record because only endDrag records, comparing the final offset with the stored one.
    EXPECT_EQ(recorded(), 1);   // the offset; autoplacement did not change
    end();
    EXPECT_FALSE(e->generated());
    EXPECT_EQ(e->offset(), QPointF(20.0, 10.0));
    ASSERT_EQ(score->undoStack()->count(), 1);

    score->undoStack()->undo();
    EXPECT_EQ(e->offset(), QPointF());
    score->undoStack()->redo();
    EXPECT_EQ(e->offset(), QPointF(20.0, 10.0));
}

TEST_F(EditDragTest, dragBackToTheStartRecordsNothing)
{
    TestElement* e = movable();
    begin();
    // The comparison is between start and end, so the detour through (5, 5) leaves no trace.
    dragGesture(e, { { 5.0, 5.0 }, { 0.0, 0.0 } });
    EXPECT_EQ(recorded(), 0);
    end();
}

TEST_F(EditDragTest, altSwitchesAutoplaceOffForTheDragOnly)
{
    TestElement* e = movable();
    ed.modifiers = Qt::AltModifier;
    begin();
    dragGesture(e, { { 5.0, 0.0 } });
    EXPECT_FALSE(e->autoplace());
    // The offset and the autoplace flag are recorded in the same step, so a single undo restores
    // both.
    EXPECT_EQ(recorded(), 2);
    end();
    score->undoStack()->undo();
    EXPECT_TRUE(e->autoplace());
    EXPECT_EQ(e->offset(), QPointF());
}

TEST_F(EditDragTest, styledOffsetBecomesUnstyledByADrag)
{
    TestElement* e = new TestElement(score.get(), ElementType::FERMATA, true);
    owned.emplace_back(e);
    e->setFlag(ElementFlag::MOVABLE, true);
    ASSERT_EQ(e->propertyFlags(Pid::OFFSET), PropertyFlags::STYLED);
    const QPointF start = e->offset();
    begin();
    // The undo record has to carry the property flags along with the value. Otherwise undo would
    // bring back the old offset but leave it unstyled, and it would no longer follow the style.
    dragGesture(e, { { 5.0, 0.0 } });
    end();
    EXPECT_EQ(e->propertyFlags(Pid::OFFSET), PropertyFlags::UNSTYLED);
    score->undoStack()->undo();
    EXPECT_EQ(e->propertyFlags(Pid::OFFSET), PropertyFlags::STYLED);
    EXPECT_EQ(e->offset(), start);
}

TEST_F(EditDragTest, immovableElementsAndMissingRecords)
{
    TestElement* e = movable();
    e->setFlag(ElementFlag::MOVABLE, false);
    e->startDrag(ed);
    EXPECT_EQ(ed.getData(e), nullptr);
    ed.delta = QPointF(5.0, 5.0);
    // A null rectangle means there is nothing to repaint. The delta of (5, 5) stays in ed, so the
    // second element below would move too if drag did not depend on a record from startDrag.
    EXPECT_TRUE(e->drag(ed).isNull());
    EXPECT_EQ(e->offset(), QPointF());

    // a movable element without a record: nothing moves, nothing is recorded
    TestElement* f = movable();
    begin();
    EXPECT_TRUE(f->drag(ed).isNull());
    f->endDrag(ed);
    f->endEditDrag(ed);
    EXPECT_EQ(recorded(), 0);
    end();
    EXPECT_EQ(f->offset(), QPointF());
}

TEST_F(EditDragTest, textStaysOnItsPage)
{
    Page page(score.get());
    page.setbbox(QRectF(0.0, 0.0, 1000.0, 1400.0));
    // The limits leave room for the text's own size: 1000 - 100 = 900 across and 1400 - 20 = 1380
    // down. Each axis is limited on its own, so the third case keeps its x of 10 while y is cut
    // back.
    const struct { QPointF delta; QPointF result; } cases[] = {
        { { 950.0, 0.0 }, { 900.0, 0.0 } },     // right edge on the page's right edge
        { { -30.0, 0.0 }, { 0.0, 0.0 } },
        { { 10.0, 1395.0 }, { 10.0, 1380.0 } },
        { { 10.0, -5.0 }, { 10.0, 0.0 } },
        { { 10.0, 10.0 }, { 10.0, 10.0 } },
    };
    for (const auto& c : cases) {
        TestElement* t = new TestElement(score.get(), ElementType::STAFF_TEXT);
        owned.emplace_back(t);
        t->setFlag(ElementFlag::MOVABLE, true);
        t->setParent(&page);
        t->setbbox(QRectF(0.0, 0.0, 100.0, 20.0));
        t->startDrag(ed);
        ed.delta = c.delta;
        t->drag(ed);
        EXPECT_EQ(t->offset(), c.result) << c.delta.x() << " " << c.delta.y();
    }
}

TEST_F(EditDragTest, dragGroupOfOneElement)
{
    TestElement* e = movable();
    // The filter accepts every element, so it cannot be what limits the group. The group then
    // passes the same three calls on to its element, with the same single undo record as a direct
    // drag.
    std::unique_ptr<ElementGroup> g = e->getDragGroup([](const Element*) { return true; });
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->enabled());
    begin();
    g->startDrag(ed);
    ed.delta = QPointF(7.0, 0.0);
    g->drag(ed);
    g->endDrag(ed);
    EXPECT_EQ(recorded(), 1);
    end();
    EXPECT_EQ(e->offset(), QPointF(7.0, 0.0));
}

TEST_F(EditDragTest, editModeGestureIsOneUndoStepEach)
{
    TestElement* e = movable();
    e->setGenerated(true);
    e->startEdit(ed);
    ASSERT_NE(ed.getData(e), nullptr);
    // startEdit creates the record but stores no values yet; they are stored when a gesture
    // starts.
    EXPECT_TRUE(ed.getData(e)->propertyData.isEmpty());

    for (int gesture = 1; gesture <= 2; ++gesture) {
        begin();
        e->startEditDrag(ed);
        for (int i = 0; i < 3; ++i) {
            // Moves add up here, unlike in a drag: three events of (1, 2) make (3, 6) per gesture,
            // so the second gesture ends at (6, 12).
            ed.evtDelta = QPointF(1.0, 2.0);   // the move since the previous event
            e->editDrag(ed);
        }
        e->endEditDrag(ed);
        // endEditDrag empties the stored values but keeps the record. The next gesture then
        // compares with its own start, and each undo takes back one gesture only.
        EXPECT_TRUE(ed.getData(e)->propertyData.isEmpty());
        end();
        EXPECT_EQ(e->offset(), QPointF(3.0 * gesture, 6.0 * gesture));
    }
    EXPECT_FALSE(e->generated());
    // drag returns its repaint area, whereas for edit mode the area is looked up in the score's
    // refresh rectangle.
    EXPECT_FALSE(score->refresh().isNull());
    ASSERT_EQ(score->undoStack()->count(), 2);

    score->undoStack()->undo();
    EXPECT_EQ(e->offset(), QPointF(3.0, 6.0));
    score->undoStack()->undo();
    EXPECT_EQ(e->offset(), QPointF());
    EXPECT_TRUE(e->generated());
}

TEST_F(EditDragTest, homeKeyResetsTheOffset)
{
    TestElement* e = movable();
    e->setOffset(QPointF(5.0, 5.0));
    ed.key = Qt::Key_Left;
    EXPECT_FALSE(e->edit(ed));
    EXPECT_EQ(e->offset(), QPointF(5.0, 5.0));
    ed.key = Qt::Key_Home;
    // The return value tells whether the key was handled. An unhandled key such as Left gives
    // false and leaves the offset alone.
    EXPECT_TRUE(e->edit(ed));
    EXPECT_EQ(e->offset(), QPointF());
}

TEST_F(EditDragTest, gripsWrapAround)
{
    ed.grips = 3;
    TestElement* e = movable();
    // The result is false when the step wrapped around. With three grips, going on from 2 gives 0
    // and false, and going back from 0 gives 2 and false; the current grip changes either way.
    const struct { bool next; int from; int to; bool result; } cases[] = {
        { true, 0, 1, true },
        { true, 1, 2, true },
        { true, 2, 0, false },
        { false, 2, 1, true },
        { false, 0, 2, false },
    };
    for (const auto& c : cases) {
        ed.curGrip = c.from;
        EXPECT_EQ(c.next ? e->nextGrip(ed) : e->prevGrip(ed), c.result) << c.from;
        EXPECT_EQ(ed.curGrip, c.to) << c.from;
    }
    // the base element has no grips
    EXPECT_EQ(e->gripsCount(), 0);
    EXPECT_EQ(e->initialEditModeGrip(), NO_GRIP);
    EXPECT_EQ(e->defaultGrip(), NO_GRIP);
    EXPECT_TRUE(e->gripsPositions().isEmpty());
    EXPECT_TRUE(e->dragAnchorLines().isEmpty());
    EXPECT_TRUE(e->isEditable());
    e->setGenerated(true);
    EXPECT_FALSE(e->isEditable());
}

TEST_F(EditDragTest, currentGripIsDrawnFilled)
{
    TestElement* e = movable();
    ed.grips = 2;
    ed.grip = { QRectF(10.0, 10.0, 20.0, 20.0), QRectF(50.0, 10.0, 20.0, 20.0) };
    ed.curGrip = 1;
    QImage img(100, 50, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    e->drawEditMode(&p, ed);
    p.end();
    // The points (20, 20) and (60, 20) are the centres of the two grips, so only a filled grip
    // colours them. The point (10, 20) lies on the left edge of grip 0, which shows that the other
    // grip is still outlined.
    EXPECT_EQ(img.pixelColor(20, 20), QColor(Qt::white));              // inside grip 0
    EXPECT_NE(img.pixelColor(60, 20), QColor(Qt::white));              // inside grip 1
    EXPECT_NE(img.pixelColor(10, 20), QColor(Qt::white));              // grip 0's outline
}

TEST_F(EditDragTest, clearDataFreesTheRecords)
{
    TestElement* e = movable();
    TestElement* f = movable();
    e->startEdit(ed);
    f->startEdit(ed);
    EXPECT_NE(ed.getData(f), nullptr);
    ed.clearData();
    EXPECT_EQ(ed.getData(e), nullptr);
    EXPECT_EQ(ed.getData(f), nullptr);

    ed.modifiers = Qt::ControlModifier | Qt::ShiftModifier;
    EXPECT_TRUE(ed.control());
    // Shift by itself must not count as Control, even with the argument set to true.
    ed.modifiers = Qt::ShiftModifier;
    EXPECT_FALSE(ed.control(true));
}

TEST_F(EditDragTest, anchorLineFromAPlainParent)
{
    TestElement parent(score.get());
    parent.setPos(30.0, 40.0);
    TestElement* e = movable();
    e->setParent(&parent);
    e->setPos(5.0, 6.0);
    const QVector<QLineF> lines = e->genericDragAnchorLines();
    ASSERT_EQ(lines.size(), 1);
    // The line runs from the parent's position to the element's, which is relative to its parent:
    // (30, 40) + (5, 6) = (35, 46).
    EXPECT_EQ(lines[0], QLineF(QPointF(30.0, 40.0), QPointF(35.0, 46.0)));
}

}  // namespace tst_editdrag
