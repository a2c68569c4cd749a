#include <gtest/gtest.h>

#include "layout/layoutties.h"
#include "layout/shape.h"
#include "libcanzo/slurtiefixture.h"
#include "spanners/tie.h"
#include "spanners/tiesegment.h"

namespace tst_layoutties {

using namespace Cv;
using namespace CvTest;

// The ties of a chord laid out on a system and entered in its skyline.
class LayoutTiesTest : public SlurTieFixture
{
protected:
    // Two systems of one measure each, a tie from the last beat of the first
    // to the first beat of the second.
    void SetUp() override
    {
        SlurTieFixture::SetUp();
        m = build(2);
        s1 = system({ m[0] }, 0.0);
        s2 = system({ m[1] }, 400.0);
        c1 = stemmed(chordAt(Fraction(3, 4)));
        c2 = stemmed(chordAt(Fraction(4, 4)));
        t = new Tie(score.get());
        t->setEndNote(c2->upNote());
        c1->upNote()->add(t);
        t->setTick2(c2->tick());
        t->setTrack2(c2->track());
    }

    static bool empty(const System* s) { return s->staff(0)->skyline().south().empty(); }

    std::vector<Measure*> m;
    System* s1 = nullptr;
    System* s2 = nullptr;
    Chord* c1 = nullptr;
    Chord* c2 = nullptr;
    Tie* t = nullptr;
};

TEST_F(LayoutTiesTest, ATieAcrossASystemBreakEntersBothSystems)
{
    layoutTies(c1, s1, Fraction(0, 1));
    ASSERT_FALSE(empty(s1));
    const Shape seg1 = t->frontSegment()->shape().translated(t->frontSegment()->pos());
    EXPECT_DOUBLE_EQ(s1->staff(0)->skyline().south().max(), seg1.bottom());

    // the end chord of the next system: the tie started before its first tick
    layoutTies(c2, s2, Fraction(4, 4));
    ASSERT_FALSE(empty(s2));
    EXPECT_EQ(t->backSegment()->system(), s2);
    const Shape seg2 = t->backSegment()->shape().translated(t->backSegment()->pos());
    EXPECT_DOUBLE_EQ(s2->staff(0)->skyline().south().max(), seg2.bottom());
}

TEST_F(LayoutTiesTest, ABackTieIsOnlyLaidOutWhenItComesFromAnEarlierSystem)
{
    layoutTies(c2, s2, Fraction(3, 4));
    EXPECT_TRUE(empty(s2));
}

TEST_F(LayoutTiesTest, InvisibleTiesAndHiddenStavesStayOutOfTheSkyline)
{
    layoutTies(c1, s1, Fraction(0, 1));
    t->frontSegment()->setVisible(false);
    s1->staff(0)->skyline().clear();
    layoutTies(c1, s1, Fraction(0, 1));
    EXPECT_TRUE(empty(s1));
    t->frontSegment()->setVisible(true);
    t->frontSegment()->setAutoplace(false);
    layoutTies(c1, s1, Fraction(0, 1));
    EXPECT_TRUE(empty(s1));

    s2->staff(0)->setShow(false);
    layoutTies(c2, s2, Fraction(4, 4));
    EXPECT_TRUE(empty(s2));
}

}  // namespace tst_layoutties
