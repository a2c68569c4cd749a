#include <gtest/gtest.h>

#include "maps/tempomap.h"

#include <climits>
#include <cmath>

namespace tst_tempomap {

using Cv::TempoMap;
using Cv::TempoType;

TEST(TempoMap, EmptyMapRunsAtTwoBeatsPerSecond)
{
    TempoMap map;
    EXPECT_EQ(map.tempoSN(), 1);
    EXPECT_DOUBLE_EQ(map.tick2time(480), 0.5);
    EXPECT_DOUBLE_EQ(map.tick2time(-960), -1.0);
    EXPECT_EQ(map.time2tick(0.5), 480);
    for (int tick : { -100, 0, 480, 1000000 }) {
        EXPECT_DOUBLE_EQ(map.tempo(tick), 2.0);
    }
}

// 2.0 bps from 0, 1.0 from 960, 4.0 from 1920: each stretch runs at the
// tempo of the event that opens it.
TEST(TempoMap, ConvertsBothWaysAcrossChanges)
{
    TempoMap map;
    map.setTempo(960, 1.0);
    map.setTempo(1920, 4.0);
    const struct {
        int tick;
        double seconds;
    } cases[] = {
        { 0, 0.0 }, { 480, 0.5 }, { 960, 1.0 }, { 1440, 2.0 }, { 1920, 3.0 }, { 2400, 3.25 }, { 19200, 12.0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tick);
        EXPECT_DOUBLE_EQ(map.tick2time(c.tick), c.seconds);
        EXPECT_EQ(map.time2tick(c.seconds), c.tick);
    }
    for (int tick = 0; tick < 3000; tick += 7) {
        EXPECT_EQ(map.time2tick(map.tick2time(tick)), tick) << tick;
    }
    EXPECT_DOUBLE_EQ(map.tempo(959), 2.0);
    EXPECT_DOUBLE_EQ(map.tempo(960), 1.0);
    EXPECT_DOUBLE_EQ(map.tempo(5000), 4.0);

    TempoMap slow;
    slow.setTempo(0, 1.0);
    EXPECT_DOUBLE_EQ(slow.tick2time(480), 1.0);
    EXPECT_EQ(slow.time2tick(1.0), 480);
}

TEST(TempoMap, PauseDelaysItsTickAndEverythingAfter)
{
    TempoMap map;
    map.setTempo(0, 2.0);
    map.setPause(960, 2.0);
    EXPECT_DOUBLE_EQ(map.tick2time(960), 3.0);
    EXPECT_LT(map.tick2time(959), 1.0);
    EXPECT_GT(map.tick2time(959), 0.99);
    EXPECT_DOUBLE_EQ(map.tick2time(1440), 3.5);
    for (double seconds : { 1.0, 1.001, 2.0, 2.999, 3.0 }) {
        EXPECT_EQ(map.time2tick(seconds), 960) << seconds;
    }
    EXPECT_EQ(map.time2tick(0.999), 959);
    EXPECT_EQ(map.time2tick(3.5), 1440);
}

TEST(TempoMap, RelativeTempoScalesMusicButNotPauses)
{
    TempoMap map;
    map.setTempo(960, 1.0);
    map.setPause(960, 2.0);
    const int sn = map.tempoSN();
    map.setRelTempo(2.0);
    EXPECT_DOUBLE_EQ(map.relTempo(), 2.0);
    EXPECT_NE(map.tempoSN(), sn);
    EXPECT_DOUBLE_EQ(map.tick2time(480), 0.25);
    EXPECT_DOUBLE_EQ(map.tick2time(960), 0.5 + 2.0);
    EXPECT_DOUBLE_EQ(map.tick2time(1440), 2.5 + 0.5);
    EXPECT_EQ(map.time2tick(3.0), 1440);
    EXPECT_EQ(map.time2tick(1.0), 960);

    TempoMap empty;
    empty.setRelTempo(0.5);
    EXPECT_DOUBLE_EQ(empty.tick2time(480), 1.0);
    EXPECT_EQ(empty.time2tick(1.0), 480);
}

TEST(TempoMap, DeletingKeepsPausesAndEventsInheritTheEarlierTempo)
{
    TempoMap map;
    map.setTempo(0, 1.0);
    map.setTempo(960, 4.0);
    map.setPause(960, 1.0);
    map.setTempo(1920, 3.0);

    map.del(960);
    ASSERT_NE(map.find(960), map.end());
    const Cv::TEvent& pause = map.find(960)->second;
    EXPECT_TRUE(pause.valid());
    EXPECT_EQ(pause.type, Cv::TempoTypes(TempoType::PAUSE));
    EXPECT_DOUBLE_EQ(pause.tempo, 1.0);
    EXPECT_DOUBLE_EQ(map.tick2time(1440), 2.0 + 1.0 + 1.0);

    map.del(1920);
    EXPECT_EQ(map.find(1920), map.end());
    EXPECT_DOUBLE_EQ(map.tempo(5000), 1.0);

    // A pause set after a tempo change carries that tempo.
    TempoMap other;
    other.setTempo(0, 3.0);
    other.setPause(960, 0.5);
    const Cv::TEvent& e = other.find(960)->second;
    EXPECT_EQ(e.type, Cv::TempoTypes(TempoType::PAUSE));
    EXPECT_DOUBLE_EQ(e.tempo, 3.0);
    EXPECT_DOUBLE_EQ(e.pause, 0.5);
    // A tempo set on a pure pause makes it both.
    other.setTempo(960, 1.0);
    EXPECT_EQ(other.find(960)->second.type, TempoType::PAUSE | TempoType::FIX);
    EXPECT_DOUBLE_EQ(other.tick2time(1440), 960 / 1440.0 + 0.5 + 1.0);
}

TEST(TempoMap, SerialCountsChanges)
{
    TempoMap map;
    int sn = map.tempoSN();
    map.setTempo(0, 1.0);
    EXPECT_EQ(map.tempoSN(), ++sn);
    map.setPause(480, 1.0);
    EXPECT_EQ(map.tempoSN(), ++sn);

    map.del(100);  // no event there
    map.clearRange(0, 0);
    map.clearRange(481, 960);
    map.clearRange(960, 0);
    EXPECT_EQ(map.tempoSN(), sn);
    EXPECT_EQ(map.size(), 2u);

    map.del(480);
    EXPECT_EQ(map.tempoSN(), sn += 1);
    map.setTempo(480, 1.0);
    sn = map.tempoSN();
    map.delTempo(480);
    EXPECT_EQ(map.tempoSN(), sn += 2);

    map.setTempo(960, 2.0);
    const double before = map.find(960)->second.time;
    sn = map.tempoSN();
    map.clearRange(0, 960);
    EXPECT_EQ(map.tempoSN(), sn += 1);
    ASSERT_EQ(map.size(), 1u);
    EXPECT_DOUBLE_EQ(map.find(960)->second.time, before);  // left for the caller to refill

    map.clear();
    EXPECT_EQ(map.tempoSN(), sn + 1);
    EXPECT_TRUE(map.empty());
}

TEST(TempoMap, CachedConversionsFollowTheSerial)
{
    TempoMap map;
    int sn = -1;
    const double t = map.tick2time(960, &sn);
    EXPECT_EQ(sn, map.tempoSN());
    // An unchanged map hands back the cached value as it is.
    EXPECT_DOUBLE_EQ(map.tick2time(960, 42.0, &sn), 42.0);
    EXPECT_EQ(map.time2tick(t, 7, &sn), 7);

    map.setTempo(0, 1.0);
    EXPECT_DOUBLE_EQ(map.tick2time(960, t, &sn), 2.0);
    EXPECT_EQ(sn, map.tempoSN());
    int sn2 = sn - 1;
    EXPECT_EQ(map.time2tick(2.0, 7, &sn2), 960);
    EXPECT_EQ(sn2, map.tempoSN());
    int sn3 = -1;
    EXPECT_EQ(map.time2tick(1.0, &sn3), 480);
    EXPECT_EQ(sn3, map.tempoSN());
}

// Resetting a score's tempo must not depend on an end tick: the end of the
// score as a whole-note count does not fit into 32-bit ticks.
TEST(TempoMap, ClearEmptiesTheWholeMap)
{
    TempoMap map;
    map.setTempo(0, 1.0);
    map.setPause(1920, 1.0);
    map.setTempo(INT_MAX - 1, 3.0);
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_DOUBLE_EQ(map.tempo(INT_MAX), 2.0);
    EXPECT_DOUBLE_EQ(map.tick2time(960), 1.0);
}

// A tempo of 0 yields no usable time; the conversions must still end and
// answer a tick.
TEST(TempoMap, ZeroTempoDoesNotBreakConversions)
{
    // a tempo that is not positive is refused
    TempoMap map;
    map.setTempo(0, 0.0);
    map.setTempo(480, -1.0);
    map.setTempo(960, 2.0);
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map.time2tick(1.0), 960);
    EXPECT_EQ(map.time2tick(1e300), INT_MAX);
    EXPECT_EQ(map.time2tick(HUGE_VAL), INT_MAX);

    // Times beyond the tick range answer its ends.
    TempoMap empty;
    EXPECT_EQ(empty.time2tick(1e300), INT_MAX);
    EXPECT_EQ(empty.time2tick(-1e300), INT_MIN);
}

// The times a map gives do not depend on the order its events came in:
// a change before events already there moves their times, a pause removed
// or a range cleared and refilled too.
TEST(TempoMap, EventTimesFollowEveryEarlierChange)
{
    TempoMap inOrder;
    inOrder.setTempo(0, 2.0);
    inOrder.setTempo(960, 1.0);
    inOrder.setPause(1440, 0.5);
    inOrder.setTempo(2880, 4.0);
    inOrder.setPause(3840, 0.25);

    TempoMap backwards;
    backwards.setPause(3840, 0.25);
    backwards.setTempo(2880, 4.0);
    backwards.setPause(1440, 0.5);
    backwards.setTempo(960, 1.0);
    backwards.setTempo(0, 2.0);

    TempoMap edited;
    edited.setTempo(0, 2.0);
    edited.setTempo(480, 8.0);
    edited.setTempo(960, 1.0);
    edited.setPause(1440, 0.5);
    edited.setTempo(2000, 5.0);
    edited.setTempo(2880, 4.0);
    edited.del(480);
    // a range cleared, then an event set after what follows it
    edited.clearRange(2000, 2880);
    edited.setPause(3840, 0.25);

    for (const TempoMap* map : { &backwards, &edited }) {
        ASSERT_EQ(map->size(), inOrder.size());
        for (auto a = inOrder.begin(), b = map->begin(); a != inOrder.end(); ++a, ++b) {
            SCOPED_TRACE(a->first);
            EXPECT_EQ(b->first, a->first);
            EXPECT_DOUBLE_EQ(b->second.tempo, a->second.tempo);
            EXPECT_DOUBLE_EQ(b->second.time, a->second.time);
        }
        for (int tick : { 0, 700, 1440, 2000, 3000, 3840, 10000 }) {
            EXPECT_DOUBLE_EQ(map->tick2time(tick), inOrder.tick2time(tick)) << tick;
        }
    }
}

}  // namespace tst_tempomap
