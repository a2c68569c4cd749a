#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QImage>
#include <QPainter>

#include "notes/beam.h"
#include "notes/stem.h"
#include "libcanzo/systemfixture.h"
#include "text/text.h"
#include "notes/tuplet.h"

namespace tst_tupletlayout {

using namespace Cv;

using DT = TDuration::DurationType;

// Tuplets over chords placed by hand: whether they show a bracket, whether
// they wait for cross-staff beams, and where their bracket line lies.
class TupletLayoutTest : public CvTest::SystemFixture
{
protected:
    // n chords of length d on line 4 from tick, a tuplet of them.
    Tuplet* triplet(const Fraction& tick, DT d, int n = 3, int track = 0)
    {
        Tuplet* t = new Tuplet(score.get());
        tuplets.emplace_back(t);
        t->setRatio(Fraction(3, 2));
        t->setTrack(track);
        for (int i = 0; i < n; ++i) {
            const Fraction at = tick + TDuration(d).fraction() * Fraction(2, 3) * i;
            Chord* c = chord(at, track, { 4 }, 4.0 * (members.size() + 1), d);
            c->setTicks(TDuration(d).fraction() * Fraction(2, 3));
            members.push_back(c);
            t->add(c);
        }
        return t;
    }
    // A beam over the chords, laid out to its direction.
    Beam* beamOver(const std::vector<Chord*>& cs)
    {
        Beam* b = new Beam(score.get());
        beams.emplace_back(b);
        for (Chord* c : cs) {
            b->add(c);
            layoutChords({ c });
        }
        b->layout1();
        return b;
    }

    // Three quarters on the middle line of a one-measure system (stems
    // down, head tops 1.5 spaces below the top line), laid out, in a tuplet
    // of the measure with direction d.
    Tuplet* quarterTriplet(Direction d, bool autoplace = false)
    {
        setUpSystem(1, 1);
        Tuplet* t = triplet(Fraction(0, 1), DT::V_QUARTER);
        layoutChords({ members[0], members[1], members[2] });
        t->setParent(ml[0]);
        t->setDirection(d);
        t->setAutoplace(autoplace);
        return t;
    }

    std::vector<Chord*> members;
    std::vector<std::unique_ptr<Tuplet>> tuplets;
    std::vector<std::unique_ptr<Beam>> beams;
};

TEST_F(TupletLayoutTest, AutomaticBracket)
{
    setUpSystem(1, 2);
    // three eighths in their own beam: the number stands at the beam
    Tuplet* beamed = triplet(Fraction(0, 1), DT::V_EIGHTH);
    const Beam* b = beamOver(members);
    EXPECT_FALSE(beamed->computeHasBracket(b->up()));
    // the number forced to the heads' side
    EXPECT_TRUE(beamed->computeHasBracket(!b->up()));
    // the bracket type decides over the beam
    beamed->setBracketType(Tuplet::BracketType::SHOW_BRACKET);
    EXPECT_TRUE(beamed->computeHasBracket(b->up()));

    // three quarters, unbeamed
    members.clear();
    Tuplet* quarters = triplet(Fraction(1, 4), DT::V_QUARTER);
    EXPECT_TRUE(quarters->computeHasBracket(true));
    quarters->setBracketType(Tuplet::BracketType::SHOW_NO_BRACKET);
    EXPECT_FALSE(quarters->computeHasBracket(true));

    // two triplets of sixteenths under one beam of six: a bracket each
    members.clear();
    Tuplet* first = triplet(Fraction(1, 1), DT::V_16TH);
    Tuplet* second = triplet(Fraction(9, 8), DT::V_16TH);
    const Beam* six = beamOver(members);
    EXPECT_TRUE(first->computeHasBracket(six->up()));
    EXPECT_TRUE(second->computeHasBracket(six->up()));
}

TEST_F(TupletLayoutTest, CrossWaitsForStavesAndLateBeams)
{
    setUpSystem(2, 1);
    Tuplet* plain = triplet(Fraction(0, 1), DT::V_QUARTER);
    EXPECT_FALSE(plain->cross());
    members[1]->setStaffMove(1);
    EXPECT_TRUE(plain->cross());
    members[1]->setStaffMove(0);

    // a nested tuplet's chord on another staff counts
    Tuplet outer(score.get());
    outer.add(plain);
    EXPECT_FALSE(outer.cross());
    members[2]->setStaffMove(1);
    EXPECT_TRUE(outer.cross());
    outer.remove(plain);
    members[2]->setStaffMove(0);

    // a beam whose second chord is moved up to the staff above is laid out
    // after the staves, so the tuplet over its first chord waits as well
    Beam* b = new Beam(score.get());
    beams.emplace_back(b);
    Chord* own = members[0];
    Chord* moved = chord(Fraction(0, 1), 4, { 4 }, 8.0, DT::V_EIGHTH, -1);
    b->add(own);
    b->add(moved);
    EXPECT_TRUE(plain->cross());
    moved->setStaffMove(0);
    EXPECT_FALSE(plain->cross());
}

TEST_F(TupletLayoutTest, BracketLineSlopeAndStaffClearance)
{
    // the slope is clamped to 0.5, keeping the outer (higher) end
    const std::vector<Tuplet::Extent> steep { { 0.0, 0.0 }, { 4.0, -4.0 } };
    auto line = Tuplet::bracketLine(0.0, 4.0, steep, 0.75, 0.5, true, nullptr);
    EXPECT_DOUBLE_EQ(line.first, -2.75);
    EXPECT_DOUBLE_EQ(line.second, -4.75);
    // below, mirrored: the lower end is kept
    const std::vector<Tuplet::Extent> falling { { 0.0, 0.0 }, { 4.0, 4.0 } };
    line = Tuplet::bracketLine(0.0, 4.0, falling, 0.75, 0.5, false, nullptr);
    EXPECT_DOUBLE_EQ(line.first, 2.75);
    EXPECT_DOUBLE_EQ(line.second, 4.75);

    // an inner extent higher than the line pushes it out
    const std::vector<Tuplet::Extent> peak { { 0.0, 0.0 }, { 2.0, -2.0 }, { 4.0, 0.0 } };
    line = Tuplet::bracketLine(0.0, 4.0, peak, 0.75, 0.5, true, nullptr);
    EXPECT_DOUBLE_EQ(line.first, -2.75);
    EXPECT_DOUBLE_EQ(line.second, -2.75);

    // three quarters with stems down and head tops at 1.5 inside the staff:
    // the extents (head top - 0.5) put the line at 0.25; outside the staff
    // (the hook tips 0.5 above the top line) it moves to -1.25
    const struct { double vHead; bool outside; double y; } rows[] = {
        { 0.5, false, 0.25 },
        { 0.5, true, -1.25 },
        { 1.0, true, -1.75 },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "clearance " << r.vHead << (r.outside ? " outside" : ""));
        const double e = 1.5 - r.vHead;
        const std::vector<Tuplet::Extent> flat { { 0.0, e }, { 2.0, e }, { 4.0, e } };
        const double limit = -r.vHead;
        line = Tuplet::bracketLine(0.0, 4.0, flat, 0.75, 0.5, true, r.outside ? &limit : nullptr);
        EXPECT_DOUBLE_EQ(line.first, r.y);
        EXPECT_DOUBLE_EQ(line.second, r.y);
    }
}

// Quarters with stems down and their number and bracket above.
TEST_F(TupletLayoutTest, BracketAboveQuartersClearsTheStaff)
{
    Tuplet* t = quarterTriplet(Direction::UP);
    const Note* n = members[0]->upNote();
    const double headLeft = n->pagePos().x() + n->bbox().left();
    const double headRight = members[2]->upNote()->pagePos().x() + members[2]->upNote()->bbox().right();
    const double headTop = n->pagePos().y() + n->bbox().top() - t->pagePos().y();
    ASSERT_NEAR(headTop, 1.5 * sp, 0.1 * sp) << "inside the staff";
    for (bool outside : { true, false }) {
        SCOPED_TRACE(outside);
        score->style().set(Sid::tupletOufOfStaff, outside);
        t->layout();
        ASSERT_TRUE(t->hasBracket());
        const std::vector<QPointF>& b = t->bracket();
        ASSERT_EQ(b.size(), 6u);
        // the hook tips half a space above the staff, else half a space above the heads
        const double y = outside ? -1.25 * sp : headTop - 1.25 * sp;
        EXPECT_NEAR(b[1].y(), y, 1e-6);
        EXPECT_NEAR(b[4].y(), y, 1e-6);
        EXPECT_NEAR(b[0].y(), y + 0.75 * sp, 1e-6) << "the hooks point at the notes";
        const QPointF origin = t->pagePos();
        EXPECT_NEAR(b[1].x() + origin.x(), headLeft - 0.5 * sp, 1e-6);
        EXPECT_NEAR(b[4].x() + origin.x(), headRight, 1e-6);
        // the bracket breaks around the centred number
        const QRectF nb = t->number()->bbox().translated(t->number()->pos());
        EXPECT_NEAR(nb.center().x(), (b[1].x() + b[4].x()) * 0.5, 1e-6);
        EXPECT_NEAR(b[2].x(), nb.left() - 0.25 * sp, 1e-6);
        EXPECT_NEAR(b[3].x(), nb.right() + 0.25 * sp, 1e-6);
    }
}

TEST_F(TupletLayoutTest, NumberFollowsTheNumberType)
{
    Tuplet* t = quarterTriplet(Direction::AUTO);
    const struct {
        Tuplet::NumberType type;
        const char* text;   // null: no number
    } rows[] = {
        { Tuplet::NumberType::SHOW_NUMBER, "3" },
        { Tuplet::NumberType::SHOW_RELATION, "3:2" },
        { Tuplet::NumberType::NO_TEXT, nullptr },
        { Tuplet::NumberType::SHOW_NUMBER, "3" },
    };
    for (const auto& r : rows) {
        t->setNumberType(r.type);
        t->layout();
        if (r.text) {
            ASSERT_NE(t->number(), nullptr);
            EXPECT_EQ(t->number()->plainText(), r.text);
            EXPECT_EQ(t->number()->tid(), Tid::TUPLET);
        } else {
            EXPECT_EQ(t->number(), nullptr);
        }
    }
}

TEST_F(TupletLayoutTest, DirectionFollowsStemsVoicesAndTheProperty)
{
    Tuplet* t = quarterTriplet(Direction::AUTO);
    t->layout();
    EXPECT_FALSE(t->isUp());
    t->setDirection(Direction::UP);
    t->layout();
    EXPECT_TRUE(t->isUp());
    t->setDirection(Direction::AUTO);
    // a second voice in the measure: voice 1 goes up whatever its stems do
    chord(Fraction(0, 1), 1, { 8 }, 4.0, DT::V_WHOLE);
    t->layout();
    EXPECT_TRUE(t->isUp());
}

// A beamed triplet shows its number without bracket, half its height
// clear of the stem ends.
TEST_F(TupletLayoutTest, BeamedNumberStandsBeyondTheStems)
{
    setUpSystem(1, 1);
    Tuplet* t = triplet(Fraction(0, 1), DT::V_EIGHTH);
    Beam* b = beamOver(members);
    b->layout();
    t->setParent(ml[0]);
    t->setAutoplace(false);
    t->layout();
    EXPECT_FALSE(t->hasBracket());
    EXPECT_TRUE(t->bracket().empty());
    ASSERT_NE(t->number(), nullptr);
    const QRectF nb = t->number()->bbox().translated(t->number()->pos() + t->pagePos());
    for (Chord* c : members) {
        const QLineF stem = c->stem()->line().translated(c->stem()->pagePos());
        if (b->up()) {
            EXPECT_LE(nb.bottom(), std::min(stem.y1(), stem.y2()) - 0.5 * sp + 1e-6);
        } else {
            EXPECT_GE(nb.top(), std::max(stem.y1(), stem.y2()) + 0.5 * sp - 1e-6);
        }
    }
}

TEST_F(TupletLayoutTest, AutoplacementMovesClearOfTheSkyline)
{
    Tuplet* t = quarterTriplet(Direction::UP, true);
    // something 3 spaces high over the staff
    system->staff(0)->skyline().add(QRectF(0.0, -3.0 * sp, 40.0 * sp, 3.0 * sp));
    t->layout();
    const double bottom = t->pos().y() + t->shape().bottom();
    EXPECT_NEAR(bottom, -3.5 * sp, 1e-6) << "the minimum distance above the obstacle";
}

// An inner tuplet laid out first enters the skyline; the outer one keeps
// its minimum distance above it.
TEST_F(TupletLayoutTest, OuterTupletClearsTheInnerOne)
{
    Tuplet* inner = quarterTriplet(Direction::UP, true);
    Tuplet outer(score.get());
    outer.setRatio(Fraction(5, 4));
    outer.setTrack(0);
    outer.add(inner);
    outer.setParent(ml[0]);
    outer.setDirection(Direction::UP);
    inner->layout();
    outer.layout();
    // the closest vertical gap between parts of the two shapes over one another
    double gap = 1e9;
    for (const QRectF& o : outer.shape().translated(outer.pos())) {
        for (const QRectF& i : inner->shape().translated(inner->pos())) {
            if (o.right() > i.left() && i.right() > o.left()) {
                gap = std::min(gap, i.top() - o.bottom());
            }
        }
    }
    EXPECT_NEAR(gap, 0.5 * sp, 1e-6);
    outer.remove(inner);
}

TEST_F(TupletLayoutTest, DrawingLeavesTheNumbersGap)
{
    Tuplet* t = quarterTriplet(Direction::UP);
    t->layout();
    const std::vector<QPointF>& b = t->bracket();
    ASSERT_EQ(b.size(), 6u);
    QImage img(int(b[4].x() + 20), int(4 * sp), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.translate(10.0, 3.0 * sp);
        t->draw(&p);
    }
    auto inked = [&](double x) {
        for (int y = 0; y < img.height(); ++y) {
            if (qAlpha(img.pixel(int(x + 10.0), y))) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(inked((b[1].x() + b[2].x()) * 0.5));
    EXPECT_TRUE(inked((b[3].x() + b[4].x()) * 0.5));
    EXPECT_FALSE(inked((b[2].x() + b[3].x()) * 0.5)) << "no line behind the number";
}

}  // namespace tst_tupletlayout
