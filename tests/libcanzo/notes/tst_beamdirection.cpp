#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "notes/beam.h"
#include "model/measure.h"
#include "model/segment.h"
#include "layout/shape.h"
#include "layout/skyline.h"
#include "notes/stem.h"
#include "libcanzo/systemfixture.h"

namespace tst_beamdirection {

using namespace Cv;

// Beams of chords laid out in a system: the direction of a group of
// eighths, the beam's outline in the skyline, and cross-staff beams.

using DT = TDuration::DurationType;

class BeamSystemTest : public CvTest::SystemFixture
{
protected:
    // A beam over one chord per entry of lines (one note each), an eighth
    // apart in track in measure m, segments 4 spaces apart.
    Beam* group(const std::vector<int>& lines, int track = 0, int m = 0)
    {
        Beam* b = new Beam(score.get());
        beams.emplace_back(b);
        for (size_t i = 0; i < lines.size(); ++i) {
            Chord* c = chord(ml[size_t(m)]->tick() + Fraction(int(i), 8), track, { lines[i] }, 4.0 * (i + 1));
            c->setBeamMode(i == 0 ? Beam::Mode::BEGIN : Beam::Mode::MID);
            b->add(c);
        }
        return b;
    }
    static std::vector<Chord*> chords(const Beam* b)
    {
        std::vector<Chord*> v;
        for (ChordRest* cr : b->elements()) {
            v.push_back(static_cast<Chord*>(cr));
        }
        return v;
    }
    void layoutMembers(const Beam* b)
    {
        for (Chord* c : chords(b)) {
            layoutChords({ c });
        }
    }

    std::vector<std::unique_ptr<Beam>> beams;
};

TEST_F(BeamSystemTest, DirectionOfAGroupOfEighths)
{
    setUpSystem(1, 7);
    enum Extra { NONE, USER_UP_ON_SECOND, BEAM_DOWN, VOICE_TWO };
    const struct {
        std::vector<int> lines;
        Extra extra;
        bool up;
    } rows[] = {
        { { 6, 8 }, NONE, true },
        { { 0, 2 }, NONE, false },
        { { 2, 6 }, NONE, false },          // as far above as below, notes summing to 0
        { { 2, 6, 7 }, NONE, true },
        { { 0, 2 }, USER_UP_ON_SECOND, true },
        { { 6, 8 }, BEAM_DOWN, false },
        { { 6, 8 }, VOICE_TWO, false },     // the second voice of a measure with voices
    };
    int m = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.lines.size() << " notes from line " << r.lines[0] << ", extra " << r.extra);
        Beam* b = group(r.lines, r.extra == VOICE_TWO ? 1 : 0, m++);
        if (r.extra == USER_UP_ON_SECOND) {
            chords(b)[1]->setStemDirection(Direction::UP);
        } else if (r.extra == BEAM_DOWN) {
            b->setBeamDirection(Direction::DOWN);
        }
        layoutMembers(b);
        b->layout1();
        EXPECT_EQ(b->up(), r.up);
        for (const Chord* c : chords(b)) {
            EXPECT_EQ(c->up(), r.up);
        }
    }
}

TEST_F(BeamSystemTest, AFlippedChordGetsANewStemX)
{
    setUpSystem();
    // on their own, the low note points up and the high one down; the group points up
    Beam* b = group({ 8, 0, 9 });
    layoutMembers(b);
    Chord* high = chords(b)[1];
    ASSERT_FALSE(high->up());
    const double before = high->stem()->x();
    b->layout1();
    ASSERT_TRUE(high->up());
    // an up stem stands right of the head, a down stem at its left
    EXPECT_GT(high->stem()->x(), before + 0.5 * high->notes()[0]->headBodyWidth());
}

TEST_F(BeamSystemTest, BeamLinesEnterTheSkylineAsStrips)
{
    setUpSystem();
    score->style().set(Sid::stemWidth, QVariant::fromValue(Spatium(0.0)));
    // two eighths 4 spaces apart, the second 2 spaces higher: the beam
    // rises one space over the four
    Beam* b = group({ 8, 4 });
    layoutMembers(b);
    b->layout1();
    b->layout();
    ASSERT_EQ(b->beamLines().size(), 1u);
    const QLineF line = b->beamLines().front().line;
    ASSERT_NEAR(line.dx(), 4.0 * sp, 1e-9);
    ASSERT_NEAR(line.dy(), -1.0 * sp, 1e-9);

    const Shape shape = b->shape();
    ASSERT_EQ(shape.size(), 4);
    double x = line.x1();
    for (const ShapeElement& r : shape) {
        EXPECT_NEAR(r.x(), x, 1e-9);
        EXPECT_NEAR(r.width(), sp, 1e-9);
        EXPECT_NEAR(r.height(), 0.75 * sp, 1e-9);
        x += sp;
    }

    // in system coordinates, stepping up by a quarter space per strip
    Skyline sk;
    b->addSkyline(sk);
    std::vector<double> tops;
    for (const SkylineSegment& s : sk.north()) {
        if (sk.north().valid(s)) {
            tops.push_back(s.y);
        }
    }
    ASSERT_EQ(tops.size(), 4u);
    for (size_t i = 1; i < tops.size(); ++i) {
        EXPECT_NEAR(tops[i - 1] - tops[i], 0.25 * sp, 1e-9);
    }
    EXPECT_NEAR(tops[0], b->pos().y() + line.y1() - 0.25 * sp - 0.25 * sp, 1e-9);
}

// However the outline under it already stands, a beam leaves the skyline
// exactly as merging its strips one by one does.
TEST_F(BeamSystemTest, ABeamLeavesTheSkylineAsItsStripsDo)
{
    setUpSystem();
    // a falling line of eighths over 12 spaces: strips at many heights
    Beam* b = group({ 12, 10, 8, 6 });
    layoutMembers(b);
    b->layout1();
    b->layout();
    ASSERT_FALSE(b->beamLines().empty());
    QRectF box;
    for (const ShapeElement& r : b->shape()) {
        box |= r.translated(b->pos());
    }
    ASSERT_GT(box.width(), 8.0 * sp);
    auto segments = [](const SkylineLine& l) {
        std::vector<std::tuple<double, double, double>> v;
        for (const SkylineSegment& s : l) {
            v.emplace_back(s.x, s.y, s.w);
        }
        return v;
    };
    const struct {
        const char* what;
        std::vector<QRectF> before;
    } rows[] = {
        { "an empty skyline", {} },
        { "an outline beyond the beam on both sides", { box.adjusted(-sp, -sp, sp, sp) } },
        { "an outline just as high as the beam", { box } },
        { "an outline that ends under the beam", { box.adjusted(-sp, -sp, -2.0 * sp, sp) } },
        { "an outline that starts under the beam", { box.adjusted(2.0 * sp, -sp, sp, sp) } },
        { "an outline above only", { QRectF(0.0, box.top() - sp, box.right() + sp, sp) } },
        { "an outline below only", { QRectF(0.0, box.bottom(), box.right() + sp, sp) } },
        { "a narrow gap in a covering outline",
          { QRectF(0.0, box.top() - sp, box.center().x(), box.height() + 2.0 * sp),
            QRectF(box.center().x() + 0.1 * sp, box.top() - sp, box.width(), box.height() + 2.0 * sp) } },
        { "an outline a hair inside the beam's top",
          { QRectF(0.0, box.top() + 1e-3, box.right() + sp, box.height() - 2e-3) } },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        Skyline viaBeam;
        Skyline viaStrips;
        for (const QRectF& q : r.before) {
            viaBeam.add(q);
            viaStrips.add(q);
        }
        b->addSkyline(viaBeam);
        for (const ShapeElement& s : b->shape()) {
            viaStrips.add(s.translated(b->pos()));
        }
        EXPECT_EQ(segments(viaBeam.north()), segments(viaStrips.north()));
        EXPECT_EQ(segments(viaBeam.south()), segments(viaStrips.south()));
    }
}

// A beam longer than 32 spaces gets 32 wider strips, which still hold the
// whole slanted line and overshoot it by no more than its rise over one.
TEST_F(BeamSystemTest, AVeryLongBeamHasBoundedStrips)
{
    setUpSystem();
    score->style().set(Sid::stemWidth, QVariant::fromValue(Spatium(0.0)));
    Beam* b = new Beam(score.get());
    beams.emplace_back(b);
    // eight eighths 7 spaces apart, rising: about 49 spaces of beam
    for (int i = 0; i < 8; ++i) {
        Chord* c = chord(Fraction(i, 8), 0, { 8 - i / 2 }, 7.0 * (i + 1));
        c->setBeamMode(i == 0 ? Beam::Mode::BEGIN : Beam::Mode::MID);
        b->add(c);
    }
    layoutMembers(b);
    b->layout1();
    b->layout();
    ASSERT_EQ(b->beamLines().size(), 1u);
    const QLineF line = b->beamLines().front().line;
    ASSERT_GT(line.dx(), 40.0 * sp);
    ASSERT_LT(line.dy(), -0.1 * sp);

    const Shape shape = b->shape();
    ASSERT_EQ(shape.size(), 32);
    const double step = line.dx() / 32;
    const double rise = std::abs(line.dy()) / 32;
    const double half = 0.5 * score->styleP(Sid::beamWidth);
    double x = line.x1();
    for (const ShapeElement& r : shape) {
        EXPECT_NEAR(r.x(), x, 1e-9);
        EXPECT_NEAR(r.width(), step, 1e-9);
        // the line's height at both edges lies inside, half a beam away from them
        for (double ex : { r.left(), r.right() }) {
            const double y = line.y1() + line.dy() * (ex - line.x1()) / line.dx();
            EXPECT_LE(r.top(), y - half + 1e-9);
            EXPECT_GE(r.bottom(), y + half - 1e-9);
        }
        EXPECT_NEAR(r.height(), 2.0 * half + rise, 1e-9);
        x += step;
    }

    // the skyline takes the same strips
    Skyline sk;
    b->addSkyline(sk);
    int strips = 0;
    for (const SkylineSegment& s : sk.north()) {
        strips += sk.north().valid(s) ? 1 : 0;
    }
    EXPECT_EQ(strips, 32);
}

TEST_F(BeamSystemTest, CrossStaffBeamFollowsTheLowerStaff)
{
    setUpSystem(2, 1, 10.0);
    Beam* b = new Beam(score.get());
    beams.emplace_back(b);
    // E4 on the upper staff, C4 moved down to the lower one
    Chord* upper = chord(Fraction(0, 1), 0, { 8 }, 4.0);
    Chord* lower = chord(Fraction(1, 8), 0, { -2 }, 8.0, DT::V_EIGHTH, 1);
    for (Chord* c : { upper, lower }) {
        b->add(c);
        layoutChords({ c });
    }
    b->layout1();
    EXPECT_TRUE(b->cross());
    EXPECT_FALSE(upper->up());   // the top staff's chord points down to the beam
    EXPECT_TRUE(lower->up());
    b->layout();
    ASSERT_FALSE(b->beamLines().empty());
    const double y0 = b->beamLines().front().line.y1();

    setStaffY(1, 12.0 * sp);
    b->layout();
    EXPECT_NEAR(b->beamLines().front().line.y1() - y0, 1.0 * sp, 1e-9);
    // the stems still reach the beam from both sides
    EXPECT_FALSE(upper->up());
    EXPECT_TRUE(lower->up());
}

}  // namespace tst_beamdirection
