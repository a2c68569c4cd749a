/*
 * Tests beat tracking from its parts up to the whole run. Induction proposes agents from the
 * intervals between events, an agent then accepts or refuses events as beats and may leave a clone
 * in the list, near-identical agents are thinned out, and gaps are filled with beats. The helpers
 * regular() and eventsAt() supply the events, with times in seconds and one salience for all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "beat/agent.h"
#include "beat/agentlist.h"
#include "beat/beattracker.h"
#include "beat/induction.h"

namespace {

::EventList eventsAt(const std::vector<double>& times, double salience = 1.0)
{
    ::EventList l;
    for (double t : times) {
        l.push_back(::Event(t, salience));
    }
    return l;
}

std::vector<double> regular(double step, int count, double skip = -1.0)
{
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        // The comparison is exact, so skip must be a value that the product really yields, as 3 *
        // 0.5 does for 1.5. The default -1 matches nothing.
        if (i * step != skip) {
            times.push_back(i * step);
        }
    }
    return times;
}

TEST(BeatTracker, RegularEventsGiveOneAgentOfTheirInterval)
{
    const ::EventList events = eventsAt(regular(0.5, 21));
    ::AgentList agents = ::Induction::beatInduction(::AgentParameters(), events);
    int atHalf = 0;
    for (const ::Agent* a : agents.list) {
        // Adds 1 for each agent of interval 0.5. Agents of other intervals are allowed and not
        // counted.
        atHalf += std::fabs(a->interval - 0.5) < 1e-9;
    }
    EXPECT_EQ(atHalf, 1);

    const std::vector<double> beats = ::BeatTracker::beatTrack(events);
    const std::vector<double> expected = regular(0.5, 21);
    ASSERT_EQ(beats.size(), expected.size());
    for (size_t i = 0; i < beats.size(); ++i) {
        EXPECT_NEAR(beats[i], expected[i], 1e-9);
    }
}

TEST(BeatTracker, AgentAcceptsEventsInItsWindow)
{
    // The field late is the distance from the predicted beat, 1.0 + 0.5 = 1.5. At 0.03 either way
    // the agent simply accepts; at 0.05 it accepts but also leaves a clone in the list, in case
    // the event was no beat; 0.1 early or 0.2 late is refused.
    const struct {
        double late;
        bool accepted;
        size_t clones;
    } rows[] = {
        { 0.0, true, 0 }, { 0.03, true, 0 }, { -0.03, true, 0 }, { 0.05, true, 1 }, { -0.05, true, 1 },
        { 0.2, false, 0 }, { -0.1, false, 0 },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.late);
        ::AgentList list;
        ::Agent a(::AgentParameters(), 0.5);
        // An agent without beats has no prediction yet and takes its first event at any time.
        EXPECT_TRUE(a.considerAsBeat(::Event(1.0, 1.0), list));
        EXPECT_EQ(a.considerAsBeat(::Event(1.5 + r.late, 1.0), list), r.accepted);
        EXPECT_EQ(list.list.size(), r.clones);
        EXPECT_EQ(a.beats.size(), r.accepted ? 2u : 1u);
        if (r.clones) {
            // the clone ignored the event
            EXPECT_EQ(list.list.front()->beats.size(), 1u);
            EXPECT_NE(list.list.front()->id, a.id);
        }
        // on time adds the full salience, at the window's edge half
        if (r.late == 0.0) {
            EXPECT_DOUBLE_EQ(a.score, 2.0);
        }
    }
}

TEST(BeatTracker, AgentDiesAfterTenSecondsWithoutABeat)
{
    ::AgentList list;
    ::Agent a(::AgentParameters(), 0.5);
    a.considerAsBeat(::Event(0.0, 1.0), list);
    // 9.5 is 19 intervals after the first beat, so it is in phase and within the ten seconds. The
    // next event comes 10.05 after it, which is too long, and the negative score marks the agent
    // as dead.
    EXPECT_TRUE(a.considerAsBeat(::Event(9.5, 1.0), list));
    EXPECT_FALSE(a.considerAsBeat(::Event(19.55, 1.0), list));
    EXPECT_LT(a.score, 0);
}

TEST(BeatTracker, MissingEventsAreFilledIn)
{
    const std::vector<double> beats = ::BeatTracker::beatTrack(eventsAt(regular(0.5, 21, 1.5)));
    ASSERT_EQ(beats.size(), 21u);
    EXPECT_NEAR(beats[3], 1.5, 1e-9);

    ::Agent a(::AgentParameters(), 0.5);
    a.beats = eventsAt({ 0.0, 0.5, 1.0, 2.0, 3.5 });
    // From 1.0 to 2.0 one beat is missing, from 2.0 to 3.5 two. The beats put in have salience 0,
    // which tells them from played events.
    a.fillBeats(1.5);   // only gaps ending after 1.5
    std::vector<std::pair<double, double>> got;
    for (const ::Event& e : a.beats) {
        got.push_back({ e.time, e.salience });
    }
    const std::vector<std::pair<double, double>> expected {
        { 0.0, 1 }, { 0.5, 1 }, { 1.0, 1 }, { 1.5, 0 }, { 2.0, 1 }, { 2.5, 0 }, { 3.0, 0 }, { 3.5, 1 },
    };
    EXPECT_EQ(got, expected);
}

TEST(BeatTracker, NearIdenticalAgentsLeaveTheBetterOne)
{
    // With the first agent at interval 0.5 and last beat 1.0, a difference of 0.01 in interval or
    // 0.03 in last beat still counts as the same, while 0.03 in interval or 0.05 in last beat
    // keeps both.
    const struct {
        const char* name;
        double interval2;
        double lastBeat2;
        double score1;
        double score2;
        int survivor;   // 0 first, 1 second, 2 both
    } rows[] = {
        { "higher second", 0.51, 1.0, 1.0, 2.0, 1 },
        { "higher first", 0.51, 1.0, 3.0, 2.0, 0 },
        { "tie", 0.5, 1.03, 2.0, 2.0, 0 },
        { "phase apart", 0.51, 1.05, 1.0, 2.0, 2 },
        { "interval apart", 0.53, 1.0, 1.0, 2.0, 2 },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ::AgentList list;
        auto* a1 = new ::Agent(::AgentParameters(), 0.5);
        auto* a2 = new ::Agent(::AgentParameters(), r.interval2);
        a1->lastBeat = 1.0;
        a2->lastBeat = r.lastBeat2;
        a1->score = r.score1;
        a2->score = r.score2;
        // The ids are copied now, so that the check does not touch an agent that
        // removeDuplicates() has dropped.
        const int id1 = a1->id;
        const int id2 = a2->id;
        // The second agent is added first on purpose: when both survive, the expected order
        // follows the interval and not the order of adding.
        list.add(a2);
        list.add(a1);
        list.removeDuplicates();
        std::vector<int> ids;
        for (const ::Agent* a : list.list) {
            ids.push_back(a->id);
        }
        const std::vector<int> expected = r.survivor == 0 ? std::vector<int> { id1 }
                                          : r.survivor == 1 ? std::vector<int> { id2 }
                                                            : std::vector<int> { id1, id2 };
        EXPECT_EQ(ids, expected);
    }
}

TEST(BeatTracker, IntervalsOutsideTheBeatRangeAreFolded)
{
    // An interval is doubled or halved until it fits: 0.2 becomes 0.4, 2.3 goes through 1.15 to
    // 0.575, and 0.7 stays as it is.
    const struct {
        double ioi;
        double interval;
    } rows[] = { { 0.2, 0.4 }, { 2.3, 0.575 }, { 0.7, 0.7 } };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.ioi);
        ::AgentList agents = ::Induction::beatInduction(::AgentParameters(), eventsAt({ 0.0, r.ioi }));
        ASSERT_EQ(agents.list.size(), 1u);
        EXPECT_NEAR(agents.list.front()->interval, r.interval, 1e-9);
    }
}

TEST(BeatTracker, TooFewEventsGiveNoBeats)
{
    // The last two cases do have two events, but 0.05 apart is too close and 3.0 too far to give a
    // beat.
    for (const std::vector<double>& times : { std::vector<double> {}, { 1.0 }, { 0.0, 0.05 }, { 0.0, 3.0 } }) {
        EXPECT_TRUE(::BeatTracker::beatTrack(eventsAt(times)).empty()) << times.size();
    }
}

}  // namespace
