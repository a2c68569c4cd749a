// Rests that fill the gaps a file left in a tuplet.

#include <gtest/gtest.h>

#include "model/measure.h"
#include "notes/rest.h"
#include "libcanzo/scorefixture.h"
#include "model/segment.h"
#include "notes/tuplet.h"

namespace tst_tupletmissing {

using namespace Cv;

class TupletMissing : public CvTest::ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        addPart(1);
        measure = appendMeasure();
    }

    // A tuplet of ratio r over base b at tick on track.
    Tuplet* tuplet(const Fraction& tick, const Fraction& r, const Fraction& base, int track = 1)
    {
        Tuplet* t = new Tuplet(score.get());
        t->setParent(measure);
        t->setTrack(track);
        t->setTick(tick);
        t->setRatio(r);
        t->setBaseLen(TDuration(base));
        t->setTicks(base * r.denominator());
        return t;
    }

    // A rest of nominal length len at tick on the tuplet's track, as a member.
    Rest* member(Tuplet* t, const Fraction& tick, const Fraction& len)
    {
        Rest* r = new Rest(score.get(), TDuration(len));
        r->setTrack(t->track());
        measure->getSegment(SegmentType::ChordRest, tick)->add(r);
        t->add(r);
        return r;
    }

    // (tick, nominal length) of every member, in order.
    static std::vector<std::pair<Fraction, Fraction>> layout(const Tuplet* t)
    {
        std::vector<std::pair<Fraction, Fraction>> l;
        for (const DurationElement* e : t->elements()) {
            l.emplace_back(e->tick().reduced(), e->ticks().reduced());
        }
        return l;
    }

    Measure* measure = nullptr;
};

using Layout = std::vector<std::pair<Fraction, Fraction>>;

TEST_F(TupletMissing, gapsBetweenMembersAndBeforeTheEndBecomeRests)
{
    // triplet eighths on beat 2: only the second eighth was read
    Tuplet* t = tuplet(Fraction(1, 4), Fraction(3, 2), Fraction(1, 8));
    member(t, Fraction(1, 4) + Fraction(1, 12), Fraction(1, 8));
    t->addMissingElements();
    EXPECT_EQ(layout(t), (Layout {
        { Fraction(1, 4), Fraction(1, 8) },
        { Fraction(1, 3), Fraction(1, 8) },
        { Fraction(5, 12), Fraction(1, 8) },
    }));
    for (const DurationElement* e : t->elements()) {
        EXPECT_EQ(e->tuplet(), t);
        EXPECT_EQ(e->track(), 1);
    }
    EXPECT_EQ(t->elementsDuration(), Fraction(3, 8));
}

TEST_F(TupletMissing, completeTupletIsLeftAlone)
{
    Tuplet* t = tuplet(Fraction(0, 1), Fraction(3, 2), Fraction(1, 8));
    member(t, Fraction(0, 1), Fraction(1, 4));
    member(t, Fraction(1, 6), Fraction(1, 8));
    t->addMissingElements();
    EXPECT_EQ(t->elements().size(), 2u);
}

TEST_F(TupletMissing, gapOfTwoBaseLengthsIsOneRestOfTheirSum)
{
    // quintuplet sixteenths: the first is there, four are missing
    Tuplet* t = tuplet(Fraction(0, 1), Fraction(5, 4), Fraction(1, 16));
    member(t, Fraction(0, 1), Fraction(1, 16));
    t->addMissingElements();
    EXPECT_EQ(layout(t), (Layout {
        { Fraction(0, 1), Fraction(1, 16) },
        { Fraction(1, 20), Fraction(1, 4) },
    }));
}

TEST_F(TupletMissing, nestedTupletCountsInTheOuterTime)
{
    // outer triplet of quarters over a half; inside, a triplet of eighths
    // taking the first quarter, with its last eighth missing
    Tuplet* outer = tuplet(Fraction(0, 1), Fraction(3, 2), Fraction(1, 4));
    Tuplet* inner = tuplet(Fraction(0, 1), Fraction(3, 2), Fraction(1, 8));
    outer->add(inner);
    member(inner, Fraction(0, 1), Fraction(1, 8));
    member(inner, Fraction(1, 18), Fraction(1, 8));
    member(outer, Fraction(1, 6), Fraction(1, 2));
    inner->addMissingElements();
    EXPECT_EQ(layout(inner), (Layout {
        { Fraction(0, 1), Fraction(1, 8) },
        { Fraction(1, 18), Fraction(1, 8) },
        { Fraction(1, 9), Fraction(1, 8) },
    }));
    outer->addMissingElements();
    EXPECT_EQ(outer->elements().size(), 2u);
}

TEST_F(TupletMissing, occupiedPlaceAndMissingMeasureAddNothing)
{
    Tuplet* t = tuplet(Fraction(0, 1), Fraction(3, 2), Fraction(1, 8));
    member(t, Fraction(1, 12), Fraction(1, 8));
    // something of the same track outside the tuplet stands in the gap
    Rest* other = new Rest(score.get(), TDuration(Fraction(1, 8)));
    other->setTrack(1);
    measure->getSegment(SegmentType::ChordRest, Fraction(0, 1))->add(other);
    t->addMissingElements();
    EXPECT_EQ(layout(t), (Layout {
        { Fraction(1, 12), Fraction(1, 8) },
        { Fraction(1, 6), Fraction(1, 8) },
    }));
    EXPECT_EQ(other->tuplet(), nullptr);

    Tuplet loose(score.get());
    loose.setRatio(Fraction(3, 2));
    loose.setBaseLen(TDuration(Fraction(1, 8)));
    loose.setTicks(Fraction(1, 4));
    loose.addMissingElements();
    EXPECT_TRUE(loose.elements().empty());
}

}  // namespace tst_tupletmissing
