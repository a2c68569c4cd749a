#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "signatures/keysig.h"
#include "libcanzo/messagelog.h"
#include "layout/shape.h"
#include "model/staff.h"
#include "libcanzo/testelement.h"

namespace tst_shape {

using namespace Cv;

constexpr double LOW = -1000000.0;
constexpr double HIGH = 1000000.0;
constexpr double EPS = 2.220446049250313e-14;

Shape shapeOf(std::initializer_list<QRectF> rects)
{
    Shape s;
    for (const QRectF& r : rects) {
        s.add(r);
    }
    return s;
}

std::vector<QRectF> rectsOf(const Shape& s)
{
    return std::vector<QRectF>(s.begin(), s.end());
}

// How far the right shape must move right: the largest overlap of the pairs
// that collide, by vertical overlap (strict), a shared zero-height line or a
// zero width.
TEST(Shape, MinHorizontalDistance)
{
    struct Case {
        const char* what;
        Shape left;
        Shape right;
        double expected;
    };
    Shape spacing0a, spacing0b, lyrics, harmony;
    spacing0a.addHorizontalSpacing(Shape::SPACING_GENERAL, -2.0, 6.0);
    spacing0b.addHorizontalSpacing(Shape::SPACING_GENERAL, -1.0, 3.0);
    lyrics.addHorizontalSpacing(Shape::SPACING_LYRICS, 0.0, 10.0);
    harmony.addHorizontalSpacing(Shape::SPACING_HARMONY, 0.0, 10.0);
    const Case cases[] = {
        { "overlapping heights", shapeOf({ { 0, 0, 10, 10 } }), shapeOf({ { 5, 5, 10, 10 } }), 5.0 },
        { "apart: negative", shapeOf({ { 0, 0, 10, 10 } }), shapeOf({ { 14, 2, 3, 3 } }), -4.0 },
        { "touching heights do not collide", shapeOf({ { 0, 0, 10, 10 } }), shapeOf({ { 5, 10, 10, 10 } }), LOW },
        { "empty right shape", shapeOf({ { 0, 0, 10, 10 } }), Shape(), LOW },
        { "empty left shape", Shape(), shapeOf({ { 0, 0, 10, 10 } }), LOW },
        { "zero width collides with any height", shapeOf({ { 0, 0, 0, 5 } }), shapeOf({ { 3, 100, 4, 4 } }), -3.0 },
        { "zero width on the right", shapeOf({ { 0, 0, 8, 5 } }), shapeOf({ { 3, 100, 0, 4 } }), 5.0 },
        { "largest of the colliding pairs",
          shapeOf({ { 0, 0, 10, 2 }, { 0, 4, 20, 2 } }), shapeOf({ { 12, 0, 5, 2 }, { 25, 4, 1, 2 } }), -2.0 },
        { "general spacing with general spacing", spacing0a, spacing0b, 7.0 },
        { "lyrics spacing with chord-symbol spacing", lyrics, harmony, LOW },
        { "spacing with a real rectangle", spacing0a, shapeOf({ { 0, -5, 4, 10 } }), LOW },
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.left.minHorizontalDistance(c.right), c.expected) << c.what;
    }
}

// Shapes of hundreds of rectangles on a coarse grid, so that edges touch,
// zero-height rectangles share lines and some have zero width or a negative
// height: their distance is the largest of the distances of their pieces of
// a few rectangles each, which are measured pair by pair.
TEST(Shape, MinHorizontalDistanceOfLargeShapesIsThatOfTheirPieces)
{
    std::mt19937 random(7);
    auto coordinate = [&random](int range) { return double(int(random() % unsigned(2 * range + 1)) - range) / 2.0; };
    auto randomShape = [&](int count) {
        std::vector<Shape> pieces(1);
        Shape whole;
        for (int i = 0; i < count; ++i) {
            const int kind = int(random() % 20);
            const double w = kind == 0 ? 0.0 : std::abs(coordinate(8));
            const double h = kind == 1 ? 0.0 : kind == 2 ? -std::abs(coordinate(2)) : std::abs(coordinate(2));
            const QRectF r(coordinate(400), coordinate(kind == 1 ? 3 : 200), w, h);
            whole.add(r);
            if (pieces.back().size() == 50) {
                pieces.emplace_back();
            }
            pieces.back().add(r);
        }
        return std::make_pair(whole, pieces);
    };
    for (int round = 0; round < 300; ++round) {
        const auto left = randomShape(65 + round % 100);
        const auto right = randomShape(65 + round % 37);
        double expected = LOW;
        for (const Shape& l : left.second) {
            for (const Shape& r : right.second) {
                expected = std::max(expected, l.minHorizontalDistance(r));
            }
        }
        EXPECT_EQ(left.first.minHorizontalDistance(right.first), expected) << "round " << round;
    }
}

// How far the lower shape must move down; only rectangles with height and
// width take part, and ranges that only touch do not count.
TEST(Shape, MinVerticalDistance)
{
    Shape spacing;
    spacing.addHorizontalSpacing(Shape::SPACING_GENERAL, 0.0, 10.0);
    struct Case {
        const char* what;
        Shape upper;
        Shape lower;
        double expected;
    };
    const Case cases[] = {
        { "overlapping widths", shapeOf({ { 0, 0, 10, 10 } }), shapeOf({ { 5, 5, 10, 10 } }), 5.0 },
        { "clear below", shapeOf({ { 0, 0, 10, 10 } }), shapeOf({ { 5, 13, 10, 10 } }), -3.0 },
        { "touching widths", shapeOf({ { 0, 0, 10, 10 } }), shapeOf({ { 10, 5, 5, 5 } }), LOW },
        { "empty lower shape", shapeOf({ { 0, 0, 10, 10 } }), Shape(), LOW },
        { "spacing rectangles ignored", spacing, shapeOf({ { 0, -5, 10, 10 } }), LOW },
        { "zero width ignored", shapeOf({ { 5, 0, 0, 10 } }), shapeOf({ { 0, 5, 10, 10 } }), LOW },
        { "largest of the pairs",
          shapeOf({ { 0, 0, 10, 4 }, { 20, 0, 10, 9 } }), shapeOf({ { 5, 6, 20, 2 } }), 3.0 },
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.upper.minVerticalDistance(c.lower), c.expected) << c.what;
    }
}

TEST(Shape, Extents)
{
    const Shape empty;
    EXPECT_EQ(empty.left(), 0.0);
    EXPECT_EQ(empty.right(), 0.0);
    EXPECT_EQ(empty.top(), HIGH);
    EXPECT_EQ(empty.bottom(), LOW);

    Shape s = shapeOf({ { -3, -2, 5, 2 }, { 1, 4, 6, 3 } });
    EXPECT_DOUBLE_EQ(s.left(), 3.0);
    EXPECT_DOUBLE_EQ(s.right(), 7.0);
    EXPECT_DOUBLE_EQ(s.top(), -2.0);
    EXPECT_DOUBLE_EQ(s.bottom(), 7.0);

    // a spacing rectangle counts to the right but not to the left
    s.addHorizontalSpacing(Shape::SPACING_GENERAL, -8.0, 15.0);
    EXPECT_DOUBLE_EQ(s.left(), 3.0);
    EXPECT_DOUBLE_EQ(s.right(), 15.0);

    Shape onlySpacing;
    onlySpacing.addHorizontalSpacing(Shape::SPACING_LYRICS, -4.0, 9.0);
    EXPECT_EQ(onlySpacing.left(), 0.0);
    EXPECT_DOUBLE_EQ(onlySpacing.right(), 9.0);

    // never negative
    const Shape leftOfZero = shapeOf({ { -10, 0, 4, 4 } });
    EXPECT_EQ(leftOfZero.right(), 0.0);
    const Shape rightOfZero = shapeOf({ { 5, 0, 4, 4 } });
    EXPECT_EQ(rightOfZero.left(), 0.0);
}

// The vertical distance from a point to the shape below (top) or above (bottom)
// it, over the rectangles whose [left, right) range holds the point's x.
TEST(Shape, TopAndBottomDistance)
{
    const Shape s = shapeOf({ { 0, 10, 10, 5 }, { 5, 30, 10, 5 }, { 0, -20, 10, 5 } });
    EXPECT_DOUBLE_EQ(s.topDistance(QPointF(0, 0)), -20.0);          // left edge counts
    EXPECT_DOUBLE_EQ(s.topDistance(QPointF(12, 0)), 30.0);
    EXPECT_DOUBLE_EQ(s.topDistance(QPointF(15, 0)), HIGH);          // right edge does not
    EXPECT_DOUBLE_EQ(s.topDistance(QPointF(-1, 0)), HIGH);
    EXPECT_DOUBLE_EQ(s.bottomDistance(QPointF(7, 40)), 5.0);
    EXPECT_DOUBLE_EQ(s.bottomDistance(QPointF(12, 40)), 5.0);
    EXPECT_DOUBLE_EQ(s.bottomDistance(QPointF(2, 40)), 25.0);
    EXPECT_DOUBLE_EQ(s.bottomDistance(QPointF(20, 40)), HIGH);
}

TEST(Shape, Translation)
{
    const Shape s = shapeOf({ { 1, 2, 3, 4 }, { -5, 0, 1, 0 } });
    const Shape t = s.translated(QPointF(10, -1));
    EXPECT_EQ(rectsOf(t), (std::vector<QRectF> { { 11, 1, 3, 4 }, { 5, -1, 1, 0 } }));
    EXPECT_EQ(rectsOf(s), (std::vector<QRectF> { { 1, 2, 3, 4 }, { -5, 0, 1, 0 } }));  // untouched

    Shape m(s);
    m.translate(QPointF(1, 1));
    EXPECT_EQ(rectsOf(m), (std::vector<QRectF> { { 2, 3, 3, 4 }, { -4, 1, 1, 0 } }));
    m.translateX(-2.0);
    m.translateY(0.5);
    EXPECT_EQ(rectsOf(m), (std::vector<QRectF> { { 0, 3.5, 3, 4 }, { -6, 1.5, 1, 0 } }));
}

TEST(Shape, HorizontalSpacing)
{
    Shape s;
    s.addHorizontalSpacing(Shape::SPACING_GENERAL, 5.0, 5.0);
    s.addHorizontalSpacing(Shape::SPACING_HARMONY, -1.0, 4.0);
    const std::vector<QRectF> r = rectsOf(s);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].x(), 5.0);
    EXPECT_EQ(r[0].width(), EPS);  // never zero wide
    EXPECT_EQ(r[0].y(), 0.0);
    EXPECT_EQ(r[0].height(), 0.0);
    EXPECT_EQ(r[1], QRectF(-1.0, 2 * EPS, 5.0, 0.0));
}

TEST(Shape, AddRemoveAndHitTests)
{
    Shape s(QRectF(0, 0, 10, 10));
    s.add(shapeOf({ { 20, 0, 5, 5 }, { 0, 0, 10, 10 } }));
    EXPECT_EQ(s.size(), 3);

    // equal within a relative 1e-12: the first equal one goes
    s.remove(QRectF(20.0 * (1 + 1e-13), 0, 5, 5));
    EXPECT_EQ(rectsOf(s), (std::vector<QRectF> { { 0, 0, 10, 10 }, { 0, 0, 10, 10 } }));
    s.remove(shapeOf({ { 0, 0, 10, 10 } }));
    EXPECT_EQ(s.size(), 1);

    EXPECT_TRUE(s.contains(QPointF(5, 5)));
    EXPECT_FALSE(s.contains(QPointF(15, 5)));
    EXPECT_TRUE(s.intersects(QRectF(9, 9, 4, 4)));
    EXPECT_FALSE(s.intersects(QRectF(11, 0, 4, 4)));
    EXPECT_TRUE(s.intersects(shapeOf({ { 30, 30, 1, 1 }, { 8, -2, 4, 4 } })));
    EXPECT_FALSE(s.intersects(shapeOf({ { 30, 30, 1, 1 } })));
    EXPECT_FALSE(s.intersects(Shape()));

    s.clear();
    EXPECT_TRUE(s.empty());
}

TEST(Shape, RemovingAMissingRectangleWarnsAndKeepsTheShape)
{
    Shape s = shapeOf({ { 0, 0, 10, 10 }, { 20, 0, 5, 5 } });
    CvTest::MessageLog log;
    s.remove(QRectF(0, 0, 10, 10.001));
    EXPECT_EQ(rectsOf(s), (std::vector<QRectF> { { 0, 0, 10, 10 }, { 20, 0, 5, 5 } }));
    EXPECT_EQ(log.list(), QStringList { "Shape::remove: QRectF not found in Shape" });

    // of a shape, the rectangles that are there go and the others warn
    s.remove(shapeOf({ { 30, 0, 1, 1 }, { 20, 0, 5, 5 } }));
    EXPECT_EQ(rectsOf(s), (std::vector<QRectF> { { 0, 0, 10, 10 } }));
    EXPECT_EQ(log.list().size(), 2);
}

// Element shapes and the page-position hit tests built on them.
class ElementShape : public CvTest::ElementTestBase
{
};

TEST_F(ElementShape, DefaultShapeIsTheBoundingBoxAndHitTestsUsePagePos)
{
    CvTest::TestElement e(score.get());
    e.setbbox(QRectF(-2, -3, 10, 6));
    e.setPos(100, 50);
    EXPECT_EQ(rectsOf(e.shape()), (std::vector<QRectF> { { -2, -3, 10, 6 } }));
    EXPECT_TRUE(e.contains(QPointF(99, 48)));
    EXPECT_FALSE(e.contains(QPointF(97, 48)));
    EXPECT_FALSE(e.contains(QPointF(0, 0)));
    EXPECT_TRUE(e.intersects(QRectF(107, 52, 5, 5)));
    EXPECT_FALSE(e.intersects(QRectF(109, 52, 5, 5)));

    // inside a parent that has a parent of its own, the parent's page position adds
    CvTest::TestElement root(score.get());
    CvTest::TestElement parent(score.get());
    parent.setParent(&root);
    parent.setPos(1000, 0);
    e.setParent(&parent);
    EXPECT_TRUE(e.contains(QPointF(1099, 48)));
    EXPECT_FALSE(e.contains(QPointF(99, 48)));
}

// On a staff, a visible autoplaced key signature reserves from a space above
// the top line to a space below the bottom line.
TEST_F(ElementShape, KeySigReachesASpaceBeyondTheStaff)
{
    Staff* staff = new Staff(score.get());
    score->staves().append(staff);
    const double sp = spatium();
    const double h = staff->height();
    ASSERT_DOUBLE_EQ(h, 4 * sp);

    KeySig k(score.get());
    k.setTrack(0);
    k.setbbox(QRectF(0, 0.5 * sp, 2 * sp, sp));
    EXPECT_EQ(rectsOf(k.shape()), (std::vector<QRectF> { QRectF(0, -sp, 2 * sp, 6 * sp) }));

    k.setPos(0, 2 * sp);
    EXPECT_EQ(rectsOf(k.shape()), (std::vector<QRectF> { QRectF(0, -3 * sp, 2 * sp, 6 * sp) }));
    // a box already beyond the reach keeps its edge
    k.setbbox(QRectF(0, -5 * sp, 2 * sp, 10 * sp));
    EXPECT_EQ(rectsOf(k.shape()), (std::vector<QRectF> { QRectF(0, -5 * sp, 2 * sp, 10 * sp) }));

    k.setbbox(QRectF(0, 0.5 * sp, 2 * sp, sp));
    k.setAutoplace(false);
    EXPECT_EQ(rectsOf(k.shape()), (std::vector<QRectF> { QRectF(0, 0.5 * sp, 2 * sp, sp) }));
    k.setAutoplace(true);
    k.setVisible(false);
    EXPECT_EQ(rectsOf(k.shape()), (std::vector<QRectF> { QRectF(0, 0.5 * sp, 2 * sp, sp) }));
    k.setVisible(true);
    k.setTrack(-1);
    EXPECT_EQ(rectsOf(k.shape()), (std::vector<QRectF> { QRectF(0, 0.5 * sp, 2 * sp, sp) }));
}

}  // namespace tst_shape
