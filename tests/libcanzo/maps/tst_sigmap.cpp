/*
 * Exercises the time signature map, its events and the beat arithmetic of a single signature, with
 * expected values worked out at 480 ticks a quarter, so a 4/4 bar has 1920 ticks and a 3/4 bar
 * 1440. The map tests build a small map, often the one from fourThenThree(), then ask for bar
 * numbers, positions and snapped ticks. The XML tests pass through write() and read(), which work
 * in memory and hand back plain strings. Each test makes its own maps, so the tests share no state
 * and can run in any order.
 */
#include <gtest/gtest.h>

#include "signatures/sigevent.h"
#include "signatures/timesigfrac.h"
#include "maps/timesigmap.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

#include <QBuffer>

namespace tst_sigmap {

using Cv::BeatType;
using Cv::Fraction;
using Cv::SigEvent;
using Cv::TimeSigFrac;
using Cv::TimeSigMap;

// Bar and beat count from 0, and tick is what is left after the last whole beat. The text from
// pos() counts bars from 1 but beats from 0, so tick 4800 in fourThenThree() is {2, 2, 0} here and
// "3:2:0" there.
struct Position {
    int bar;
    int beat;
    int tick;
};

Position values(const TimeSigMap& map, int tick)
{
    Position p;
    map.tickValues(tick, &p.bar, &p.beat, &p.tick);
    return p;
}

// 4/4 at 0, 3/4 from 3840 (bar 2).
TimeSigMap fourThenThree()
{
    TimeSigMap map;
    map.add(0, Fraction(4, 4));
    map.add(3840, Fraction(3, 4));
    return map;
}

QString write(const TimeSigMap& map)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope destroys the writer before the buffer is read, so text it passes on only
        // at destruction is still part of the result.
        Cv::XmlWriter xml(nullptr, &buffer);
        map.write(xml);
    }
    return QString::fromUtf8(buffer.data());
}

// Reads a siglist document into map; returns the reader's error text.
QString read(TimeSigMap& map, const QString& doc, int fileDivision = 480)
{
    Cv::XmlReader e(doc.toUtf8());
    // Puts the reader on the root element, where map.read() takes over. Without this step the
    // reader would still stand before the siglist.
    EXPECT_TRUE(e.readNextStartElement());
    map.read(e, fileDivision);
    return e.hasError() ? e.errorString() : QString();
}

// With no event to count from, the map answers 4/4 for the signature but zero for positions: tick
// 5000 is not carried into the tick remainder, and bar 3 beat 1 leads back to tick 0. The round
// trip between ticks and positions therefore holds only once the map has events.
TEST(TimeSigMap, EmptyMapIsFourFour)
{
    const TimeSigMap map;
    const SigEvent e = map.timesig(12345);
    EXPECT_EQ(e.timesig(), Fraction(4, 4));
    EXPECT_EQ(e.nominal(), Fraction(4, 4));
    EXPECT_EQ(e.bar(), 0);
    const Position p = values(map, 5000);
    EXPECT_EQ(p.bar, 0);
    EXPECT_EQ(p.beat, 0);
    EXPECT_EQ(p.tick, 0);
    EXPECT_EQ(map.bar2tick(3, 1), 0);
    EXPECT_EQ(map.pos(5000), "1:0:0");
}

TEST(TimeSigMap, PositionsAcrossAChange)
{
    const TimeSigMap map = fourThenThree();
    EXPECT_EQ(map.timesig(3840).bar(), 2);
    EXPECT_EQ(map.timesig(3839).timesig(), Fraction(4, 4));
    // Two whole notes are 3840 ticks, so the Fraction overload must land on the same change as the
    // tick overload.
    EXPECT_EQ(map.timesig(Fraction(2, 1)).timesig(), Fraction(3, 4));
    const struct {
        int tick;
        const char* pos;
        int bar;
        int beat;
    } cases[] = {
        { 0, "1:0:0", 0, 0 },     { 479, "1:0:479", 0, 0 }, { 2000, "2:0:80", 1, 0 },
        { 3840, "3:0:0", 2, 0 },  { 4800, "3:2:0", 2, 2 },  { 5280, "4:0:0", 3, 0 },
        { 6721, "5:0:1", 4, 0 },  { 7000, "5:0:280", 4, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tick);
        EXPECT_EQ(map.pos(c.tick), c.pos);
        const Position p = values(map, c.tick);
        EXPECT_EQ(p.bar, c.bar);
        EXPECT_EQ(p.beat, c.beat);
        // tickValues() and bar2tick() must be inverses. For tick 2000, bar 1 beat 0 starts at 1920
        // and the remainder 80 brings it back to 2000.
        EXPECT_EQ(map.bar2tick(c.bar, c.beat) + p.tick, c.tick);
    }
    EXPECT_EQ(map.bar2tick(3, 0), 5280);
    EXPECT_EQ(map.bar2tick(1, 5), 1920 + 5 * 480);  // beats past the bar run on
}

// Bar numbers come from a running count that keeps its fraction and is cut down only for the
// answer. Here the count is 0.5 at 960, 1.5 at 1920 and 2.0625 at 3000. Cutting at each event
// instead would give bar 1 at 3000, not 2.
TEST(TimeSigMap, EventInsideABarGetsThatBarsNumber)
{
    TimeSigMap map;
    map.add(0, Fraction(4, 4));
    map.add(960, Fraction(2, 4));   // a 2/4 bar started half way through bar 0
    map.add(1920, Fraction(4, 4));  // one 2/4 bar later
    map.add(3000, Fraction(6, 8));  // 1080 ticks into a 4/4 bar
    EXPECT_EQ(map.timesig(960).bar(), 0);
    EXPECT_EQ(map.timesig(1920).bar(), 1);  // 1.5 bars counted
    EXPECT_EQ(map.timesig(3000).bar(), 2);  // 1.5 + 1080 / 1920
    EXPECT_EQ(map.pos(1920), "2:0:0");
    // One 6/8 bar of 1440 ticks after the event in bar 2 is bar 3, printed as 4.
    EXPECT_EQ(map.pos(3000 + 1440), "4:0:0");

    // Numbers follow every change of the map.
    map.del(960);
    // Without the 2/4 event the first 1920 ticks are one 4/4 bar, and 3000 lies at 1.5625 bars.
    EXPECT_EQ(map.timesig(1920).bar(), 1);
    EXPECT_EQ(map.timesig(3000).bar(), 1);
    // Adding at an occupied tick replaces the event, and the bar number 7 passed in is overwritten
    // by the map's own count. Counting uses the actual 2/4, not the nominal 4/4: 1920 / 960 gives
    // bar 2.
    map.add(0, SigEvent(Fraction(2, 4), Fraction(4, 4), 7));
    EXPECT_EQ(map.timesig(0).bar(), 0);
    EXPECT_EQ(map.timesig(0).nominal(), Fraction(4, 4));
    EXPECT_EQ(map.timesig(1920).bar(), 2);
    EXPECT_EQ(map.timesig(3000).bar(), 2);
    // The end of the range is exclusive: the event at 1920 goes, the one at 3000 stays and is
    // renumbered.
    map.clearRange(1, 3000);
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.timesig(3000).bar(), 3);  // 3000 / 960 = 3.125
    map.clearRange(5000, 6000);
    EXPECT_EQ(map.size(), 2u);
    map.clear();
    EXPECT_TRUE(map.empty());
}

// Ticks before the first event take its signature, but their position stays at zero. The event
// itself is numbered as if its 3/4 had run from tick 0: 1920 / 1440 is 1.33, hence bar 1. Bar 2
// then starts one 3/4 bar after 1920.
TEST(TimeSigMap, TickBeforeTheFirstEvent)
{
    TimeSigMap map;
    map.add(1920, Fraction(3, 4));
    EXPECT_EQ(map.timesig(0).timesig(), Fraction(3, 4));
    const Position p = values(map, 100);
    EXPECT_EQ(p.bar, 0);
    EXPECT_EQ(p.beat, 0);
    EXPECT_EQ(p.tick, 0);
    EXPECT_EQ(map.timesig(1920).bar(), 1);
    EXPECT_EQ(map.bar2tick(0, 0), 0);
    EXPECT_EQ(map.bar2tick(2, 1), 1920 + 1440 + 480);
}

// Equality looks at the actual signature alone, so differing nominal signatures and bar numbers do
// not matter. Numerator and denominator are compared separately and kept unreduced, which makes
// 2/4 and 4/8 different events.
TEST(SigEvent, ComparesActualSignatureTermByTerm)
{
    EXPECT_EQ(SigEvent(Fraction(3, 4), Fraction(6, 8), 1), SigEvent(Fraction(3, 4), Fraction(3, 4), 5));
    EXPECT_NE(SigEvent(Fraction(2, 4)), SigEvent(Fraction(4, 8)));
    EXPECT_EQ(SigEvent(Fraction(4, 8)).timesig().toString(), "4/8");

    const SigEvent empty;
    EXPECT_EQ(empty.timesig().numerator(), 0);
    EXPECT_EQ(empty.timesig().denominator(), 1);

    // The sign ends up on the numerator, leaving a positive denominator. The nominal signature,
    // not given here, takes the same normalised value.
    Fraction negative(3, 4);
    negative.setDenominator(-4);
    const SigEvent e(negative);
    EXPECT_EQ(e.timesig().numerator(), -3);
    EXPECT_EQ(e.timesig().denominator(), 4);
    EXPECT_EQ(e.nominal().toString(), "-3/4");
}

// raster() goes to the nearest grid line, raster1() down and raster2() up, with the grid starting
// afresh at the bar. In the last case 3900 lies 60 ticks into a 3/4 bar, and rounding up gives
// 5760, past the bar's end at 5280: the result is not clipped to the bar.
TEST(TimeSigMap, Snapping)
{
    const TimeSigMap map = fourThenThree();
    const struct {
        int t;
        int raster;
        int nearest;
        int down;
        int up;
    } cases[] = {
        { 700, 480, 480, 480, 960 },
        { 720, 480, 960, 480, 960 },  // halves go up
        { 960, 480, 960, 960, 960 },
        { 700, 0, 0, 0, 0 },          // raster 0: start of the bar
        { 2500, 0, 1920, 1920, 1920 },
        { 5400, 0, 5280, 5280, 5280 },
        { 4000, 1, 4000, 4000, 4000 },
        { 3900, 1920, 3840, 3840, 3840 + 1920 },  // a raster wider than the 3/4 bar
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.t << " raster " << c.raster);
        EXPECT_EQ(map.raster(c.t, c.raster), c.nearest);
        EXPECT_EQ(map.raster1(c.t, c.raster), c.down);
        EXPECT_EQ(map.raster2(c.t, c.raster), c.up);
    }
    // Step 0 stands for a whole bar, so its length depends on the signature at the tick; other
    // steps come back unchanged.
    EXPECT_EQ(map.rasterStep(100, 0), 1920);
    EXPECT_EQ(map.rasterStep(4000, 0), 1440);
    EXPECT_EQ(map.rasterStep(4000, 240), 240);

    // An empty map has no bar to snap to, so ticks pass through unchanged and the whole-bar step
    // is 0.
    const TimeSigMap empty;
    EXPECT_EQ(empty.raster(700, 480), 700);
    EXPECT_EQ(empty.raster2(700, 0), 700);
    EXPECT_EQ(empty.rasterStep(700, 0), 0);

    EXPECT_EQ(Cv::ticks_beat(8), 240);
    EXPECT_EQ(Cv::ticksPerMeasure(6, 8), 1440);
    EXPECT_EQ(Cv::rasterEval(1000, 0, 100, 2, 4, 0), 100);
}

// rtick counts from the start of the bar. The simple stressed beat sits at half the numerator
// rounded up: unit 2 of 4/4, 3 of 5/4 and 4 of 7/8, while the triple signatures 3/4 and 3/8 have
// none. Compound signatures do the same with groups of three units: 12/8 is stressed at its third
// group, 1440, and 9/8 nowhere after the downbeat.
TEST(TimeSigFrac, BeatTypes)
{
    const struct {
        int n;
        int d;
        int rtick;
        BeatType type;
    } cases[] = {
        { 6, 8, 0, BeatType::DOWNBEAT },
        { 6, 8, 720, BeatType::COMPOUND_UNSTRESSED },
        { 6, 8, 240, BeatType::COMPOUND_SUBBEAT },
        { 6, 8, 120, BeatType::SUBBEAT },
        { 4, 4, 960, BeatType::SIMPLE_STRESSED },
        { 4, 4, 480, BeatType::SIMPLE_UNSTRESSED },
        { 4, 4, 1440, BeatType::SIMPLE_UNSTRESSED },
        { 5, 4, 1440, BeatType::SIMPLE_STRESSED },
        { 5, 4, 960, BeatType::SIMPLE_UNSTRESSED },
        { 3, 4, 480, BeatType::SIMPLE_UNSTRESSED },
        { 3, 4, 960, BeatType::SIMPLE_UNSTRESSED },
        { 7, 8, 960, BeatType::SIMPLE_STRESSED },
        { 7, 8, 720, BeatType::SIMPLE_UNSTRESSED },
        { 12, 8, 1440, BeatType::COMPOUND_STRESSED },
        { 12, 8, 2160, BeatType::COMPOUND_UNSTRESSED },
        { 9, 8, 1440, BeatType::COMPOUND_UNSTRESSED },
        { 6, 4, 1440, BeatType::COMPOUND_UNSTRESSED },
        { 6, 4, 480, BeatType::COMPOUND_SUBBEAT },
        { 3, 8, 240, BeatType::SIMPLE_UNSTRESSED },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << "/" << c.d << " at " << c.rtick);
        EXPECT_EQ(TimeSigFrac(c.n, c.d).rtick2beatType(c.rtick), c.type);
    }
    EXPECT_TRUE(TimeSigFrac(6, 8).isCompound());
    // A numerator of 3 is divisible by three but makes a single group, so it counts as simple.
    EXPECT_FALSE(TimeSigFrac(3, 8).isCompound());
    EXPECT_EQ(TimeSigFrac(3, 4).dUnitTicks(), 480);
    EXPECT_EQ(TimeSigFrac(6, 8).dUnitTicks(), 240);
}

TEST(TimeSigFrac, StrongestBeatInRange)
{
    const TimeSigFrac common(4, 4);
    int beats = 0;
    int tick = -1;
    // Both ends are exclusive: the downbeat at 0 does not win, and the beats counted are 480, 960
    // and 1440.
    EXPECT_EQ(common.strongestBeatInRange(0, 1920, &beats, &tick), BeatType::SIMPLE_STRESSED);
    EXPECT_EQ(tick, 960);
    EXPECT_EQ(beats, 3);

    beats = 0;
    tick = -1;
    // No beat lies strictly between 0 and 480, so the weakest type comes back and tick keeps the
    // caller's value.
    EXPECT_EQ(common.strongestBeatInRange(0, 480, &beats, &tick), BeatType::SUBBEAT);
    EXPECT_EQ(beats, 0);
    EXPECT_EQ(tick, -1);

    // Among equal strengths the first wins, or the last when asked for.
    const TimeSigFrac triple(3, 4);
    EXPECT_EQ(triple.strongestBeatInRange(0, 1440, nullptr, &tick), BeatType::SIMPLE_UNSTRESSED);
    EXPECT_EQ(tick, 480);
    EXPECT_EQ(triple.strongestBeatInRange(0, 1440, nullptr, &tick, true), BeatType::SIMPLE_UNSTRESSED);
    EXPECT_EQ(tick, 960);
    EXPECT_EQ(common.strongestBeatInRange(100, 1920, nullptr, &tick, true), BeatType::SIMPLE_STRESSED);
    EXPECT_EQ(tick, 960);
    EXPECT_EQ(TimeSigFrac(5, 4).strongestBeatInRange(0, 2400, nullptr, &tick), BeatType::SIMPLE_STRESSED);
    EXPECT_EQ(tick, 1440);
    // A start on a unit counts from the next one.
    EXPECT_EQ(TimeSigFrac(6, 8).strongestBeatInRange(720, 1440, nullptr, &tick), BeatType::COMPOUND_SUBBEAT);
    EXPECT_EQ(tick, 960);
}

// Level 0 is the denominator's unit and each level halves it. For 4/4 that runs 480, 240, 120, 60,
// 30, 15, so 5 is the deepest level with whole ticks; the 240 of 6/8 ends at level 4. A tick on
// none of these grids gets the negative of the deepest level plus one: -6 and -5 here.
TEST(TimeSigFrac, SubbeatLevels)
{
    const TimeSigFrac common(4, 4);
    const TimeSigFrac compound(6, 8);
    const struct {
        const TimeSigFrac& sig;
        int rtick;
        int level;
    } cases[] = {
        { common, 0, 0 },     { common, 960, 0 },  { common, 240, 1 }, { common, 120, 2 },
        { common, 60, 3 },    { common, 15, 5 },   { common, 1, -6 },  { common, 5, -6 },
        { compound, 120, 1 }, { compound, 15, 4 }, { compound, 1, -5 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.sig.rtick2subbeatLevel(c.rtick), c.level) << c.rtick;
    }
    EXPECT_EQ(common.maxSubbeatLevel(), 5);
    EXPECT_EQ(compound.maxSubbeatLevel(), 4);
    // 640 is 5 times 2 to the 7th, so it can be halved seven times.
    EXPECT_EQ(TimeSigFrac(2, 3).maxSubbeatLevel(), 7);  // 640 ticks
    EXPECT_EQ(common.subbeatTicks(0), 480);
    EXPECT_EQ(common.subbeatTicks(2), 120);
    // Below the deepest level the division truncates: 480 / 64 is 7.5 and gives 7.
    EXPECT_EQ(common.subbeatTicks(6), 7);

    int tick = -1;
    EXPECT_EQ(common.strongestSubbeatLevelInRange(0, 480, &tick), 1);
    EXPECT_EQ(tick, 240);
    // Among equal levels the last tick is reported, 1440 rather than 480, whereas
    // strongestBeatInRange() takes the first unless told otherwise.
    EXPECT_EQ(common.strongestSubbeatLevelInRange(0, 1920, &tick), 0);
    EXPECT_EQ(tick, 1440);
    EXPECT_EQ(common.strongestSubbeatLevelInRange(100, 130, &tick), 2);
    EXPECT_EQ(tick, 120);
    EXPECT_EQ(common.strongestSubbeatLevelInRange(239, 242, &tick), 1);
    EXPECT_EQ(tick, 240);
    tick = -1;
    // The neighbouring 15-tick grid lines are 120 and 135, both outside the range, so nothing
    // matches and tick stays untouched.
    EXPECT_EQ(common.strongestSubbeatLevelInRange(121, 125, &tick), -6);
    EXPECT_EQ(tick, -1);
}

// Signatures without a bar length must not divide by zero or spin: the map
// keeps counting and the beat levels answer the weakest level.
TEST(TimeSigMap, SignaturesWithoutBarLength)
{
    TimeSigMap map;
    map.add(0, Fraction(4, 4));
    map.add(1920, Fraction(0, 4));
    map.add(3840, Fraction(3, 4));
    EXPECT_EQ(map.timesig(3840).bar(), 1);  // nothing counted after the empty bar
    const Position p = values(map, 2000);
    EXPECT_EQ(p.bar, 0);
    EXPECT_EQ(p.beat, 0);
    EXPECT_EQ(p.tick, 0);
    EXPECT_EQ(map.raster(2000, 0), 2000);
    // The 3/4 event keeps bar number 1, and one beat further on reads as bar 2, beat 1 in the
    // printed form.
    EXPECT_EQ(map.pos(3840 + 480), "2:1:0");

    TimeSigMap huge;
    // 1920 / 4096 truncates to 0 ticks, so this signature behaves like one with a zero numerator.
    huge.add(0, Fraction(1, 4096));  // shorter than a tick
    huge.add(1920, Fraction(4, 4));
    EXPECT_EQ(huge.raster2(100, 0), 100);
    EXPECT_EQ(huge.pos(1920), "1:0:0");

    // A denominator of 0 leaves no unit to divide by. Only tick 0 is still recognised, as the
    // downbeat; other ticks fall to the weakest type or a negative level.
    const TimeSigFrac noUnit(4, 0);
    EXPECT_EQ(noUnit.dUnitTicks(), 0);
    EXPECT_EQ(noUnit.rtick2beatType(0), BeatType::DOWNBEAT);
    EXPECT_EQ(noUnit.rtick2beatType(480), BeatType::SUBBEAT);
    EXPECT_EQ(noUnit.strongestBeatInRange(0, 1920), BeatType::SUBBEAT);
    EXPECT_EQ(noUnit.maxSubbeatLevel(), 0);
    EXPECT_LT(noUnit.rtick2subbeatLevel(10), 0);
    EXPECT_LT(noUnit.strongestSubbeatLevelInRange(0, 1920), 0);
    EXPECT_EQ(TimeSigFrac(-1, 4).rtick2beatType(480), BeatType::SIMPLE_STRESSED);
}

// Only the actual signature is written: the nominal 3/4 of the event at 5280 and the bar numbers
// leave no trace in the text. The match is exact, including the closing tags indented as deep as
// the children.
TEST(TimeSigMap, WritesSiglist)
{
    TimeSigMap map = fourThenThree();
    map.add(5280, SigEvent(Fraction(6, 8), Fraction(3, 4), 0));
    EXPECT_EQ(write(map),
              "<siglist>\n"
              "  <sig tick=\"0\">\n"
              "    <nom>4</nom>\n"
              "    <denom>4</denom>\n"
              "    </sig>\n"
              "  <sig tick=\"3840\">\n"
              "    <nom>3</nom>\n"
              "    <denom>4</denom>\n"
              "    </sig>\n"
              "  <sig tick=\"5280\">\n"
              "    <nom>6</nom>\n"
              "    <denom>8</denom>\n"
              "    </sig>\n"
              "  </siglist>\n");
}

// The nominal signatures equal the actual ones here, so the written form carries enough to restore
// them, and the bar numbers are counted again on reading. Comparing strings tells 4/8 from 2/4.
TEST(TimeSigMap, SiglistRoundTrips)
{
    TimeSigMap map;
    map.add(0, Fraction(4, 4));
    map.add(960, Fraction(2, 4));
    map.add(1920, Fraction(4, 8));
    map.add(4000, Fraction(7, 8));
    TimeSigMap copy;
    EXPECT_EQ(read(copy, write(map)), QString());
    // Must be fatal, because the loop advances both iterators but checks only the end of the
    // first.
    ASSERT_EQ(copy.size(), map.size());
    for (auto i = map.begin(), j = copy.begin(); i != map.end(); ++i, ++j) {
        EXPECT_EQ(i->first, j->first);
        EXPECT_EQ(i->second.timesig().toString(), j->second.timesig().toString());
        EXPECT_EQ(i->second.nominal().toString(), j->second.nominal().toString());
        EXPECT_EQ(i->second.bar(), j->second.bar());
    }
}

// A file division of 960 halves the ticks, so 1920, 3840 and 5760 land at 960, 1920 and 2880.
// Reading merges into the map: the event at 480 survives, and the sig without a tick replaces the
// one at 0. Unknown elements are skipped without an error.
TEST(TimeSigMap, ReadsFileTicksAndNominalSignatures)
{
    TimeSigMap map;
    map.add(0, Fraction(2, 2));
    map.add(480, Fraction(5, 4));
    const QString doc =
        "<siglist>"
        "<sig tick=\"1920\"><nom>3</nom><denom>-4</denom></sig>"
        "<sig tick=\"3840\"><nom>6</nom><denom>8</denom><nom2>3</nom2><denom2>4</denom2><x>1</x></sig>"
        "<sig><denom>2</denom></sig>"
        "<bogus/>"
        "<sig tick=\"5760\"><nom>5</nom><denom>8</denom><nom2>2</nom2></sig>"
        "</siglist>";
    EXPECT_EQ(read(map, doc, 960), QString());
    ASSERT_EQ(map.size(), 5u);

    const SigEvent first = map.timesig(0);  // replaced, nom 1 by default
    EXPECT_EQ(first.timesig().toString(), "1/2");
    EXPECT_EQ(map.timesig(480).timesig(), Fraction(5, 4));
    const SigEvent negative = map.timesig(960);
    EXPECT_EQ(negative.timesig().numerator(), -3);
    EXPECT_EQ(negative.timesig().denominator(), 4);
    const SigEvent nominal = map.timesig(1920);
    EXPECT_EQ(nominal.timesig().toString(), "6/8");
    EXPECT_EQ(nominal.nominal().toString(), "3/4");
    const SigEvent partial = map.timesig(2880);
    EXPECT_EQ(partial.nominal().toString(), "5/8");  // nom2 without denom2
    // The count runs 0.5 at 480, 0.7 at 960, about 0.03 at 1920 after losing two thirds of a bar,
    // and 0.7 at 2880. With a positive 3/4 it would reach bar 2.
    EXPECT_EQ(map.timesig(2880).bar(), 0);  // the -3/4 stretch counts backwards
}

// Signatures and divisions that would divide by zero or overflow are refused
// with the reader's error; the map keeps what it held.
TEST(TimeSigMap, RefusesUnusableValues)
{
    // Among the less obvious cases, 1/4096 is shorter than a tick, 2000000000/1 gives a bar length
    // beyond 32 bits, and the last tick overflows once scaled by 480.
    const struct {
        const char* sig;
        int division;
    } cases[] = {
        { "<sig tick=\"1920\"><nom>0</nom><denom>4</denom></sig>", 480 },
        { "<sig tick=\"1920\"><nom>3</nom><denom>0</denom></sig>", 480 },
        { "<sig tick=\"1920\"><nom>3</nom><denom>x</denom></sig>", 480 },
        { "<sig tick=\"1920\"><nom>1</nom><denom>4096</denom></sig>", 480 },
        { "<sig tick=\"1920\"><nom>3</nom><denom>4</denom><nom2>0</nom2><denom2>4</denom2></sig>", 480 },
        { "<sig tick=\"1920\"><nom>3</nom><denom>4</denom><nom2>3</nom2><denom2>0</denom2></sig>", 480 },
        { "<sig tick=\"1920\"><nom>2000000000</nom><denom>1</denom></sig>", 480 },
        { "<sig tick=\"1920\"><nom>3</nom><denom>4</denom></sig>", 0 },
        { "<sig tick=\"1920\"><nom>3</nom><denom>4</denom></sig>", -480 },
        { "<sig tick=\"2000000000\"><nom>3</nom><denom>4</denom></sig>", 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sig);
        TimeSigMap map = fourThenThree();
        // The bad event stands between two good ones to show that reading is all or nothing: had
        // the leading 2/4 been applied before the error, tick 960 would no longer answer 4/4.
        const QString doc = QString("<siglist><sig tick=\"960\"><nom>2</nom><denom>4</denom></sig>%1"
                                    "<sig tick=\"7680\"><nom>5</nom><denom>4</denom></sig></siglist>")
                                .arg(c.sig);
        EXPECT_FALSE(read(map, doc, c.division).isEmpty());
        ASSERT_EQ(map.size(), 2u);
        EXPECT_EQ(map.timesig(960).timesig(), Fraction(4, 4));
        EXPECT_EQ(map.timesig(3840).bar(), 2);
    }

    // The same event read on its own reports through the reader as well.
    Cv::XmlReader e(QByteArray("<sig tick=\"480\"><nom>3</nom><denom>0</denom></sig>"));
    // Moves the reader onto the sig element first, since SigEvent::read() reads the element the
    // reader stands on.
    e.readNextStartElement();
    SigEvent event;
    event.read(e, 480);
    EXPECT_TRUE(e.hasError());
    EXPECT_TRUE(e.errorString().contains("invalid time signature")) << e.errorString().toStdString();
}

}  // namespace tst_sigmap
