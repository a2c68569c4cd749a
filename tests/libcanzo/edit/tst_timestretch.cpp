/*
 * Checks the two lengths of a tuplet member on a staff with a local time stretch: the global one
 * takes in the tuplet ratio alone, the actual one the stretch as well.
 */
#include <gtest/gtest.h>

#include "notes/durationelement.h"
#include "model/measure.h"
#include "model/segment.h"
#include "model/staff.h"
#include "libcanzo/testelement.h"
#include "signatures/timesig.h"
#include "notes/tuplet.h"

namespace tst_timestretch {

using namespace Cv;

class TestRest : public DurationElement
{
public:
    TestRest(Score* s, const Fraction& len) : DurationElement(s) { setTicks(len); }
    ElementType type() const override { return ElementType::REST; }
    TestRest* clone() const override { return new TestRest(*this); }
};

class TimeStretchTest : public CvTest::ElementTestBase
{
};

// The staff's local time signature stretches the played length: a local
// signature of half the global one halves the time each note takes.
TEST_F(TimeStretchTest, LocalTimeStretchDividesTheGlobalLength)
{
    Staff* staff = new Staff(score.get());
    score->staves().append(staff);
    Measure m(score.get());
    m.setTicks(Fraction(4, 4));
    Segment seg(&m, SegmentType::TimeSig, Fraction(0, 1));
    seg.setParent(&m);
    TimeSig ts(score.get());
    ts.setParent(&seg);
    ts.setTrack(0);
    ts.setStretch(Fraction(1, 2));
    staff->addTimeSig(&ts);

    Tuplet triplet(score.get());
    triplet.setRatio(Fraction(3, 2));
    TestRest r(score.get(), Fraction(1, 8));
    r.setTrack(0);
    triplet.add(&r);
    // 1/8 divided by 3/2 gives 1/12, and that divided by the stretch of 1/2 gives 1/6.
    EXPECT_EQ(r.globalTicks(), Fraction(1, 12));
    EXPECT_EQ(r.actualTicks(), Fraction(1, 6));
    // The rest, tuplet and signature live on the stack, so they are unhooked before they are
    // destroyed; the staff leaves the score's list before it is deleted.
    triplet.remove(&r);

    staff->removeTimeSig(&ts);
    score->staves().removeOne(staff);
    delete staff;
}

}  // namespace tst_timestretch
