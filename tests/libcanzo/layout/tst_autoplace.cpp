/*
 * Checks how elements are moved clear of a staff's skyline and how a position set by the user
 * survives the next layout. The fixture builds one measure in a hand-made system with two staves,
 * and the tests hang box-shaped elements on it, call the placement methods directly and compare
 * plain numbers. An element's position is its layout position plus its offset, so several tests
 * check both. A user's move is first noted with setOffsetChanged or by a drag; a later autoplace
 * or rebase call then turns it into offset, placement and minimum distance. Tests that check undo
 * make their changes between begin() and end().
 */
#include <gtest/gtest.h>

#include "edit/editdata.h"
#include "libcanzo/scorefixture.h"
#include "model/system.h"

namespace tst_autoplace {

using namespace Cv;
using namespace CvTest;

// A one-staff measure laid out in a system whose staff skyline holds the
// staff lines (y 0 to 100 at spatium 25) from x 0 to 500. Elements hang on
// the measure's first chord-rest segment.
class AutoplaceTest : public ScoreFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below already use the score.
        ScoreFixture::SetUp();
        score->style().set(Sid::spatium, 25.0);
        addPart(2);
        measure = appendMeasure();
        segment = measure->getSegment(SegmentType::ChordRest, Fraction(0, 1));
        system.reset(new System(score.get()));
        // The second staff is there for the test that hides the first one. Both staves get the
        // same skyline further down, so expected values are alike on either.
        system->addStaves(2);
        measure->setParent(system.get());
        for (int i = 0; i < 2; ++i) {
            system->staff(i)->skyline().add(QRectF(0.0, 0.0, 500.0, 100.0));
        }
    }
    void TearDown() override
    {
        // The system is a member of this class and is destroyed before the base fixture's members,
        // so the measure must not keep it as its parent.
        measure->setParent(nullptr);
        ed.clearData();
    }

    // An element of 20 x 10 whose top-left is its origin; styled like a dynamic.
    TestElement* element(bool styled, Element* parent = nullptr)
    {
        TestElement* e = new TestElement(score.get(), ElementType::FERMATA, styled);
        // The vector owns the element. The test sets only the element's parent and never adds it
        // to the segment or measure.
        owned.emplace_back(e);
        e->setTrack(0);
        e->setParent(parent ? parent : segment);
        e->setbbox(QRectF(0.0, 0.0, 20.0, 10.0));
        e->setFlag(ElementFlag::MOVABLE, true);
        e->setMinDistance(Spatium(0.5));   // 12.5
        // With a zero offset, pos() equals the layout position, also for a styled element.
        e->setOffset(QPointF());
        return e;
    }
    const SkylineLine& north(int staff = 0) const { return system->staff(staff)->skyline().north(); }
    const SkylineLine& south(int staff = 0) const { return system->staff(staff)->skyline().south(); }

    Measure* measure = nullptr;
    Segment* segment = nullptr;
    std::unique_ptr<System> system;
    std::vector<std::unique_ptr<Element>> owned;
    EditData ed;
};

TEST_F(AutoplaceTest, segmentElementKeepsItsMinDistanceAndJoinsTheSkyline)
{
    TestElement* below = element(false);
    below->autoplaceSegmentElement(false, true);
    EXPECT_DOUBLE_EQ(below->pos().y(), 112.5);    // 100 reached into, + 12.5
    // The element is 10 high, so its lower edge at 112.5 + 10 becomes the new southern limit.
    EXPECT_DOUBLE_EQ(south().max(), 122.5);

    TestElement* above = element(false);
    // This box lies above its origin, from -10 to 0. Its lower edge is therefore at pos().y(), and
    // -12.5 leaves exactly the minimum distance to the staff's top line at 0.
    above->setbbox(QRectF(0.0, -10.0, 20.0, 10.0));
    above->autoplaceSegmentElement(true, true);
    EXPECT_DOUBLE_EQ(above->pos().y(), -12.5);
    EXPECT_DOUBLE_EQ(north().max(), -22.5);

    // a second one above stacks on the first
    TestElement* above2 = element(false);
    above2->setbbox(QRectF(0.0, -10.0, 20.0, 10.0));
    above2->autoplaceSegmentElement(true, false);
    // The first element's top is at -22.5, and another 12.5 of distance gives -35.
    EXPECT_DOUBLE_EQ(above2->pos().y(), -35.0);
    EXPECT_DOUBLE_EQ(north().max(), -22.5);      // not added

    // far enough away: nothing moves
    TestElement* far = element(false);
    // The staff's skyline now ends at 122.5, so the gap of 77.5 is already larger than 12.5.
    far->setPos(0.0, 200.0);
    far->autoplaceSegmentElement(false, true);
    EXPECT_DOUBLE_EQ(far->pos().y(), 200.0);

    // nothing under it horizontally: nothing moves
    TestElement* aside = element(false);
    // The box starts at x 600 while the skyline ends at 500, so it may stay at a height within the
    // staff.
    aside->setPos(600.0, 50.0);
    aside->autoplaceSegmentElement(false, false);
    EXPECT_DOUBLE_EQ(aside->pos().y(), 50.0);
}

TEST_F(AutoplaceTest, invisibleAndUnplacedElementsStayOutOfTheSkyline)
{
    TestElement* invisible = element(false);
    invisible->setVisible(false);
    invisible->autoplaceSegmentElement(false, true);
    EXPECT_DOUBLE_EQ(invisible->pos().y(), 112.5);   // placed
    EXPECT_DOUBLE_EQ(south().max(), 100.0);         // not added

    TestElement* manual = element(false);
    manual->setAutoplace(false);
    // The second argument asks for the element to be added, but with autoplace off it is neither
    // moved nor added.
    manual->autoplaceSegmentElement(false, true);
    EXPECT_DOUBLE_EQ(manual->pos().y(), 0.0);
    EXPECT_DOUBLE_EQ(south().max(), 100.0);
}

TEST_F(AutoplaceTest, systemElementUsesTheFirstVisibleStaff)
{
    system->staff(0)->setShow(false);
    // Emptying the hidden staff's skyline lets the last check prove that nothing was added there,
    // although the element's track is 0.
    system->staff(0)->skyline().clear();
    TestElement* e = element(false);
    e->setbbox(QRectF(0.0, -10.0, 20.0, 10.0));
    e->setSystemFlag(true);
    e->autoplaceSegmentElement(true, true);
    EXPECT_DOUBLE_EQ(e->pos().y(), -12.5);
    EXPECT_DOUBLE_EQ(north(1).max(), -22.5);
    EXPECT_TRUE(north(0).empty());
}

TEST_F(AutoplaceTest, measureElementUsesItsShape)
{
    TestElement* e = element(false, measure);
    e->setbbox(QRectF(0.0, -10.0, 20.0, 10.0));
    e->autoplaceMeasureElement(true, true);
    EXPECT_DOUBLE_EQ(e->pos().y(), -12.5);
    EXPECT_DOUBLE_EQ(north().max(), -22.5);

    TestElement* b = element(false, measure);
    b->autoplaceMeasureElement(false, false);
    EXPECT_DOUBLE_EQ(b->pos().y(), 112.5);
    EXPECT_DOUBLE_EQ(south().max(), 100.0);
}

TEST_F(AutoplaceTest, pendingChangeIsConsumedWithAutoplaceOff)
{
    TestElement* e = element(false);
    e->setAutoplace(false);
    e->setOffset(QPointF(10.0, 20.0));
    e->setOffsetChanged(true, true, QPointF());   // the user put it at (10, 20)
    // This must follow setOffsetChanged, which notes the position of that moment, (10, 20). The
    // layout position is now (0, 30), so an offset of (10, -10) is needed to get back there.
    e->setPos(0.0, 30.0);                          // layout moved it since
    begin();
    e->autoplaceSegmentElement(false, true);
    EXPECT_GT(recorded(), 0);
    end();
    EXPECT_EQ(e->offsetChanged(), 0);
    EXPECT_EQ(e->offset(), QPointF(10.0, -10.0));   // back where the user put it
    EXPECT_EQ(e->pos(), QPointF(10.0, 20.0));
    score->undoStack()->undo();
    EXPECT_EQ(e->offset(), QPointF(10.0, 20.0));
}

TEST_F(AutoplaceTest, rebaseOffsetFlipsAnElementDraggedAcrossItsStaff)
{
    // d is what the flip adds to the offset to make up for a layout position shifted by the staff
    // height of 100. In the first case the offset becomes 100 - 60 = 40 and the layout position
    // -100, which together give the -60 the user chose.
    const struct { bool above; double changedY; double d; } cases[] = {
        { false, -60.0, 100.0 },    // below, dragged entirely above the staff
        { true, 150.0, -100.0 },    // above, dragged entirely below it
    };
    for (const auto& c : cases) {
        TestElement* e = element(true);
        e->setProperty(Pid::PLACEMENT, int(c.above ? Placement::ABOVE : Placement::BELOW));
        e->setPropertyFlags(Pid::OFFSET, PropertyFlags::UNSTYLED);
        e->setOffset(QPointF());
        // Differs from the style default of 0.5, so that the reset checked below is visible.
        e->setMinDistance(Spatium(3.0));
        e->setOffsetChanged(true, true, QPointF(4.0, c.changedY));
        begin();
        // Zero means nothing is left for the caller to apply, since the absolute change went into
        // the offset.
        EXPECT_DOUBLE_EQ(e->rebaseOffset(false), 0.0);
        end();
        EXPECT_EQ(e->placeAbove(), !c.above) << c.above;
        EXPECT_EQ(e->propertyFlags(Pid::PLACEMENT), PropertyFlags::UNSTYLED);
        EXPECT_EQ(e->offset(), QPointF(4.0, c.d + c.changedY)) << c.above;
        EXPECT_EQ(e->pos(), QPointF(4.0, c.changedY)) << c.above;   // where the user put it
        EXPECT_EQ(e->offsetChanged(), 1);
        EXPECT_DOUBLE_EQ(e->minDistance().val(), 0.5);   // the style default

        score->undoStack()->undo();
        EXPECT_EQ(e->placeAbove(), c.above);
        EXPECT_EQ(e->offset(), QPointF());
    }
}

TEST_F(AutoplaceTest, rebaseOffsetWithoutFlip)
{
    // an unstyled placement never flips; an absolute change becomes the offset
    TestElement* e = element(false);
    e->setMinDistance(Spatium(3.0));
    e->setOffsetChanged(true, true, QPointF(4.0, -60.0));
    EXPECT_DOUBLE_EQ(e->rebaseOffset(true), 0.0);
    EXPECT_FALSE(e->placeAbove());
    EXPECT_EQ(e->offset(), QPointF(0.0, -60.0));   // no-x: the horizontal rest is dropped
    EXPECT_EQ(e->offsetChanged(), 1);
    EXPECT_DOUBLE_EQ(e->minDistance().val(), 0.0);

    // a relative change is handed back
    TestElement* r = element(false);
    r->setMinDistance(Spatium(3.0));
    r->setOffsetChanged(true, false, QPointF(0.0, 7.0));
    // The caller gets the 7 to apply itself and the offset stays untouched, yet the minimum
    // distance is reset all the same.
    EXPECT_DOUBLE_EQ(r->rebaseOffset(true), 7.0);
    EXPECT_EQ(r->offset(), QPointF());
    EXPECT_DOUBLE_EQ(r->minDistance().val(), 0.0);

    // an element on a note does not flip
    TestElement note(score.get(), ElementType::NOTE);
    TestElement* n = element(true, &note);
    n->setPropertyFlags(Pid::OFFSET, PropertyFlags::UNSTYLED);
    n->setOffsetChanged(true, true, QPointF(0.0, -60.0));
    n->rebaseOffset(true);
    EXPECT_FALSE(n->placeAbove());
    EXPECT_EQ(n->offset(), QPointF(0.0, -60.0));
    // The note is a local and dies at the end of this test, while the element lives on in the
    // fixture's vector.
    n->setParent(nullptr);
}

TEST_F(AutoplaceTest, draggingFlipsPlacementInOneUndoStep)
{
    TestElement* e = element(true);
    ASSERT_FALSE(e->placeAbove());
    const QPointF styleOffset = e->propertyDefault(Pid::OFFSET).toPointF();
    e->setOffset(styleOffset);

    begin();
    e->startDrag(ed);
    ed.delta = QPointF(0.0, -200.0);
    e->drag(ed);
    e->endDrag(ed);
    const QPointF dropped = e->pos();
    // placeAbove() is evaluated before the call, so a flip made during the pass does not change
    // the side this pass works with.
    e->autoplaceSegmentElement(e->placeAbove(), true);   // the next layout
    end();

    EXPECT_TRUE(e->placeAbove());
    EXPECT_EQ(e->pos(), dropped);                        // no jump
    EXPECT_EQ(e->offsetChanged(), 0);
    // placed below, it would overlap the staff where the user put it: it stays
    EXPECT_DOUBLE_EQ(e->minDistance().val(), -999.0);
    // Drag, flip, offset and minimum distance share one begin() and end(), so a single undo takes
    // all of them back.
    EXPECT_EQ(score->undoStack()->count(), 1);

    score->undoStack()->undo();
    EXPECT_FALSE(e->placeAbove());
    EXPECT_EQ(e->offset(), styleOffset);
    EXPECT_EQ(e->propertyFlags(Pid::OFFSET), PropertyFlags::STYLED);
}

// md and yd are passed by reference and may be changed. md goes in as a distance and, after a
// rebase, comes back divided by sp: 12.5 - 20 = -7.5 gives -0.3. The result is true in the one
// block where the offset takes the rebase.
TEST_F(AutoplaceTest, rebaseMinDistance)
{
    const double sp = 25.0;
    // a user-set min distance absorbs the move
    {
        TestElement* e = element(true);
        e->setPropertyFlags(Pid::MIN_DISTANCE, PropertyFlags::UNSTYLED);
        e->setOffsetChanged(true, true, QPointF());
        double md = 12.5;
        double yd = -20.0;
        EXPECT_FALSE(e->rebaseMinDistance(md, yd, sp, 0.0, true, false));
        EXPECT_DOUBLE_EQ(e->minDistance().val(), (12.5 - 20.0) / sp);
        EXPECT_DOUBLE_EQ(md, (12.5 - 20.0) / sp);
        EXPECT_DOUBLE_EQ(yd, -20.0 + 20.0);   // diff = changed y - (y + yd) = 20
    }
    // styled and absolute: the min distance follows, the element stays
    {
        TestElement* e = element(true);
        e->setOffsetChanged(true, true, QPointF());
        double md = 12.5;
        double yd = 30.0;
        // For an element below, the move is subtracted: 12.5 - 30 = -17.5, or -0.7 spatium.
        EXPECT_FALSE(e->rebaseMinDistance(md, yd, sp, 0.0, false, false));
        EXPECT_DOUBLE_EQ(e->minDistance().val(), (12.5 - 30.0) / sp);
        EXPECT_EQ(e->propertyFlags(Pid::MIN_DISTANCE), PropertyFlags::UNSTYLED);
        EXPECT_DOUBLE_EQ(yd, 0.0);
    }
    // styled and relative, moved towards the staff: the offset takes the rebase
    {
        TestElement* e = element(true);
        e->setOffset(QPointF());
        e->setOffsetChanged(true, false, QPointF(0.0, 5.0));   // above: down is towards the staff
        double md = 12.5;
        double yd = -10.0;
        // The wanted y is 5 and the proposed one -10, a difference of 15 towards the staff, which
        // is taken off the 12.5.
        EXPECT_TRUE(e->rebaseMinDistance(md, yd, sp, 5.0, true, false));
        EXPECT_EQ(e->offset(), QPointF(0.0, 5.0));
        EXPECT_DOUBLE_EQ(md, (12.5 - 15.0) / sp);
        EXPECT_DOUBLE_EQ(yd, 0.0);
    }
    // styled and relative, moved away: nothing changes
    {
        TestElement* e = element(true);
        e->setOffsetChanged(true, false, QPointF(0.0, -5.0));
        double md = 12.5;
        double yd = 3.0;
        // The wanted y of -5 lies above the proposed 3, so the element moves away from the staff
        // and its styled distance can stay.
        EXPECT_FALSE(e->rebaseMinDistance(md, yd, sp, -5.0, true, false));
        EXPECT_DOUBLE_EQ(md, 12.5);
        EXPECT_DOUBLE_EQ(yd, 3.0);
        EXPECT_EQ(e->propertyFlags(Pid::MIN_DISTANCE), PropertyFlags::STYLED);
    }
    // overlapping the staff: -999 and no move
    {
        TestElement* e = element(true);
        e->setOffsetChanged(true, true, QPointF());
        double md = 12.5;
        double yd = 40.0;
        EXPECT_FALSE(e->rebaseMinDistance(md, yd, sp, 0.0, false, true));
        EXPECT_DOUBLE_EQ(e->minDistance().val(), -999.0);
        EXPECT_DOUBLE_EQ(yd, 0.0);
    }
}

TEST_F(AutoplaceTest, userModified)
{
    TestElement* e = new TestElement(score.get(), ElementType::FERMATA, true);
    owned.emplace_back(e);
    EXPECT_FALSE(e->isUserModified());

    // A deviation of 0.00005 still counts as the default, while 0.001 does not.
    e->setProperty(Pid::LINE_WIDTH, e->propertyDefault(Pid::LINE_WIDTH).toDouble() + 0.00005);
    EXPECT_FALSE(e->isUserModified());
    e->setProperty(Pid::LINE_WIDTH, e->propertyDefault(Pid::LINE_WIDTH).toDouble() + 0.001);
    EXPECT_TRUE(e->isUserModified());
    e->setProperty(Pid::LINE_WIDTH, e->propertyDefault(Pid::LINE_WIDTH));
    EXPECT_FALSE(e->isUserModified());

    e->setColor(Qt::red);
    EXPECT_TRUE(e->isUserModified());
    // Each property is put back before the next is changed, so that every check depends on one
    // change alone.
    e->setColor(Canzo::defaultColor);
    e->setZ(3);
    EXPECT_TRUE(e->isUserModified());
    e->setZ(int(ElementType::FERMATA) * 100);
    e->setAutoplace(false);
    EXPECT_TRUE(e->isUserModified());
    e->setAutoplace(true);
    e->setProperty(Pid::PLACEMENT, 0);
    EXPECT_TRUE(e->isUserModified());
}

}  // namespace tst_autoplace
