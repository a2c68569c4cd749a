/*
 * Tests the lines attached to a chord: their default shapes, their place at the top note, dragging
 * by grips, the file form, the spoken text and the path property. Path points are in spaces, while
 * positions, boxes and drag distances are in spaces times the spatium. layout() builds the path
 * from the type and the straight flag, so the tests call it before they read or drag a path. Once
 * a drag has marked the line as modified, later layouts keep its path.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "marks/chordline.h"
#include "libcanzo/chordmarksfixture.h"
#include "edit/editdata.h"
#include "libcanzo/roundtrip.h"

namespace tst_chordline {

using namespace Cv;

class ChordLineTest : public CvTest::ChordMarksFixture
{
protected:
    // Builds a chord of two notes and remembers the higher one, since the line is placed at the
    // top note and not at the first one added. The type and the straight flag are set before
    // layout() because the path depends on both.
    ChordLine* lineOnChord(ChordLineType t, bool straight)
    {
        chord = addChord(Fraction(0, 1));
        addNote(chord, 60, 10);
        top = addNote(chord, 67, 6);
        ChordLine* cl = new ChordLine(score.get());
        cl->setChordLineType(t);
        cl->setStraight(straight);
        chord->add(cl);
        cl->layout();
        return cl;
    }

    // Lists the path's elements as points. A cubic curve takes three elements, two control points
    // and the end, so a curved line gives four points with its start and a straight one gives two.
    static std::vector<QPointF> points(const QPainterPath& p)
    {
        std::vector<QPointF> v;
        for (int i = 0; i < p.elementCount(); ++i) {
            v.emplace_back(p.elementAt(i).x, p.elementAt(i).y);
        }
        return v;
    }

    // The element types as numbers, in Qt's order: 0 move, 1 line, 2 curve, 3 further data of a
    // curve. The file form uses the same numbers.
    static std::vector<int> kinds(const QPainterPath& p)
    {
        std::vector<int> v;
        for (int i = 0; i < p.elementCount(); ++i) {
            v.push_back(int(p.elementAt(i).type));
        }
        return v;
    }

    // Drags one grip by a distance given in spaces; it is scaled here because the path is compared
    // in spaces but the edit data carries the scaled distance.
    void drag(ChordLine* cl, int grip, const QPointF& deltaInSpaces)
    {
        EditData ed;
        ed.curGrip = grip;
        ed.evtDelta = deltaInSpaces * spatium();
        cl->editDrag(ed);
    }

    Chord* chord = nullptr;
    Note* top = nullptr;
};

TEST_F(ChordLineTest, DefaultShapes)
{
    // y grows downwards, so FALL ends at y = 2 and DOIT at y = -2. PLOP and SCOOP run to the left
    // and end at x = -2. In the curved rows the two middle points are control points.
    const struct { ChordLineType type; bool straight; std::vector<QPointF> points; } rows[] = {
        { ChordLineType::FALL,  false, { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 2, 2 } } },
        { ChordLineType::DOIT,  false, { { 0, 0 }, { 1, 0 }, { 2, -1 }, { 2, -2 } } },
        { ChordLineType::PLOP,  false, { { 0, 0 }, { 0, -1 }, { -1, -2 }, { -2, -2 } } },
        { ChordLineType::SCOOP, false, { { 0, 0 }, { 0, 1 }, { -1, 2 }, { -2, 2 } } },
        { ChordLineType::FALL,  true,  { { 0, 0 }, { 2, 2 } } },
        { ChordLineType::SCOOP, true,  { { 0, 0 }, { -2, 2 } } },
    };
    for (const auto& row : rows) {
        ChordLine cl(score.get());
        cl.setChordLineType(row.type);
        cl.setStraight(row.straight);
        cl.layout();
        EXPECT_EQ(points(cl.path()), row.points) << int(row.type) << row.straight;
        EXPECT_EQ(cl.ipos(), QPointF());   // no chord
    }

    // a curve: move, curve and two curve data elements; the box is the
    // truncated path box times the spatium
    ChordLine fall(score.get());
    fall.setChordLineType(ChordLineType::FALL);
    fall.layout();
    EXPECT_EQ(kinds(fall.path()), (std::vector<int> { 0, 2, 3, 3 }));
    const double sp = spatium();
    const QRectF r = fall.path().boundingRect();
    EXPECT_EQ(fall.bbox(), QRectF(std::trunc(r.x() * sp), std::trunc(r.y() * sp), std::trunc(r.width() * sp),
                                  std::trunc(r.height() * sp)));
}

TEST_F(ChordLineTest, PlacedAtTheTopNote)
{
    const double sp = spatium();
    ChordLine* cl = lineOnChord(ChordLineType::SCOOP, false);
    chord->setUp(false);
    // The helper has already laid the line out, so a changed stem direction needs another layout
    // to reach the position.
    cl->layout();
    // With the stem down a scoop starts 0.2 spaces left of the head; with the stem up, checked
    // next, it starts a quarter of the way across the head.
    EXPECT_DOUBLE_EQ(cl->ipos().x(), top->ipos().x() - 0.2 * sp);
    EXPECT_DOUBLE_EQ(cl->ipos().y(), top->ipos().y() + 0.75 * top->headHeight());

    chord->setUp(true);
    cl->layout();
    EXPECT_DOUBLE_EQ(cl->ipos().x(), top->ipos().x() + 0.25 * top->bboxRightPos());

    cl->setChordLineType(ChordLineType::FALL);
    cl->layout();
    EXPECT_DOUBLE_EQ(cl->ipos().x(), top->ipos().x() + top->bboxRightPos() + 0.2 * sp);
    EXPECT_DOUBLE_EQ(cl->ipos().y(), top->ipos().y());
}

TEST_F(ChordLineTest, StraightGripAndRefusedDrags)
{
    const double sp = spatium();
    ChordLine* scoop = lineOnChord(ChordLineType::SCOOP, true);
    EXPECT_EQ(scoop->gripsCount(), 1);
    EXPECT_EQ(scoop->initialEditModeGrip(), 0);
    ASSERT_EQ(scoop->gripsPositions().size(), 1);
    // The grip sits half a space beyond the end in both directions, outward along the line: the
    // end (-2, 2) puts it at (-2.5, 2.5) spaces from the page position.
    EXPECT_EQ(scoop->gripsPositions()[0], scoop->pagePos() + QPointF(-2, 2) * sp + QPointF(-sp / 2, sp / 2));

    ChordLine doit(score.get());
    doit.setChordLineType(ChordLineType::DOIT);
    doit.setStraight(true);
    doit.layout();
    const QPainterPath before = doit.path();
    // The end starts at (2, -2), so 3 spaces down would put it at y = 1. A doit has to rise, and
    // the path stays as it was.
    drag(&doit, 0, QPointF(0, 3));   // the end would go below the start
    EXPECT_EQ(points(doit.path()), points(before));
    EXPECT_DOUBLE_EQ(doit.lengthY(), 5.0);   // the lengths keep the delta, bounded at 5
    drag(&doit, 0, QPointF(1, -1));
    // The refused drag left nothing behind in the path: from (2, -2) the step (1, -1) gives (3,
    // -3).
    EXPECT_EQ(points(doit.path()), (std::vector<QPointF> { { 0, 0 }, { 3, -3 } }));
    EXPECT_TRUE(doit.modified());
}

// A straight line without both ends has no grip to offer or drag.
TEST_F(ChordLineTest, StraightLineWithoutEnds)
{
    ChordLine cl(score.get());
    cl.setStraight(true);
    cl.layout();   // no type: no path
    ASSERT_LT(cl.path().elementCount(), 2);
    EXPECT_EQ(cl.gripsCount(), 0);
    EXPECT_TRUE(cl.gripsPositions().isEmpty());
    // The drag has no end point to move and must leave the path empty.
    drag(&cl, 0, QPointF(1, 1));
    EXPECT_EQ(cl.path().elementCount(), 0);
}

TEST_F(ChordLineTest, CurvedGripsMoveTheirPoint)
{
    ChordLine* cl = lineOnChord(ChordLineType::FALL, false);
    // A curve has one grip for each path element, with the same index; the default is the last
    // one, the end.
    EXPECT_EQ(cl->gripsCount(), 4);
    EXPECT_EQ(cl->defaultGrip(), 3);
    drag(cl, 2, QPointF(0.5, 0));
    // Just the x of the second control point changes, from 2 to 2.5; the other points do not
    // follow.
    EXPECT_EQ(points(cl->path()), (std::vector<QPointF> { { 0, 0 }, { 1, 0 }, { 2.5, 1 }, { 2, 2 } }));
    drag(cl, 3, QPointF(1, 1));
    EXPECT_EQ(points(cl->path()), (std::vector<QPointF> { { 0, 0 }, { 1, 0 }, { 2.5, 1 }, { 3, 3 } }));
    EXPECT_TRUE(cl->modified());

    // a modified line keeps its path through a type change
    cl->setProperty(Pid::CHORD_LINE_TYPE, int(ChordLineType::DOIT));
    cl->layout();
    // A rebuilt DOIT would end at (2, -2), so (3, 3) shows that layout() left the dragged path
    // alone.
    EXPECT_EQ(points(cl->path()).back(), QPointF(3, 3));
}

TEST_F(ChordLineTest, FileForm)
{
    ChordLine cl(score.get());
    cl.setChordLineType(ChordLineType::FALL);
    cl.layout();
    const QString plain = CvTest::writeElement(cl);
    // FALL is stored as 1. An untouched line writes no path, as it can be built again from its
    // type.
    EXPECT_TRUE(plain.contains("<subtype>1</subtype>"));
    EXPECT_FALSE(plain.contains("Path"));
    EXPECT_FALSE(plain.contains("straight"));

    drag(&cl, 3, QPointF(0.25, 0));
    // A drag by nothing leaves point 1 at (1, 0), the values looked for in the text below.
    drag(&cl, 1, QPointF(0, 0));
    const QString xml = CvTest::writeElement(cl);
    EXPECT_EQ(xml.count("<Element "), 4);
    EXPECT_TRUE(xml.contains("<Element type=\"2\" x=\"1\" y=\"0\"/>"));

    ChordLine b(score.get());
    CvTest::readElement(b, xml);
    // A path in the file marks the line as modified, so that a later layout does not replace it by
    // the default shape.
    EXPECT_TRUE(b.modified());
    EXPECT_EQ(b.chordLineType(), ChordLineType::FALL);
    EXPECT_EQ(points(b.path()), points(cl.path()));
    EXPECT_EQ(kinds(b.path()), (std::vector<int> { 0, 2, 3, 3 }));
    EXPECT_DOUBLE_EQ(b.lengthX(), cl.lengthX());

    ChordLine c(score.get());
    CvTest::readElement(c, "<ChordLine><subtype>4</subtype><straight>1</straight><lengthX>3.5</lengthX></ChordLine>");
    EXPECT_EQ(c.chordLineType(), ChordLineType::SCOOP);
    EXPECT_TRUE(c.isStraight());
    EXPECT_DOUBLE_EQ(c.lengthX(), 3.5);
    // Lengths without a path do not count as a modification, yet they are kept and written again.
    EXPECT_FALSE(c.modified());
    EXPECT_TRUE(CvTest::writeElement(c).contains("<lengthX>3.5</lengthX>"));

    // an unfinished curve is dropped, unknown kinds skipped
    ChordLine d(score.get());
    // Kind 7 is skipped, and the curve beginning at (3, 3) lacks its two data elements. What
    // remains is the move to (0, 0) and the line to (1, 2).
    CvTest::readElement(d, "<ChordLine><Path><Element type=\"0\" x=\"0\" y=\"0\"/><Element type=\"7\" x=\"1\" y=\"1\"/>"
                           "<Element type=\"1\" x=\"1\" y=\"2\"/><Element type=\"2\" x=\"3\" y=\"3\"/></Path></ChordLine>");
    EXPECT_EQ(points(d.path()), (std::vector<QPointF> { { 0, 0 }, { 1, 2 } }));
}

TEST_F(ChordLineTest, AccessibleText)
{
    ChordLine cl(score.get());
    // The qualified call bypasses the override and gives the base text, which is also the expected
    // result when the type has no name.
    const QString generic = cl.Element::accessibleInfo();
    EXPECT_EQ(cl.accessibleInfo(), generic);
    cl.setChordLineType(ChordLineType::PLOP);
    EXPECT_EQ(cl.accessibleInfo(), generic + ": Plop");
    // a type from a file outside the named ones
    cl.setChordLineType(ChordLineType(7));
    // 7 lies above the named types and -3 below them, so the name lookup has to be bounded at both
    // ends.
    EXPECT_EQ(cl.accessibleInfo(), generic);
    cl.setChordLineType(ChordLineType(-3));
    EXPECT_EQ(cl.accessibleInfo(), generic);
}

TEST_F(ChordLineTest, PathProperty)
{
    ChordLine cl(score.get());
    QPainterPath p;
    // On an empty path lineTo() first adds a start at (0, 0), so this path has two elements.
    p.lineTo(1, 1);
    EXPECT_TRUE(cl.setProperty(Pid::PATH, QVariant::fromValue(p)));
    EXPECT_EQ(cl.path(), p);
    // Unlike a drag or a path read from a file, setting the property leaves the modified flag as
    // it was.
    EXPECT_FALSE(cl.modified());
    // The value is accepted, hence true, but it replaces the path set above with an empty one.
    EXPECT_TRUE(cl.setProperty(Pid::PATH, QVariant(3)));   // not a path: empty
    EXPECT_TRUE(cl.path().isEmpty());
    EXPECT_EQ(cl.propertyDefault(Pid::CHORD_LINE_STRAIGHT), QVariant(false));
}

}  // namespace tst_chordline
