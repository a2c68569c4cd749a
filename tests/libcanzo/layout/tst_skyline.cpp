#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <vector>

#include "layout/shape.h"
#include "layout/skyline.h"
#include "layout/skylineline.h"

namespace tst_skyline {

using namespace Cv;

constexpr double LOW = -1000000.0;
constexpr double NORTH_GAP = 1000000.0;
constexpr double SOUTH_GAP = -1000000.0;

// The segments as "x:y:w" with x the running sum of the widths, which must
// also be the stored start of every segment.
std::string describe(const SkylineLine& l)
{
    std::ostringstream s;
    double x = 0.0;
    for (const SkylineSegment& seg : l) {
        EXPECT_NEAR(seg.x, x, 1e-6) << "stored x drifted from the running sum";
        s << x << ":" << seg.y << ":" << seg.w << " ";
        x += seg.w;
    }
    return s.str();
}

SkylineLine line(bool north, std::initializer_list<SkylineSegment> segs)
{
    SkylineLine l(north);
    for (const SkylineSegment& s : segs) {
        l.add(s.x, s.y, s.w);
    }
    return l;
}

// Merging pieces into a north line (smallest y wins) from a given start.
TEST(SkylineLine, AddNorth)
{
    struct Case {
        const char* what;
        std::initializer_list<SkylineSegment> start;
        SkylineSegment piece;
        const char* expected;
    };
    const Case cases[] = {
        { "into an empty line: gap first", {}, { 10, 5, 4 }, "0:1e+06:10 10:5:4 " },
        { "left of zero entirely", {}, { -3, 5, 2 }, "" },
        { "cut at zero", {}, { -3, 5, 5 }, "0:5:2 " },
        { "zero width at a segment start", { { 0, 5, 10 } }, { 0, 1, 0 }, "0:5:10 " },
        { "zero width at the line's end is kept", { { 0, 5, 10 } }, { 10, 7, 0 }, "0:5:10 10:7:0 " },
        { "lower piece inside a later segment", { { 0, 5, 10 }, { 10, 5, 10 } }, { 12, 8, 3 }, "0:5:10 10:5:10 " },
        { "higher piece inside: three pieces", { { 0, 10, 10 } }, { 3, 2, 4 }, "0:10:3 3:2:4 7:10:3 " },
        { "sliver on the left is not made", { { 0, 10, 10 } }, { 1e-8, 2, 4 }, "0:2:4 4:10:6 " },
        { "sliver on the right is not made", { { 0, 10, 10 } }, { 3, 2, 7 - 1e-8 }, "0:10:3 3:2:7 " },
        { "lower piece: only the part past the end", { { 0, 5, 10 } }, { 5, 8, 10 }, "0:5:10 10:8:5 " },
        { "equal height changes nothing", { { 0, 5, 10 } }, { 2, 5, 4 }, "0:5:10 " },
        { "covering every segment", { { 0, 10, 5 }, { 5, 7, 5 } }, { 0, 2, 10 }, "0:2:5 5:2:5 " },
        { "from inside one segment into the next",
          { { 0, 10, 10 }, { 10, 10, 10 } }, { 5, 0, 10 }, "0:10:5 5:0:5 10:0:5 15:10:5 " },
        { "from inside to past the end", { { 0, 5, 10 } }, { 5, 2, 10 }, "0:5:5 5:2:5 10:2:5 " },
        { "over a gap", { { 10, 5, 4 } }, { 2, 3, 4 }, "0:1e+06:2 2:3:4 6:1e+06:4 10:5:4 " },
        { "beyond the end: a gap between", { { 0, 5, 10 } }, { 12, 4, 3 }, "0:5:10 10:1e+06:2 12:4:3 " },
    };
    for (const Case& c : cases) {
        SkylineLine l = line(true, c.start);
        l.add(c.piece.x, c.piece.y, c.piece.w);
        EXPECT_EQ(describe(l), c.expected) << c.what;
    }
}

// A south line keeps the largest y and fills gaps with the low height.
TEST(SkylineLine, AddSouth)
{
    SkylineLine l(false);
    l.add(10, 5, 4);
    EXPECT_EQ(describe(l), "0:-1e+06:10 10:5:4 ");
    l.add(11, 8, 1);
    EXPECT_EQ(describe(l), "0:-1e+06:10 10:5:1 11:8:1 12:5:2 ");
    l.add(9, 2, 6);  // lower than everything but the gap
    EXPECT_EQ(describe(l), "0:-1e+06:9 9:2:1 10:5:1 11:8:1 12:5:2 14:2:1 ");
}

TEST(SkylineLine, AddRectangleAndShape)
{
    SkylineLine north(true);
    SkylineLine south(false);
    const Shape s = Shape(QRectF(0, -2, 4, 6));
    north.add(s);
    south.add(s);
    north.add(QRectF(4, 1, 2, 3));
    south.add(QRectF(4, 1, 2, 3));
    EXPECT_EQ(describe(north), "0:-2:4 4:1:2 ");
    EXPECT_EQ(describe(south), "0:4:4 4:4:2 ");
}

// The largest difference of heights over strictly overlapping segments.
TEST(SkylineLine, MinDistance)
{
    struct Case {
        const char* what;
        std::initializer_list<SkylineSegment> south;
        std::initializer_list<SkylineSegment> north;
        double expected;
    };
    const Case cases[] = {
        { "overlapping", { { 0, 10, 10 } }, { { 5, 8, 10 } }, 2.0 },
        { "clear", { { 0, 10, 10 } }, { { 5, 12, 10 } }, -2.0 },
        { "the largest of several",
          { { 0, 3, 5 }, { 5, 9, 5 }, { 10, 4, 10 } }, { { 0, 6, 12 }, { 12, 5, 8 } }, 3.0 },
        { "touching segments are not compared", { { 0, 10, 10 } }, { { 10, 0, 5 } }, 10.0 - NORTH_GAP },
        { "empty this line", {}, { { 0, 5, 10 } }, LOW },
        { "empty other line", { { 0, 5, 10 } }, {}, LOW },
        { "a zero-width segment overlaps nothing", { { 0, 5, 10 } }, { { 0, 50, 0 } }, LOW },
    };
    for (const Case& c : cases) {
        const SkylineLine s = line(false, c.south);
        const SkylineLine n = line(true, c.north);
        EXPECT_DOUBLE_EQ(s.minDistance(n), c.expected) << c.what;
    }
}

TEST(SkylineLine, MaxValidAndFind)
{
    SkylineLine n(true);
    EXPECT_EQ(n.max(), NORTH_GAP);
    EXPECT_EQ(n.find(3.0), n.end());
    n.append(0, NORTH_GAP, 5);
    EXPECT_EQ(n.max(), NORTH_GAP);  // only a gap
    EXPECT_FALSE(n.valid(*n.begin()));
    n.add(5, 7, 5);
    n.add(10, 3, 5);
    EXPECT_EQ(n.max(), 3.0);
    EXPECT_TRUE(n.valid(*(n.begin() + 1)));

    const SkylineLine& c = n;
    EXPECT_EQ(c.find(-1.0), c.begin());
    EXPECT_EQ(c.find(5.0), c.begin() + 1);
    EXPECT_EQ(c.find(9.9), c.begin() + 1);
    EXPECT_EQ(c.find(100.0), c.begin() + 2);

    SkylineLine s(false);
    EXPECT_EQ(s.max(), SOUTH_GAP);
    s.add(2, 4, 1);
    s.add(3, -6, 1);
    EXPECT_EQ(s.max(), 4.0);
}

// Whether pieces over a stretch, no higher (north) or lower (south) than a
// height, are sure to leave the line as it is.
TEST(SkylineLine, KeepsAStretch)
{
    const struct {
        const char* what;
        bool north;
        std::initializer_list<SkylineSegment> start;
        double x1, x2, y;
        bool keeps;
    } cases[] = {
        { "an empty line", true, {}, 0, 5, 3, false },
        { "above pieces at 3", true, { { 0, 2, 10 } }, 2, 5, 3, true },
        { "just as high", true, { { 0, 3, 10 } }, 2, 5, 3, true },
        { "a lower segment on the way", true, { { 0, 2, 4 }, { 4, 5, 2 }, { 6, 2, 4 } }, 1, 8, 3, false },
        { "the lower segment lies past the stretch", true, { { 0, 2, 4 }, { 4, 5, 2 } }, 1, 3, 3, true },
        { "a gap on the way", true, { { 0, 2, 4 }, { 6, 2, 4 } }, 1, 8, 3, false },
        { "the line ends inside the stretch", true, { { 0, 2, 4 } }, 1, 6, 3, false },
        { "the line ends where the stretch does", true, { { 0, 2, 4 } }, 1, 4, 3, false },
        { "a stretch before zero", true, { { 0, 2, 10 } }, -1, 4, 3, false },
        { "south: below pieces at 3", false, { { 0, 5, 10 } }, 2, 5, 3, true },
        { "south: a higher segment on the way", false, { { 0, 5, 4 }, { 4, 2, 6 } }, 2, 5, 3, false },
    };
    for (const auto& c : cases) {
        const SkylineLine l = line(c.north, c.start);
        EXPECT_EQ(l.keeps(c.x1, c.x2, c.y), c.keeps) << c.what;
    }
}

TEST(SkylineLine, InsertMovesTheStoredStartOfTheNextSegment)
{
    SkylineLine l(true);
    l.append(0, 5, 10);
    auto i = l.insert(l.find(0.0), 0, 2, 3);
    EXPECT_EQ(i, l.begin());
    EXPECT_EQ((l.begin() + 1)->x, 3.0);
    // a new segment ending before the next one's start leaves it
    l.append(20, 1, 1);
    l.insert(l.find(20.0), 13, 1, 2);
    EXPECT_EQ((l.begin() + 3)->x, 20.0);
}

// The line's height over x, walking the segments by their widths.
double heightAt(const SkylineLine& l, double x)
{
    double start = 0.0;
    for (const SkylineSegment& seg : l) {
        if (x < start + seg.w) {
            return seg.y;
        }
        start += seg.w;
    }
    return l.emptyHeight();
}

// Hundreds of pieces, a sweep of narrow strips from left to right over
// wider ones as a beam lies over its chords, then pieces anywhere, also
// into a line cleared and filled again: between any two edges the line
// has the extreme height of the pieces there.
TEST(SkylineLine, ManyPiecesMakeTheOutline)
{
    std::mt19937 random(7);
    auto quarter = [&random](int from, int to) { return 0.25 * double(from + int(random() % unsigned(to - from))); };
    for (bool north : { true, false }) {
        SCOPED_TRACE(north ? "north" : "south");
        SkylineLine l(north);
        for (int round = 0; round < 2; ++round) {
            l.clear();
            std::vector<QRectF> pieces;
            for (int i = 0; i < 150; ++i) {
                pieces.emplace_back(quarter(0, 1600), quarter(-40, 40), quarter(1, 40), 0.0);
            }
            std::sort(pieces.begin(), pieces.end(), [](const QRectF& a, const QRectF& b) { return a.x() < b.x(); });
            for (double x = 0.0; x < 400.0; x += 0.5) {
                pieces.emplace_back(x, quarter(-60, 60), 0.5, 0.0);
            }
            for (int i = 0; i < 200; ++i) {
                pieces.emplace_back(quarter(-20, 1700), quarter(-80, 80), quarter(1, 80), 0.0);
            }
            std::set<double> edges { 0.0 };
            for (const QRectF& r : pieces) {
                l.add(r.x(), r.y(), r.width());
                edges.insert(std::max(0.0, r.x()));
                edges.insert(std::max(0.0, r.x() + r.width()));
            }
            describe(l);   // checks the stored starts
            edges.insert(*edges.rbegin() + 1.0);
            for (auto e = edges.begin(); std::next(e) != edges.end(); ++e) {
                const double x = (*e + *std::next(e)) / 2.0;
                double expected = l.emptyHeight();
                for (const QRectF& r : pieces) {
                    if (r.x() <= x && x < r.x() + r.width()) {
                        expected = north ? std::min(expected, r.y()) : std::max(expected, r.y());
                    }
                }
                ASSERT_EQ(heightAt(l, x), expected) << "at " << x << " in round " << round;
            }
        }
    }
}

// Compacting gives back the free places wherever insertions left them and
// keeps the line: pieces merged afterwards make the line they make in one
// never compacted.
TEST(SkylineLine, CompactKeepsTheLine)
{
    struct Case {
        const char* name;
        std::vector<QRectF> before;   // the last ones leave the free places there
    };
    std::vector<QRectF> many;
    for (int i = 0; i < 40; ++i) {
        many.emplace_back(i * 2.0, double(i % 7), 1.5, 0.0);
    }
    std::vector<QRectF> middle = many;
    middle.emplace_back(30.25, -3.0, 0.5, 0.0);
    std::vector<QRectF> start = many;
    start.emplace_back(0.0, -9.0, 0.5, 0.0);
    const Case cases[] = {
        { "empty", {} },
        { "free places at the end", many },
        { "free places in the middle", middle },
        { "free places at the start", start },
    };
    const std::vector<QRectF> after { QRectF(3.0, -5.0, 40.0, 0.0), QRectF(100.0, 2.0, 3.0, 0.0),
                                      QRectF(10.5, -20.0, 0.25, 0.0) };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkylineLine compacted(true);
        SkylineLine plain(true);
        for (const QRectF& r : c.before) {
            compacted.add(r);
            plain.add(r);
        }
        ASSERT_GE(compacted.capacity(), compacted.size());
        compacted.compact();
        EXPECT_EQ(compacted.capacity(), compacted.size());
        EXPECT_EQ(describe(compacted), describe(plain));
        for (const QRectF& r : after) {
            compacted.add(r);
            plain.add(r);
        }
        EXPECT_EQ(describe(compacted), describe(plain));
        EXPECT_EQ(compacted.max(), plain.max());
    }
}

// A skyline adds top edges to the north line and bottom edges to the south line.
TEST(Skyline, AddAndMinDistance)
{
    Skyline a;
    a.add(QRectF(0, 0, 10, 10));
    a.add(QRectF(10, 5, 5, 0));  // height 0: the same y in both lines
    EXPECT_EQ(describe(a.north()), "0:0:10 10:5:5 ");
    EXPECT_EQ(describe(a.south()), "0:10:10 10:5:5 ");

    Skyline b;
    b.add(Shape(QRectF(2, -5, 4, 8)));
    EXPECT_DOUBLE_EQ(a.minDistance(b), 15.0);  // a's bottom 10 against b's top -5
    EXPECT_DOUBLE_EQ(b.minDistance(a), 3.0);

    a.clear();
    EXPECT_TRUE(a.north().empty());
    EXPECT_TRUE(a.south().empty());
    EXPECT_EQ(a.minDistance(b), LOW);
}

}  // namespace tst_skyline
