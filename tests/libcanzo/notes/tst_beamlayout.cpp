#include <gtest/gtest.h>

#include <vector>

#include "notes/beam.h"
#include "libcanzo/testelement.h"

namespace tst_beamlayout {

using namespace Cv;

// The beam geometry in spaces (one space = one raster unit here), with the
// default style: beam width 0.5, line distance 0.75, beamlets 1.3, a
// five-line staff; y grows downwards from the top line. Stems have no width
// so that the beam ends on the stem axes.

using Member = Beam::Member;

Beam::Frame frame(bool up = true)
{
    Beam::Frame f;
    f.up = up;
    f.spatium = 1.0;
    f.beamWidth = 0.5;
    f.beamDist = 0.75;
    f.minLen = 1.3;
    f.stemWidth = 0.0;
    f.lineDist = 1.0;
    f.lines = 5;
    return f;
}

// A chord whose stem starts at the note y and whose nearest note is near.
Member chord(double x, double y, double stemLen, int hooks = 1, double near = -1000, bool up = true)
{
    Member m;
    m.x = x;
    m.stemY = y;
    m.nearY = near == -1000 ? y : near;
    m.stemLen = stemLen;
    m.hooks = hooks;
    m.up = up;
    return m;
}

// Stem lengths: from the stem's start to its end.
std::vector<double> stems(const std::vector<Member>& ms, const Beam::Geometry& g)
{
    std::vector<double> v;
    for (size_t i = 0; i < ms.size(); ++i) {
        if (ms[i].stemmed) {
            v.push_back(std::abs(g.stemEnds[i] - ms[i].stemY));
        }
    }
    return v;
}

// Notes on lines: E4 4.5, F4 4.0, G4 3.5, B4 2.0, E5 1.0 (treble staff).
// Their default stem lengths up (from the chord's stem rules): 3.5, except
// E5 3.0 and B4 3.125 (shortened inside the staff).

void expectNear(const std::vector<double>& a, const std::vector<double>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i], b[i], 1e-9) << i;
    }
}

TEST(BeamGeometry, SlopeAndPositionFromTheOuterNotes)
{
    const struct {
        const char* name;
        std::vector<Member> members;
        bool noSlope;
        double g0;
        double gLast;
        std::vector<double> stemLens;
    } rows[] = {
        // flat on E4 E4: the outer edge sits on line 0.5 (allowed), stems keep their length
        { "E4 E4", { chord(0, 4.5, -3.5), chord(4, 4.5, -3.5) }, false, 0.5, 0.5, { 3.5, 3.5 } },
        // E4-E5 rises one space, not the 1.75 of half the interval
        { "E4 E5", { chord(0, 4.5, -3.5), chord(4, 1.0, -3.0) }, false, -1.5, -2.5, { 5.5, 3.0 } },
        // E4-F4: edges 0.25 and 0.0 move up to 0.0 and -0.25 (a line and a hang)
        { "E4 F4", { chord(0, 4.5, -3.5), chord(4, 4.0, -3.5) }, false, 0.0, -0.25, { 4.0, 3.75 } },
        // a concave group is flat, the middle stem keeps its own length
        { "E4 B4 E4", { chord(0, 4.5, -3.5), chord(4, 2.0, -3.125), chord(8, 4.5, -3.5) }, false,
          -1.625, -1.625, { 5.625, 3.125, 5.625 } },
        // noSlope flattens E4-G4: both stems reach the higher requirement
        { "E4 G4 flat", { chord(0, 4.5, -3.5), chord(4, 3.5, -3.5) }, true, -0.5, -0.5, { 4.5, 3.5 } },
        // the slope is at most 1/2: a wide interval over a short distance
        { "steep", { chord(0, 4.5, -3.5), chord(1, 1.0, -3.5) }, false, -2.5, -3.0, { 6.5, 3.5 } },
    };
    for (const auto& row : rows) {
        Beam::Frame f = frame();
        f.noSlope = row.noSlope;
        const Beam::Geometry g = Beam::computeGeometry(row.members, f);
        const double dx = row.members.back().x - row.members.front().x;
        EXPECT_NEAR(g.g0, row.g0, 1e-9) << row.name;
        EXPECT_NEAR(g.g0 + g.slope * dx, row.gLast, 1e-9) << row.name;
        expectNear(stems(row.members, g), row.stemLens);
    }
}

TEST(BeamGeometry, DownBeamsMoveDownToALine)
{
    // outer edge 3.7 lies between allowed places (3.5 and the line 4.0): it moves down to 4.0
    const std::vector<Member> ms { chord(0, -0.5, 3.7, 1, -1000, false), chord(4, -0.5, 3.7, 1, -1000, false) };
    const Beam::Geometry g = Beam::computeGeometry(ms, frame(false));
    EXPECT_NEAR(g.g0, 4.0, 1e-9);
    expectNear(stems(ms, g), { 4.0, 4.0 });

    // outside the staff nothing is snapped
    const std::vector<Member> low { chord(0, 4.5, 3.5, 1, -1000, false), chord(4, 4.5, 3.5, 1, -1000, false) };
    EXPECT_NEAR(Beam::computeGeometry(low, frame(false)).g0, 8.5, 1e-9);
}

TEST(BeamGeometry, MoreThanTwoBeamsLengthenTheStems)
{
    // 32nds: one more line distance for the third beam
    const std::vector<Member> ms { chord(0, 4.5, -3.5, 3), chord(4, 4.5, -3.5, 3) };
    Beam::Frame f = frame();
    f.quantize = false;
    const Beam::Geometry g = Beam::computeGeometry(ms, f);
    EXPECT_NEAR(g.g0, 4.5 - 3.5 - 0.75 - 0.5, 1e-9);
    expectNear(stems(ms, g), { 4.25, 4.25 });
}

TEST(BeamGeometry, UserPositionReplacesSlopeAndPlacement)
{
    const std::vector<Member> ms { chord(0, 4.5, -3.5), chord(4, 4.5, -3.5) };
    Beam::Frame f = frame();
    f.userModified = true;
    f.userPos = QPointF(-2, -1);
    const Beam::Geometry g = Beam::computeGeometry(ms, f);
    EXPECT_NEAR(g.g0, -2.0, 1e-9);
    EXPECT_NEAR(g.slope, 0.25, 1e-9);
    expectNear(stems(ms, g), { 6.0, 5.0 });
}

TEST(BeamGeometry, RestsGiveNoAnchor)
{
    std::vector<Member> ms { chord(0, 0, 0), chord(4, 4.5, -3.5), chord(8, 4.0, -3.5) };
    ms[0].stemmed = false;
    ms[0].nearY = -20;   // would make the group concave and pull the beam up
    const Beam::Geometry g = Beam::computeGeometry(ms, frame());
    EXPECT_NEAR(g.xFirst, 4.0, 1e-9);
    EXPECT_NEAR(g.g0, 0.0, 1e-9);   // as E4-F4
}

TEST(BeamGeometry, KneedBeamLiesMidway)
{
    // an up chord below, a down chord above: the centre line lies midway
    // between what the two stems need
    const std::vector<Member> ms { chord(0, 8.0, -3.5, 1, -1000, true), chord(4, -2.0, 3.5, 1, -1000, false) };
    const Beam::Geometry g = Beam::computeGeometry(ms, frame());
    EXPECT_NEAR(g.slope, 0.0, 1e-9);
    // up needs the centre at most 4.5 - 0.25, down at least 1.5 + 0.25: midway 3.0
    EXPECT_NEAR(g.stemEnds[0], 3.0, 1e-9);
    EXPECT_NEAR(g.stemEnds[1], 3.0, 1e-9);
    ASSERT_EQ(g.lines.size(), 1u);
    EXPECT_NEAR(g.lines[0].line.y1(), 3.0, 1e-9);
}

std::vector<std::pair<double, double>> linesOfLevel(const Beam::Geometry& g, int k)
{
    std::vector<std::pair<double, double>> v;
    for (const Beam::Line& l : g.lines) {
        if (l.level == k) {
            v.emplace_back(l.line.x1(), l.line.x2());
        }
    }
    return v;
}

using Spans = std::vector<std::pair<double, double>>;

TEST(BeamGeometry, LevelsRunsAndBeamlets)
{
    Beam::Frame f = frame();
    f.quantize = false;

    // dotted eighth + 16th: the 16th's beamlet points back
    {
        std::vector<Member> ms { chord(0, 4.5, -3.5, 1), chord(4, 4.5, -3.5, 2) };
        ms[1].offset = Fraction(3, 16);
        const Beam::Geometry g = Beam::computeGeometry(ms, f);
        EXPECT_EQ(linesOfLevel(g, 0), (Spans { { 0, 4 } }));
        EXPECT_EQ(linesOfLevel(g, 1), (Spans { { 4 - 1.3, 4 } }));
        // secondary lines lie one line distance towards the notes
        const double y0 = g.lines[0].line.y1();
        EXPECT_NEAR(g.lines[1].line.y1(), y0 + 0.75, 1e-9);
    }
    // 16th + dotted eighth: forward, and no longer than half the way to the next stem
    {
        std::vector<Member> ms { chord(0, 4.5, -3.5, 2), chord(2, 4.5, -3.5, 1) };
        ms[1].offset = Fraction(1, 16);
        const Beam::Geometry g = Beam::computeGeometry(ms, f);
        EXPECT_EQ(linesOfLevel(g, 1), (Spans { { 0, 1.0 } }));
    }
    // eighth, 16th, eighth: the inner 16th at 1/8 points forward; at 3/16 back
    {
        std::vector<Member> ms { chord(0, 4.5, -3.5, 1), chord(4, 4.5, -3.5, 2), chord(8, 4.5, -3.5, 1) };
        ms[1].offset = Fraction(1, 8);
        EXPECT_EQ(linesOfLevel(Beam::computeGeometry(ms, f), 1), (Spans { { 4, 5.3 } }));
        ms[1].offset = Fraction(3, 16);
        EXPECT_EQ(linesOfLevel(Beam::computeGeometry(ms, f), 1), (Spans { { 2.7, 4 } }));
    }
    // four 32nds with BEGIN32 on the third: level 2 in two runs
    {
        std::vector<Member> ms;
        for (int i = 0; i < 4; ++i) {
            ms.push_back(chord(4 * i, 4.5, -3.5, 3));
        }
        ms[2].mode = Beam::Mode::BEGIN32;
        const Beam::Geometry g = Beam::computeGeometry(ms, f);
        EXPECT_EQ(linesOfLevel(g, 0), (Spans { { 0, 12 } }));
        EXPECT_EQ(linesOfLevel(g, 1), (Spans { { 0, 12 } }));
        EXPECT_EQ(linesOfLevel(g, 2), (Spans { { 0, 4 }, { 8, 12 } }));
    }
    // four 64ths with BEGIN64 on the third: only level 3 is split
    {
        std::vector<Member> ms;
        for (int i = 0; i < 4; ++i) {
            ms.push_back(chord(4 * i, 4.5, -3.5, 4));
        }
        ms[2].mode = Beam::Mode::BEGIN64;
        const Beam::Geometry g = Beam::computeGeometry(ms, f);
        EXPECT_EQ(linesOfLevel(g, 2), (Spans { { 0, 12 } }));
        EXPECT_EQ(linesOfLevel(g, 3), (Spans { { 0, 4 }, { 8, 12 } }));
    }
    // a lone chord among rests gets a level-0 beamlet
    {
        std::vector<Member> ms { chord(0, 4.5, -3.5, 1), chord(4, 0, 0, 1) };
        ms[1].stemmed = false;
        EXPECT_EQ(linesOfLevel(Beam::computeGeometry(ms, f), 0), (Spans { { 0, 1.3 } }));
    }
}

TEST(BeamGeometry, FeatheredBeamSpreadsItsLevels)
{
    Beam::Frame f = frame();
    f.quantize = false;
    f.growLeft = 0.0;
    f.growRight = 1.0;
    std::vector<Member> ms { chord(0, 4.5, -3.5, 3), chord(4, 4.5, -3.5, 1), chord(8, 4.5, -3.5, 1) };
    const Beam::Geometry g = Beam::computeGeometry(ms, f);
    ASSERT_EQ(g.lines.size(), 3u);   // every level over the whole beam
    for (const Beam::Line& l : g.lines) {
        EXPECT_EQ(l.line.x1(), 0.0);
        EXPECT_EQ(l.line.x2(), 8.0);
        EXPECT_NEAR(l.line.y1(), g.lines[0].line.y1(), 1e-9);   // they meet at the left
        EXPECT_NEAR(l.line.y2(), g.lines[0].line.y2() + 0.75 * l.level, 1e-9);
    }
}

TEST(BeamGeometry, StemWidthCoversTheEndStems)
{
    Beam::Frame f = frame();
    f.stemWidth = 0.1;
    const std::vector<Member> up { chord(0, 4.5, -3.5), chord(4, 4.5, -3.5) };
    const Beam::Geometry g = Beam::computeGeometry(up, f);
    EXPECT_NEAR(g.xFirst, -0.1, 1e-9);
    EXPECT_NEAR(g.xLast, 4.0, 1e-9);
    const std::vector<Member> down { chord(0, 0, 3.5, 1, -1000, false), chord(4, 0, 3.5, 1, -1000, false) };
    Beam::Frame fd = frame(false);
    fd.stemWidth = 0.1;
    const Beam::Geometry h = Beam::computeGeometry(down, fd);
    EXPECT_NEAR(h.xFirst, 0.0, 1e-9);
    EXPECT_NEAR(h.xLast, 4.1, 1e-9);
}

}  // namespace tst_beamlayout
