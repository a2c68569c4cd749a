// Drag groups of hairpins and dynamics: a dynamic dragged alone takes the
// ends of its hairpins along; a hairpin dragged with its dynamics is
// re-timed to them; a hairpin over two systems moves alone.

#include <gtest/gtest.h>

#include "edit/disabledelementgroup.h"
#include "marks/dynamic.h"
#include "edit/dynamicnearhairpinsdraggroup.h"
#include "edit/editdata.h"
#include "spanners/hairpin.h"
#include "edit/hairpinwithdynamicsdraggroup.h"
#include "libcanzo/linefixture.h"
#include "model/measure.h"
#include "edit/singleelementgroup.h"

namespace tst_hairpindraggroups {

using namespace Cv;
using namespace CvTest;

// Three measures on two systems carry hairpins and dynamics, and each test asks an element for its
// drag group. The predicate passed in says which elements are being dragged, and the kind of group
// returned depends on it as well as on the hairpins around. Two of the tests then run a real drag
// through dragRight() and compare segments and ticks afterwards. The edit data is shared by the
// drags, so it is cleared after each one.
class HairpinDragGroupTest : public LineFixture
{
protected:
    // The base set-up has to run first. Ticks up to 8/4 fall in the first system and later ones in
    // the second, which the two-system test relies on.
    void SetUp() override
    {
        LineFixture::SetUp();
        m = build(3);
        system({ m[0], m[1] }, 0.0);
        system({ m[2] }, 400.0);
    }
    void TearDown() override
    {
        // The drag data is cleared before the base fixture is torn down.
        ed.clearData();
        LineFixture::TearDown();
    }

    // The result is used unchecked by the callers, so the tick must be one where a chord or rest
    // starts.
    Segment* crSeg(const Fraction& tick) { return score->tick2segment(tick, true, SegmentType::ChordRest); }

    Dynamic* dynamic(const Fraction& tick)
    {
        Dynamic* d = new Dynamic(score.get());
        d->setTrack(0);
        d->setDynamicType(QString("p"));
        // The dynamic is attached to its segment before its layout is done.
        crSeg(tick)->add(d);
        d->layout();
        return d;
    }

    Hairpin* hairpin(const Fraction& tick, const Fraction& tick2)
    {
        Hairpin* h = addLine<Hairpin>(tick, tick2);
        h->layout();
        return h;
    }

    static HairpinSegment* first(Hairpin* h) { return static_cast<HairpinSegment*>(h->frontSegment()); }

    // Drags the group's elements right by dx in one step, as one command.
    void dragRight(ElementGroup* g, double dx)
    {
        // The whole drag lies inside one command, so a single undo takes back the dynamic and the
        // hairpins together. startDrag() must come before the delta is applied, and endDrag()
        // before the command closes.
        score->startCmd();
        g->startDrag(ed);
        ed.delta = QPointF(dx, 0.0);
        ed.moveDelta = ed.delta;
        g->drag(ed);
        g->endDrag(ed);
        score->endCmd();
        ed.clearData();
    }

    std::vector<Measure*> m;
    EditData ed;
};

TEST_F(HairpinDragGroupTest, dynamicAloneMovesTheEndsOfItsHairpins)
{
    Hairpin* left = hairpin(Fraction(0, 1), Fraction(2, 4));
    Hairpin* right = hairpin(Fraction(2, 4), Fraction(4, 4));
    Dynamic* p = dynamic(Fraction(2, 4));
    // The pair is ordered: first the hairpin ending at the dynamic, then the one starting there.
    EXPECT_EQ(DynamicNearHairpinsDragGroup::adjacentHairpins(p), std::make_pair(left, right));

    auto g = p->getDragGroup([p](const Element* e) { return e == p; });
    ASSERT_NE(dynamic_cast<DynamicNearHairpinsDragGroup*>(g.get()), nullptr);
    // The distance between two neighbouring chords, so the dynamic lands on the next one and is
    // attached to its segment.
    dragRight(g.get(), sysX(crSeg(Fraction(3, 4))) - sysX(crSeg(Fraction(2, 4))));
    ASSERT_EQ(p->segment(), crSeg(Fraction(3, 4)));
    EXPECT_EQ(left->tick2(), Fraction(3, 4)) << "the first hairpin is longer";
    EXPECT_EQ(right->tick(), Fraction(3, 4));
    EXPECT_EQ(right->tick2(), Fraction(4, 4)) << "the second keeps its end";

    // One undo step restores both hairpins.
    score->undoRedo(true, nullptr);
    EXPECT_EQ(left->tick2(), Fraction(2, 4));
    EXPECT_EQ(right->tick(), Fraction(2, 4));
}

TEST_F(HairpinDragGroupTest, hairpinWithItsDynamics)
{
    Hairpin* h = hairpin(Fraction(0, 1), Fraction(2, 4));
    Dynamic* start = dynamic(Fraction(0, 1));
    Dynamic* end = dynamic(Fraction(2, 4));
    HairpinSegment* seg = first(h);
    // Accepts both the hairpin and its segment, since either may be asked about. The end marking
    // is left out on purpose.
    auto dragged = [&](const Element* e) { return e == start || e == h || e == seg; };

    // the marking's own group is disabled: it moves with the hairpin
    auto dg = start->getDragGroup(dragged);
    EXPECT_FALSE(dg->enabled());
    // an end marking not selected stays out
    auto g = seg->getDragGroup(dragged);
    ASSERT_NE(dynamic_cast<HairpinWithDynamicsDragGroup*>(g.get()), nullptr);
    dragRight(g.get(), sysX(crSeg(Fraction(1, 4))) - sysX(crSeg(Fraction(0, 1))));
    EXPECT_EQ(start->segment(), crSeg(Fraction(1, 4)));
    EXPECT_EQ(h->tick(), Fraction(1, 4));
    // The span 0 to 2/4 becomes 1/4 to 3/4: both ends shift by one quarter and the length stays
    // 2/4, even though the end marking remains at 2/4.
    EXPECT_EQ(h->tick2(), Fraction(3, 4)) << "the hairpin moved as a whole";
    EXPECT_EQ(end->segment(), crSeg(Fraction(2, 4))) << "the unselected end marking stays";

    // alone, with unselected markings, a hairpin moves alone
    auto alone = seg->getDragGroup([&](const Element* e) { return e == h || e == seg; });
    // The start marking still sits at the hairpin's start, but the predicate no longer accepts it,
    // so it does not join the drag.
    EXPECT_NE(dynamic_cast<SingleElementGroup*>(alone.get()), nullptr);
}

TEST_F(HairpinDragGroupTest, hairpinOverTwoSystemsMovesAlone)
{
    // The systems break at 8/4, so this hairpin gets one segment in each.
    Hairpin* h = hairpin(Fraction(6, 4), Fraction(10, 4));
    Dynamic* start = dynamic(Fraction(6, 4));
    Dynamic* end = dynamic(Fraction(10, 4));
    ASSERT_EQ(h->spannerSegments().size(), 2u);
    auto all = [](const Element*) { return true; };
    auto g = first(h)->getDragGroup(all);
    // Both markings count as dragged here, yet no joint group is formed, because the hairpin has
    // two segments.
    EXPECT_NE(dynamic_cast<SingleElementGroup*>(g.get()), nullptr);
    EXPECT_FALSE(start->getDragGroup(all)->enabled()) << "its hairpin is dragged";
    auto alone = end->getDragGroup([end](const Element* e) { return e == end; });
    // With only the end marking dragged, the hairpin's end can still follow it, even across
    // systems.
    EXPECT_NE(dynamic_cast<DynamicNearHairpinsDragGroup*>(alone.get()), nullptr);

    // a marking with no hairpin at its tick is dragged alone
    Dynamic* other = dynamic(Fraction(1, 4));
    // The predicate accepts everything, but the hairpin runs from 6/4 to 10/4 and does not touch
    // 1/4.
    EXPECT_NE(dynamic_cast<SingleElementGroup*>(other->getDragGroup(all).get()), nullptr);
}

}  // namespace tst_hairpindraggroups
