// Editing a line segment: its grips, dragging them (with the anchors
// following the notes under the pointer), and Shift with the arrow keys.

#include <gtest/gtest.h>

#include "spanners/hairpin.h"
#include "libcanzo/linefixture.h"
#include "model/measure.h"
#include "spanners/textline.h"
#include "spanners/volta.h"

namespace tst_lineedit {

using namespace Cv;
using namespace CvTest;

class LineEditTest : public LineFixture
{
protected:
    void SetUp() override
    {
        LineFixture::SetUp();
        m = build(3);
        system({ m[0], m[1] }, 0.0);
        system({ m[2] }, 400.0);
    }
    void TearDown() override
    {
        ed.clearData();
        LineFixture::TearDown();
    }

    template<class T>
    T* line(const Fraction& tick, const Fraction& tick2)
    {
        T* l = addLine<T>(tick, tick2);
        l->layout();
        return l;
    }

    Segment* crSeg(const Fraction& tick) { return score->tick2segment(tick, true, SegmentType::ChordRest); }

    // A key press on the segment with the grip.
    bool key(LineSegment* s, Grip grip, int k, Qt::KeyboardModifiers mods = Qt::ShiftModifier)
    {
        ed.curGrip = grip;
        ed.key = k;
        ed.modifiers = mods;
        score->startCmd();
        const bool handled = s->edit(ed);
        endCmdKeepingSystems();
        return handled;
    }

    // One drag step of the grip by dx to the canvas point pos.
    void dragGrip(LineSegment* s, Grip grip, double dx, const QPointF& pos, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        ed.curGrip = grip;
        ed.modifiers = mods;
        ed.key = 0;
        ed.evtDelta = QPointF(dx, 0.0);
        ed.pos = pos;
        s->startEditDrag(ed);
        s->editDrag(ed);
    }

    static LineSegment* first(SLine* l) { return static_cast<LineSegment*>(l->frontSegment()); }

    std::vector<Measure*> m;
    EditData ed;
};

TEST_F(LineEditTest, ThreeGripsEditModeStartsOnTheEnd)
{
    TextLine* h = line<TextLine>(Fraction(0, 1), Fraction(2, 4));
    LineSegment* s = first(h);
    EXPECT_EQ(s->gripsCount(), 3);
    EXPECT_EQ(s->initialEditModeGrip(), Grip::END);
    EXPECT_EQ(s->defaultGrip(), Grip::MIDDLE);
    EXPECT_EQ(s->normalModeEditBehavior(), 1);
    const QVector<QPointF> g = s->gripsPositions();
    ASSERT_EQ(g.size(), 3);
    EXPECT_EQ(g[Grip::START], s->pagePos());
    EXPECT_EQ(g[Grip::END], s->pagePos() + s->pos2());
    EXPECT_EQ(g[Grip::MIDDLE], s->pagePos() + s->pos2() * 0.5);

    // the guide line of the end grip runs from the line's end on the staff to the grip
    const QVector<QLineF> lines = s->gripAnchorLines(Grip::END);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].p2(), g[Grip::END]);
    EXPECT_EQ(s->gripAnchorLines(Grip::MIDDLE).size(), 2);
}

// The start grip moves the start; the end stays where it was on the page,
// with the anchor kept (Control) or moved to the chord under the pointer.
TEST_F(LineEditTest, DraggingTheStartGripLeavesTheEndInPlace)
{
    TextLine* l = line<TextLine>(Fraction(0, 1), Fraction(3, 4));
    LineSegment* s = first(l);
    const QPointF end = s->gripsPositions()[Grip::END];
    const QPointF start = s->gripsPositions()[Grip::START];

    dragGrip(s, Grip::START, 10.0, start + QPointF(10.0, 0.0), Qt::ControlModifier);
    EXPECT_EQ(s->gripsPositions()[Grip::END], end);
    EXPECT_EQ(s->gripsPositions()[Grip::START], start + QPointF(10.0, 0.0));
    EXPECT_EQ(l->tick(), Fraction(0, 1)) << "Control keeps the anchor";

    // onto the second chord: the line starts there, drawn where the pointer is
    const double target = sysX(crSeg(Fraction(1, 4))) + 2.0;
    const double dx = target - s->gripsPositions()[Grip::START].x();
    dragGrip(s, Grip::START, dx, QPointF(target, 40.0));
    l->layout();
    EXPECT_EQ(l->tick(), Fraction(1, 4));
    EXPECT_EQ(l->tick2(), Fraction(3, 4)) << "the end tick stays";
    EXPECT_NEAR(s->gripsPositions()[Grip::START].x(), target, 1e-9);
    EXPECT_NEAR(s->gripsPositions()[Grip::END].x(), end.x(), 1e-9);
}

TEST_F(LineEditTest, ShiftArrowsMoveTheGrabbedEndWithUndo)
{
    Hairpin* h = line<Hairpin>(Fraction(0, 1), Fraction(2, 4));
    LineSegment* s = first(h);
    // a key without Shift is not handled
    EXPECT_FALSE(key(s, Grip::END, Qt::Key_Right, Qt::NoModifier));
    EXPECT_EQ(h->tick2(), Fraction(2, 4));

    EXPECT_TRUE(key(s, Grip::END, Qt::Key_Right));
    EXPECT_EQ(h->tick(), Fraction(0, 1));
    EXPECT_EQ(h->tick2(), Fraction(3, 4)) << "extended to the next chord-rest";
    EXPECT_DOUBLE_EQ(first(h)->pos().x() + first(h)->pos2().x(), sysX(crSeg(Fraction(3, 4))) - sp)
        << "laid out at once";
    score->undoRedo(true, nullptr);
    EXPECT_EQ(h->tick2(), Fraction(2, 4));

    // the start cannot go before the score's first chord-rest
    EXPECT_TRUE(key(s, Grip::START, Qt::Key_Left));
    EXPECT_EQ(h->tick(), Fraction(0, 1));
    EXPECT_TRUE(key(s, Grip::START, Qt::Key_Right));
    EXPECT_EQ(h->tick(), Fraction(1, 4));
    EXPECT_EQ(h->tick2(), Fraction(2, 4));
}

TEST_F(LineEditTest, KeysByMeasureAndSegmentType)
{
    Volta* v = line<Volta>(Fraction(0, 1), Fraction(4, 4));
    EXPECT_TRUE(key(first(v), Grip::END, Qt::Key_Right));
    EXPECT_EQ(v->tick2(), Fraction(8, 4)) << "to the end of the next measure";

    // a line over two systems: the first segment takes only the start, a
    // middle one nothing
    TextLine* l = line<TextLine>(Fraction(0, 1), Fraction(12, 4));
    ASSERT_EQ(l->nsegments(), 2);
    LineSegment* begin = first(l);
    EXPECT_FALSE(key(begin, Grip::END, Qt::Key_Left));
    EXPECT_TRUE(key(begin, Grip::START, Qt::Key_Right));
    EXPECT_EQ(l->tick(), Fraction(1, 4));
    LineSegment* back = static_cast<LineSegment*>(l->backSegment());
    back->setSpannerSegmentType(SpannerSegmentType::MIDDLE);
    EXPECT_FALSE(key(back, Grip::END, Qt::Key_Left));
}

}  // namespace tst_lineedit
