#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "notes/beam.h"
#include "notes/chord.h"
#include "libcanzo/chordfixture.h"
#include "notes/note.h"
#include "model/score.h"
#include "model/segment.h"
#include "notes/stem.h"

namespace tst_beamdistribute {

using namespace Cv;

// Beams whose chords are laid out with them: re-spacing the members of a
// distributed beam, and chords that a kneed beam leaves on the wrong side.

using DT = TDuration::DurationType;

class BeamChordsTest : public CvTest::OneMeasureFixture
{
protected:
    void SetUp() override
    {
        OneMeasureFixture::SetUp();
        sp = score->spatium();
        score->spatiumChanged(sp, sp);
        beam.reset(new Beam(score.get()));
    }

    // A one-note chord on line at tick, in the beam, laid out in its segment.
    Chord* member(const Fraction& tick, DT d, int line, Direction dir = Direction::UP)
    {
        Chord* c = addChord(tick, d);
        Note* n = new Note(score.get());
        n->setPitch(72 - line);
        n->setLine(line);
        c->add(n);
        c->setStemDirection(dir);
        c->computeUp();
        c->setStemDirection(Direction::AUTO);
        beam->add(c);
        c->setBeamMode(Beam::Mode::MID);
        c->layoutStem1();
        score->layoutChords1(c->segment(), 0);
        return c;
    }

    static double xOf(const Chord* c) { return c->segment()->x() + c->x(); }

    double sp = 0.0;
    std::unique_ptr<Beam> beam;
};

TEST_F(BeamChordsTest, DistributedMembersAreSpacedByTheirDurations)
{
    // sixteenth, sixteenth, eighth, sixteenth: equal shapes, so with room to
    // spare the gaps follow the springs' stretches 1 : 1 : 1 + 0.865617 ln 2
    const std::vector<std::pair<Fraction, DT>> notes {
        { Fraction(0, 16), DT::V_16TH }, { Fraction(1, 16), DT::V_16TH },
        { Fraction(2, 16), DT::V_EIGHTH }, { Fraction(4, 16), DT::V_16TH },
    };
    std::vector<Chord*> cs;
    for (const auto& n : notes) {
        cs.push_back(member(n.first, n.second, 4));
    }
    beam->setProperty(Pid::DISTRIBUTE, true);
    const double width = cs[0]->shape().minHorizontalDistance(cs[1]->shape());
    ASSERT_GT(width, 0.0);

    const double stretch[3] = { 1.0, 1.0, 1.0 + 0.865617 * std::log(2.0) };
    const double total = stretch[0] + stretch[1] + stretch[2];
    struct Case {
        double span;
        double gap1;
        double gap2;
    };
    const double wide = 20 * width;
    const Case cases[] = {
        { wide, wide * stretch[0] / total, wide * stretch[1] / total },
        { 2.5 * width, width, width },   // too narrow: every gap its minimum
    };
    for (const Case& c : cases) {
        // uneven segment positions, which the re-spacing evens out
        cs[0]->segment()->setPos(10.0, 0.0);
        cs[1]->segment()->setPos(10.0 + 0.1 * c.span, 0.0);
        cs[2]->segment()->setPos(10.0 + 0.2 * c.span, 0.0);
        cs[3]->segment()->setPos(10.0 + c.span, 0.0);
        for (int pass = 0; pass < 2; ++pass) {   // a second layout does not add up
            beam->layout2();
            EXPECT_NEAR(xOf(cs[0]), 10.0, 1e-9);
            EXPECT_NEAR(xOf(cs[1]) - xOf(cs[0]), c.gap1, 1e-9) << c.span << " pass " << pass;
            EXPECT_NEAR(xOf(cs[2]) - xOf(cs[1]), c.gap2, 1e-9) << c.span << " pass " << pass;
            EXPECT_NEAR(xOf(cs[3]), 10.0 + c.span, 1e-9);
        }
    }
}

TEST_F(BeamChordsTest, WithoutDistributeOrOutsideOneMeasureNothingMoves)
{
    Chord* a = member(Fraction(0, 8), DT::V_EIGHTH, 4);
    Chord* b = member(Fraction(1, 8), DT::V_EIGHTH, 4);
    Chord* c = member(Fraction(2, 8), DT::V_EIGHTH, 4);
    a->segment()->setPos(0.0, 0.0);
    b->segment()->setPos(5.0, 0.0);
    c->segment()->setPos(500.0, 0.0);
    beam->layout2();
    EXPECT_DOUBLE_EQ(b->x(), 0.0);

    // two members only: nothing inner to move
    beam->setProperty(Pid::DISTRIBUTE, true);
    beam->remove(c);
    beam->layout2();
    EXPECT_DOUBLE_EQ(b->x(), 0.0);
}

TEST_F(BeamChordsTest, AMemberWithoutLengthLeavesThePositionsAlone)
{
    // a length of 0 would make the shortest length 0 and the stretch
    // infinite; the first or an inner member without length
    for (int zero = 0; zero < 2; ++zero) {
        SCOPED_TRACE(zero);
        const Fraction start(4 * zero, 8);
        Chord* a = member(start, DT::V_EIGHTH, 4);
        Chord* b = member(start + Fraction(1, 8), DT::V_EIGHTH, 4);
        Chord* c = member(start + Fraction(2, 8), DT::V_EIGHTH, 4);
        a->segment()->setPos(0.0, 0.0);
        b->segment()->setPos(5.0, 0.0);
        c->segment()->setPos(40.0 * sp, 0.0);
        (zero ? b : a)->setTicks(Fraction(0, 1));
        b->setPos(1.5, 0.0);
        score->respace({ a, b, c });
        EXPECT_EQ(b->x(), 1.5);
    }
}

TEST_F(BeamChordsTest, AKneedBeamFlipsAChordOnItsWrongSide)
{
    // kneed by the users' directions: an up stem and a down stem on the
    // bottom line; between them a chord on the top line with its stem up
    Chord* low = member(Fraction(0, 8), DT::V_EIGHTH, 8, Direction::UP);
    Chord* high = member(Fraction(1, 8), DT::V_EIGHTH, 0, Direction::UP);
    Chord* lowDown = member(Fraction(2, 8), DT::V_EIGHTH, 8, Direction::DOWN);
    low->setStemDirection(Direction::UP);
    lowDown->setStemDirection(Direction::DOWN);
    low->segment()->setPos(0.0, 0.0);
    high->segment()->setPos(4 * sp, 0.0);
    lowDown->segment()->setPos(8 * sp, 0.0);
    beam->setUp(true);
    beam->layout();

    // the middle chord's note (line 0) lies above the beam: its stem turns down
    EXPECT_FALSE(high->up());
    EXPECT_TRUE(low->up());
    EXPECT_FALSE(lowDown->up());
    // laid out again as a down-stem chord: head at the origin, stem on its left
    EXPECT_DOUBLE_EQ(high->notes()[0]->x(), 0.0);
    EXPECT_LT(high->stem()->x(), high->notes()[0]->headBodyWidth() * 0.5);
    // no flat beam gives the two low notes' stems any length: the beam
    // slopes down from the up stem to the down one as steeply as a beam
    // may, each reaching a space past its note; the flipped stem reaches it
    // from y 0
    ASSERT_FALSE(beam->beamLines().empty());
    const QLineF line = beam->beamLines().front().line;
    EXPECT_GT(line.y2() - line.y1(), 2.0 * sp);
    EXPECT_GE(low->stem()->len(), sp - 1e-6);
    EXPECT_GE(lowDown->stem()->len(), sp - 1e-6);
    const double reach = high->stem()->len() + high->stem()->userLen();
    EXPECT_GT(reach, line.y1());
    EXPECT_LT(reach, line.y2());
}

}  // namespace tst_beamdistribute
