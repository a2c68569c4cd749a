// The spatial index of a page: its shape for a number of elements, the cells
// a walk reaches, and the rectangle and point queries.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "layout/bsp.h"
#include "libcanzo/testelement.h"

namespace tst_bsp {

using namespace Cv;
using CvTest::TestElement;

// Counts the cells a walk reaches.
class CountingVisitor : public BspTreeVisitor
{
public:
    void visit(QList<Element*>*) override { ++cells; }
    int cells = 0;
};

class BspTreeTest : public CvTest::ElementTestBase
{
protected:
    // A free element with box r (page coordinates, its position at r's corner).
    Element* box(const QRectF& r)
    {
        TestElement* e = new TestElement(score.get());
        e->setPos(r.topLeft());
        e->setbbox(QRectF(QPointF(), r.size()));
        owned.emplace_back(e);
        return e;
    }

    std::vector<std::unique_ptr<Element>> owned;
};

TEST_F(BspTreeTest, SizeFollowsTheElementCount)
{
    const struct {
        int n;
        int depth;
        int nodes;
        int leaves;
    } cases[] = {
        { 0, 0, 1, 1 }, { -3, 0, 1, 1 }, { 1, 5, 63, 32 }, { 32, 5, 63, 32 }, { 33, 6, 127, 64 },
        { 1000, 10, 2047, 1024 }, { 1024, 10, 2047, 1024 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        BspTree tree;
        tree.initialize(QRectF(0, 0, 100, 100), c.n);
        EXPECT_EQ(tree.depth(), c.depth);
        EXPECT_EQ(tree.nodeCount(), c.nodes);
        EXPECT_EQ(tree.leafCount(), c.leaves);
    }
}

TEST_F(BspTreeTest, WithoutElementsTheRootIsTheOnlyCell)
{
    BspTree tree;
    tree.initialize(QRectF(0, 0, 100, 100), 0);
    EXPECT_EQ(tree.node(0).type, BspTree::Node::Type::LEAF);
    Element* a = box(QRectF(10, 10, 5, 5));
    Element* b = box(QRectF(80, 80, 5, 5));
    tree.insert(a);
    tree.insert(b);
    EXPECT_EQ(tree.items(QPointF(12, 12)), QList<Element*> { a });
    EXPECT_EQ(tree.items(QRectF(0, 0, 100, 100)).size(), 2);
}

TEST_F(BspTreeTest, LevelsSplitThroughTheMiddleByYThenX)
{
    BspTree tree;
    tree.initialize(QRectF(0, 0, 100, 200), 1);
    using T = BspTree::Node::Type;
    const struct {
        int index;
        T type;
        double offset;
    } inner[] = {
        { 0, T::SPLIT_Y, 100 },   // the whole area
        { 1, T::SPLIT_X, 50 },    // its top half
        { 2, T::SPLIT_X, 50 },
        { 3, T::SPLIT_Y, 50 },    // the top half's left half
        { 5, T::SPLIT_Y, 150 },   // the bottom half's left half
        { 6, T::SPLIT_Y, 150 },
    };
    for (const auto& c : inner) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(tree.node(c.index).type, c.type);
        EXPECT_DOUBLE_EQ(tree.node(c.index).offset, c.offset);
    }
    // leaves are numbered left to right
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(tree.node(31 + i).type, T::LEAF);
        EXPECT_EQ(tree.node(31 + i).leafIndex, i);
    }
}

TEST_F(BspTreeTest, RectangleWalkTakesTheFarSideOnlyFromTheRightOrBottomEdge)
{
    // depth 5 over 100 x 100: cells 25 wide and 12.5 high
    BspTree tree;
    tree.initialize(QRectF(0, 0, 100, 100), 1);
    const struct {
        QRectF r;
        int cells;
    } cases[] = {
        { { 1, 1, 2, 2 }, 1 },
        { { 0, 0, 25, 12.5 }, 4 },     // right and bottom edges on a split reach over it
        { { 25, 12.5, 1, 1 }, 1 },     // left and top edges on a split do not
        { { 0, 0, 100, 100 }, 32 },
    };
    for (const auto& c : cases) {
        CountingVisitor v;
        tree.climbTree(&v, c.r);
        EXPECT_EQ(v.cells, c.cells) << c.r.x() << " " << c.r.y() << " " << c.r.width() << " " << c.r.height();
    }
    CountingVisitor v;
    tree.climbTree(&v, QPointF(25, 12.5));
    EXPECT_EQ(v.cells, 1);
}

TEST_F(BspTreeTest, QueriesFindEachElementOnceAndClearTheirMarks)
{
    BspTree tree;
    tree.initialize(QRectF(0, 0, 100, 100), 3);
    Element* whole = box(QRectF(0, 0, 100, 100));
    Element* small = box(QRectF(10, 10, 5, 5));
    Element* outside = box(QRectF(200, 200, 5, 5));
    tree.insert(whole);
    tree.insert(small);
    tree.insert(outside);

    const QList<Element*> all = tree.items(QRectF(0, 0, 100, 100));
    EXPECT_EQ(all.count(whole), 1);
    EXPECT_EQ(all.count(small), 1);
    EXPECT_EQ(all.count(outside), 0);   // listed in a border cell, but its box misses the rectangle
    // a second query answers the same: the first cleared its marks
    EXPECT_EQ(tree.items(QRectF(0, 0, 100, 100)), all);
    for (const auto& e : owned) {
        EXPECT_FALSE(e->itemDiscovered());
    }

    // a point query keeps the order of insertion and only what holds the point
    EXPECT_EQ(tree.items(QPointF(12, 12)), (QList<Element*> { whole, small }));
    EXPECT_EQ(tree.items(QPointF(12, 12)), (QList<Element*> { whole, small }));
    EXPECT_EQ(tree.items(QPointF(50, 50)), QList<Element*> { whole });
    // an element outside the area is found in the border cell
    EXPECT_EQ(tree.items(QPointF(202, 202)), QList<Element*> { outside });
}

TEST_F(BspTreeTest, RemoveTakesEveryEntryOfTheElement)
{
    BspTree tree;
    tree.initialize(QRectF(0, 0, 100, 100), 2);
    Element* a = box(QRectF(10, 10, 30, 30));
    Element* b = box(QRectF(12, 12, 5, 5));
    tree.insert(a);
    tree.insert(a);
    tree.insert(b);
    tree.remove(a);
    EXPECT_EQ(tree.items(QPointF(14, 14)), QList<Element*> { b });
    EXPECT_TRUE(tree.items(QRectF(20, 20, 10, 10)).isEmpty());
}

TEST_F(BspTreeTest, ATreeWithoutNodesFindsNothing)
{
    BspTree tree;
    Element* a = box(QRectF(0, 0, 10, 10));
    tree.insert(a);
    EXPECT_TRUE(tree.items(QPointF(5, 5)).isEmpty());
    tree.initialize(QRectF(0, 0, 10, 10), 1);
    tree.insert(a);
    tree.clear();
    EXPECT_EQ(tree.nodeCount(), 0);
    EXPECT_TRUE(tree.items(QRectF(0, 0, 10, 10)).isEmpty());
}

}  // namespace tst_bsp
