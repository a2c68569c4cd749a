// Chord symbols and fretboard diagrams of a system lined up per staff at
// common heights, level by level, and added to the skylines where they end.

#include <gtest/gtest.h>

#include "marks/fretdiagram.h"
#include "text/harmony.h"
#include "libcanzo/linefixture.h"
#include "model/score.h"

namespace tst_harmonyalign {

using namespace Cv;
using namespace CvTest;

// Three empty measures in one system; chord symbols are put at eighths.
class HarmonyAlignTest : public LineFixture
{
protected:
    void SetUp() override
    {
        LineFixture::SetUp();
        ms = build(3, 1, false);
        sys = system({ ms[0], ms[1], ms[2] }, 0.0);
    }

    // The eighth counts from the start of the score, while x starts again every eight: eighth 9
    // gives tick 9/8 and x 5 sp. Steps of 5 sp keep symbols 3 sp wide and diagrams 4 sp wide from
    // overlapping, so a skyline lookup meets a single one.
    Segment* segmentAt(int eighth)
    {
        const Fraction tick(eighth, 8);
        Segment* s = score->tick2measure(tick)->getSegment(SegmentType::ChordRest, tick);
        s->setPos((eighth % 8) * 5.0 * sp, 0.0);
        return s;
    }
    // A chord symbol 3 sp wide and 2 sp tall whose height (y with offset) is y.
    Harmony* harmony(int eighth, double y, Placement p = Placement::ABOVE)
    {
        Harmony* h = new Harmony(score.get());
        h->setTrack(0);
        h->setPlacement(p);
        segmentAt(eighth)->add(h);
        h->setbbox(QRectF(0.0, -2.0 * sp, 3.0 * sp, 2.0 * sp));
        setHeight(h, y);
        return h;
    }
    // Takes the offset out of the position, so that position plus offset gives y: for y -10 and an
    // offset of -2 the position becomes -8. The x position is kept.
    static void setHeight(Element* e, double y) { e->setPos(e->ipos().x(), y - e->offset().y()); }

    std::vector<Segment*> segments() const
    {
        std::vector<Segment*> sl;
        for (Measure* m : ms) {
            for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
                sl.push_back(s);
            }
        }
        return sl;
    }
    // Collects the segments anew on each call, so symbols added or removed since the last call are
    // taken into account. With chordSymbols false the fretboard diagrams are aligned instead.
    void align(double maxAbove, double maxBelow, bool chordSymbols = true)
    {
        score->alignHarmonies(sys, segments(), chordSymbols, maxAbove, maxBelow);
    }
    static std::vector<double> heights(const std::vector<Harmony*>& hs)
    {
        std::vector<double> v;
        for (const Harmony* h : hs) {
            v.push_back(h->y());
        }
        return v;
    }

    std::vector<Measure*> ms;
    System* sys = nullptr;
};

TEST_F(HarmonyAlignTest, SymbolsWithinTheShiftJoinTheOutermostLevel)
{
    struct Case {
        const char* name;
        std::vector<double> before;
        Placement placement;
        double maxAbove;
        double maxBelow;
        std::vector<double> after;
    };
    // Above the staff the smallest y is outermost. With a shift of 3, -8 is 2 away from -10 and
    // joins it, while -4 is 6 away and forms a level of its own; a shift of 7 takes in all three.
    // Below the staff the largest y leads, so 108 joins 110.
    const Case cases[] = {
        { "two levels above", { -10, -8, -4 }, Placement::ABOVE, 3, 0, { -10, -10, -4 } },
        { "one level above", { -10, -8, -4 }, Placement::ABOVE, 7, 0, { -10, -10, -10 } },
        { "no shift", { -10, -8, -4 }, Placement::ABOVE, 0, 0, { -10, -8, -4 } },
        { "below-only shift", { -10, -8, -4 }, Placement::ABOVE, 0, 3, { -10, -8, -4 } },
        { "two levels below", { 110, 108, 104 }, Placement::BELOW, 0, 3, { 110, 110, 104 } },
        { "below, within 0.001 of no shift", { 110, 108, 104 }, Placement::BELOW, 0.0005, -0.0005, { 110, 108, 104 } },
    };
    // Runs on through the cases: six cases of three symbols use eighths 0 to 17, within the 24 of
    // the three measures.
    int eighth = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Harmony*> hs;
        for (double y : c.before) {
            hs.push_back(harmony(eighth++, y, c.placement));
        }
        align(c.maxAbove, c.maxBelow);
        EXPECT_EQ(heights(hs), c.after);
        for (Harmony* h : hs) {
            // Taken off the segment before deletion, since the next case's align() walks the same
            // segments and would meet a dangling pointer.
            static_cast<Segment*>(h->parent())->remove(h);
            delete h;
        }
    }
}

TEST_F(HarmonyAlignTest, LevelsBeyondTheTenthStayUnaligned)
{
    // eleven pairs, each pair 1 apart and the pairs 10 apart
    std::vector<Harmony*> hs;
    // The shift of 3 joins the two symbols of a pair but cannot bridge the 10 between pairs, so
    // there are eleven levels, from -200 to -100.
    for (int k = 0; k < 11; ++k) {
        hs.push_back(harmony(2 * k, -200.0 + 10.0 * k));
        hs.push_back(harmony(2 * k + 1, -199.0 + 10.0 * k));
    }
    align(3, 3);
    // Only the second symbol of a pair has to move, for instance from -199 to -200 in the first
    // pair.
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(hs[size_t(2 * k + 1)]->y(), -200.0 + 10.0 * k) << k;
    }
    EXPECT_EQ(hs[20]->y(), -100.0);
    EXPECT_EQ(hs[21]->y(), -99.0);
}

TEST_F(HarmonyAlignTest, MovedAndInvisibleSymbolsFollowButNeverLead)
{
    Harmony* level = harmony(0, -10);
    Harmony* lead = harmony(1, -8);
    Harmony* userMoved = harmony(1, -20);
    // Marks the offset as set by hand. Otherwise -20 would be the outermost height and the symbol
    // would set a level itself.
    userMoved->setPropertyFlags(Pid::OFFSET, PropertyFlags::UNSTYLED);
    Harmony* invisible = harmony(2, -12);
    invisible->setVisible(false);
    // the segment's first symbol lies below, so the segment is skipped above
    Harmony* firstBelow = harmony(3, 130, Placement::BELOW);
    // At -9 it is within 3 of the level at -10, so only the skipping of its segment explains that
    // it stays.
    Harmony* otherSide = harmony(3, -9);

    align(3, 0);
    EXPECT_EQ(level->y(), -10.0);
    EXPECT_EQ(lead->y(), -10.0);
    EXPECT_EQ(userMoved->y(), -22.0);   // carried by the lead's move
    EXPECT_EQ(invisible->y(), -10.0);
    EXPECT_EQ(otherSide->y(), -9.0);
    EXPECT_EQ(firstBelow->y(), 130.0);
}

TEST_F(HarmonyAlignTest, MovedSymbolsEnterTheSkylineWhereTheyEnd)
{
    harmony(0, -10.0 * sp);
    Harmony* h = harmony(1, -8.0 * sp);
    const SkylineLine& north = sys->staff(0)->skyline().north();
    const Segment* s = static_cast<const Segment*>(h->parent());
    // A point 1 sp inside the symbol, which is 3 sp wide, in the system's x coordinates: segment
    // position plus measure position.
    const double x = s->pos().x() + s->measure()->pos().x() + sp;
    align(3.0 * sp, 0);
    EXPECT_EQ(north.find(x)->y, -12.0 * sp);   // new top: 2 sp over the height
}

TEST_F(HarmonyAlignTest, FretDiagramsAlignAndBringTheirChordSymbol)
{
    std::vector<FretDiagram*> fds;
    for (int i = 0; i < 2; ++i) {
        FretDiagram* fd = new FretDiagram(score.get());
        fd->setTrack(0);
        fd->setPlacement(Placement::ABOVE);
        segmentAt(i)->add(fd);
        fd->setbbox(QRectF(0.0, -4.0 * sp, 4.0 * sp, 4.0 * sp));
        setHeight(fd, i == 0 ? -10.0 * sp : -8.0 * sp);
        Harmony* h = new Harmony(score.get());
        fd->add(h);
        h->setbbox(QRectF(0.0, -2.0 * sp, 3.0 * sp, 2.0 * sp));
        // Relative to the diagram: the symbol's top lies 4 sp + 2 sp = 6 sp above the diagram's
        // height, which gives -16 sp once the diagram is at -10 sp.
        h->setPos(0.0, -4.0 * sp);
        fds.push_back(fd);
    }
    // chord symbols alone: the diagrams are no chord symbols
    align(3.0 * sp, 0, true);
    EXPECT_EQ(fds[1]->y(), -8.0 * sp);

    // The same two diagrams, still 2 sp apart, now move because the pass is for diagrams.
    align(3.0 * sp, 0, false);
    EXPECT_EQ(fds[1]->y(), -10.0 * sp);
    const Segment* s = static_cast<const Segment*>(fds[1]->parent());
    const double x = s->pos().x() + s->measure()->pos().x() + sp;
    EXPECT_EQ(sys->staff(0)->skyline().north().find(x)->y, -16.0 * sp);   // the chord symbol's top
}

}  // namespace tst_harmonyalign
