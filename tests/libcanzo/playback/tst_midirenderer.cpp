// The MIDI renderer: chunks along the repeat list, the dynamics settings,
// repeated controllers, and the unrolled-tick ranges of the sequencer.

#include <gtest/gtest.h>

#include "model/excerpt.h"
#include "spanners/hairpin.h"
#include "libcanzo/messagelog.h"
#include "libcanzo/playbackfixture.h"
#include "maps/rangemap.h"
#include "notes/repeatmeasure.h"

namespace tst_midirenderer {

using namespace Cv;

// Tests of where the renderer cuts a score. They count measures from 1, while measureIndex()
// counts from 0, so the two helpers convert.
class RendererChunks : public CvTest::PlaybackFixture
{
protected:
    // measure numbers (from 1) of the first measure of every chunk
    std::vector<int> chunkStarts(int minChunkSize)
    {
        // A renderer keeps the chunks it has made, so each call uses a new one and sees the score
        // as it stands.
        MidiRenderer r(score.get());
        r.setMinChunkSize(minChunkSize);
        std::vector<int> l;
        for (const MidiRenderer::Chunk& c : r.chunks()) {
            l.push_back(c.startMeasure()->measureIndex() + 1);
        }
        return l;
    }

    // Holds while the measures are a whole note long: measure 11 starts at 10/1, which is tick
    // 19200.
    Measure* measure(int number) const { return score->tick2measure(Fraction(number - 1, 1)); }
};

TEST_F(RendererChunks, MinimumSizeAndBreaks)
{
    playingPart();
    measures(25);
    // 25 measures are cut after 10 and 20, and the last chunk takes the five that remain. A
    // minimum of 0 makes no cut at all.
    EXPECT_EQ(chunkStarts(10), (std::vector<int> { 1, 11, 21 }));
    EXPECT_EQ(chunkStarts(0), (std::vector<int> { 1 }));

    // a hairpin over measures 9-12 keeps them in one chunk
    Hairpin* h = new Hairpin(score.get());
    h->setTrack(0);
    h->setTick(measure(9)->tick());
    h->setTick2(measure(12)->endTick());
    score->addSpanner(h);
    // The question is whether a cut may follow the measure. After 10 the hairpin is still running;
    // at the end of 12 it ends too, so a cut there splits nothing.
    EXPECT_FALSE(MidiRenderer::canBreakChunk(measure(10)));
    EXPECT_TRUE(MidiRenderer::canBreakChunk(measure(12)));
    // The cut due after measure 10 moves to the end of 12, and counting starts afresh from there:
    // 13-22, then 23-25.
    EXPECT_EQ(chunkStarts(10), (std::vector<int> { 1, 13, 23 }));
    // Left in the score, the hairpin would still hold 9-12 together in the next case. Once removed
    // it is the test's to delete.
    score->removeSpanner(h);
    delete h;

    // a measure-repeat sign in 11 stays with measure 10
    Segment* s = measure(11)->getSegment(SegmentType::ChordRest, measure(11)->tick());
    RepeatMeasure* rm = new RepeatMeasure(score.get());
    rm->setTrack(0);
    s->add(rm);
    // The first chunk grows to 11 measures, and the next minimum of 10 counts from 12: 12-21, then
    // 22-25.
    EXPECT_EQ(chunkStarts(10), (std::vector<int> { 1, 12, 22 }));
}

TEST_F(RendererChunks, ShortSegmentsAndRepeats)
{
    playingPart();
    measures(3);
    // The minimum does not keep a short score from having a chunk: three measures still make one.
    EXPECT_EQ(chunkStarts(10), (std::vector<int> { 1 }));
    // |: A B :| C: one chunk per repeat segment, with the segment's offset
    score->firstMeasure()->setRepeatStart(true);
    measure(2)->setRepeatEnd(true);
    score->setExpandRepeats(true);
    score->setPlaylistDirty();
    MidiRenderer r(score.get());
    // The playing order is A B A B C, so the repeat list has the segments 1-2 and 1-3. Each is
    // below the minimum of 10, but a chunk does not reach across the jump back.
    ASSERT_EQ(r.chunks().size(), 2u);
    EXPECT_EQ(r.chunks()[1].startMeasure(), measure(1));
    EXPECT_EQ(r.chunks()[1].lastMeasure(), measure(3));
    // A B has already taken 2 * 1920 ticks when the second pass begins, so measure 1, at tick 0 in
    // the score, sounds at 3840.
    EXPECT_EQ(r.chunks()[1].tickOffset(), 3840);
    // The end measure is the one after the last, and nothing follows measure 3.
    EXPECT_EQ(r.chunks()[1].endMeasure(), nullptr);
}

// A part score rendered on its own is cut along the master's repeat list
// into measures of its own.
TEST_F(RendererChunks, PartScoreChunksHoldItsOwnMeasures)
{
    playingPart();
    measures(3);
    // The sign is set in the master alone; the part's measures get none. Measure 1 is played
    // twice, so the segments are 1 and 1-3, the second 1920 ticks late.
    measure(1)->setRepeatEnd(true);
    score->setExpandRepeats(true);
    Excerpt* ex = new Excerpt(score.get());
    Score* ps = new Score(score.get());
    ex->setPartScore(ps);
    score->excerpts().append(ex);
    for (int i = 0; i < 3; ++i) {
        appendMeasure(Fraction(4, 4), Fraction(0, 1), ps);
    }
    MidiRenderer r(ps);
    ASSERT_EQ(r.chunks().size(), 2u);
    // Both passes have to start at the part's own first measure, not at the master's measure of
    // the same tick.
    EXPECT_EQ(r.chunks()[0].startMeasure(), ps->firstMeasure());
    EXPECT_EQ(r.chunks()[1].startMeasure(), ps->firstMeasure());
    EXPECT_EQ(r.chunks()[1].lastMeasure(), ps->lastMeasure());
    EXPECT_EQ(r.chunks()[1].tickOffset(), 1920);
}

TEST_F(RendererChunks, ChunkAtATick)
{
    playingPart();
    measures(25);
    MidiRenderer r(score.get());
    r.setMinChunkSize(10);
    // Tick 19200 is the first of measure 11, and with it of the second chunk; 20 * 1920 - 1 below
    // is that chunk's last tick.
    const MidiRenderer::Chunk second = r.getChunkAt(10 * 1920);
    ASSERT_TRUE(second.isValid());
    EXPECT_EQ(second.startMeasure(), measure(11));
    EXPECT_EQ(r.getChunkAt(20 * 1920 - 1).startMeasure(), measure(11));
    EXPECT_EQ(r.getChunkAt(0).startMeasure(), measure(1));
    const MidiRenderer::Chunk last = r.getChunkAt(24 * 1920);
    ASSERT_TRUE(last.isValid());
    // The end tick is exclusive: it belongs to the following chunk, and after the last chunk there
    // is none. A negative tick gives an invalid chunk as well.
    EXPECT_FALSE(r.getChunkAt(last.utick2()).isValid());
    EXPECT_FALSE(r.getChunkAt(-1).isValid());
    // the score changed: the chunks are made again
    measures(10);
    score->setPlaylistDirty();
    // Tick 49920 lies past the 48000 ticks of the first 25 measures. Marking the score's playlist
    // is not enough, because the renderer still answers from the chunks it made; setScoreChanged()
    // makes it divide the score again.
    EXPECT_FALSE(r.getChunkAt(26 * 1920).isValid());
    r.setScoreChanged();
    EXPECT_TRUE(r.getChunkAt(26 * 1920).isValid());
}

// Without measures there is nothing to cut, and rendering has to leave the event map empty rather
// than fail.
TEST_F(RendererChunks, EmptyScoreHasNoChunks)
{
    MidiRenderer r(score.get());
    EXPECT_TRUE(r.chunks().empty());
    EXPECT_FALSE(r.getChunkAt(0).isValid());
    EventMap events;
    r.renderScore(&events, MidiRenderer::Context());
    EXPECT_TRUE(events.empty());
}

// Renders one quarter note under different synthesizer states, so differences between the expected
// strings come from the dynamics settings alone.
class RendererDynamics : public CvTest::PlaybackFixture
{
protected:
    void SetUp() override
    {
        PlaybackFixture::SetUp();
        playingPart();
        measures(1);
        chord(0);
    }

    // Renders with the given score state (groups only) and context state.
    EventMap renderWith(const SynthesizerState& own, const SynthesizerState& context)
    {
        // The state stays on the score after the call; the next call overwrites it.
        score->setSynthesizerState(own);
        EventMap events;
        MidiRenderer r(score.get());
        MidiRenderer::Context ctx;
        ctx.synthState = context;
        // Clicks would otherwise stand among the events that the tests compare.
        ctx.metronome = false;
        r.renderScore(&events, ctx);
        return events;
    }

    // Builds a "master" group of two values stored as strings: id 4 holds the dynamics method, id
    // 5 the index of the controller to use, which is not the controller number itself.
    static SynthesizerState state(const char* method, const char* cc = "1")
    {
        return SynthesizerState { SynthesizerGroup("master", { { 4, method }, { 5, cc } }) };
    }
};

TEST_F(RendererDynamics, MethodAndControllerFromTheStates)
{
    // Method 1 sends velocity and controller, 2 fixes the velocity at 127 and leaves the loudness
    // to the controller, and 0 sends velocity only. Index 0 gives CC 1, 1 gives CC 2 and 3 gives
    // CC 11. With no state anywhere the result is that of method 1 with index 1, and an unknown
    // method plays like 0. The quarter of 480 ticks is released one tick early, at 479.
    const struct {
        const char* name;
        SynthesizerState own;
        SynthesizerState context;
        const char* warning;
        const char* events;
    } cases[] = {
        { "default from the score", state("1", "3"), SynthesizerState(), nullptr,
          "0 on 0 60 80, 0 ctrl 0 11 80, 479 off 0 60 0" },
        { "the context's when the score has none", SynthesizerState(), state("1", "0"), nullptr,
          "0 on 0 60 80, 0 ctrl 0 1 80, 479 off 0 60 0" },
        { "controller events only", state("2"), SynthesizerState(), nullptr,
          "0 on 0 60 127, 0 ctrl 0 2 80, 479 off 0 60 0" },
        { "velocity only", state("0"), SynthesizerState(), nullptr, "0 on 0 60 80, 479 off 0 60 0" },
        { "neither", SynthesizerState(), SynthesizerState(), "Had to fall back to defaults to render measure",
          "0 on 0 60 80, 0 ctrl 0 2 80, 479 off 0 60 0" },
        { "unknown method", state("5"), SynthesizerState(), "Unrecognized dynamics method: 5",
          "0 on 0 60 80, 479 off 0 60 0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CvTest::MessageLog log;
        EXPECT_EQ(describe(renderWith(c.own, c.context)), c.events);
        // The whole list is compared, so a case without a warning also fails on an unexpected
        // message.
        EXPECT_EQ(log.list(), c.warning ? QStringList { c.warning } : QStringList());
    }
}

// An unknown index does not fall back to a default: the lookup reports it, the resulting
// controller -1 is refused, and the measure loses its note as well as its controller event.
TEST_F(RendererDynamics, InvalidControllerRendersNothingForTheMeasure)
{
    CvTest::MessageLog log;
    // controller index 2 is CC 4; a stored method 1 with no index gives -1
    EXPECT_EQ(describe(renderWith(state("1", "9"), SynthesizerState())), "");
    EXPECT_EQ(log.count("Unrecognised CCToUse index from synthesizer: 9"), 1);
    EXPECT_EQ(log.count("controller for CC -1 not valid"), 1);
}

// Of a run of equal controller events of a channel only the first stays,
// however the channels' events interleave.
TEST_F(RendererChunks, RepeatedControllersAreDropped)
{
    playingPart();
    measures(1);
    const auto pedal = [](int value) { return NPlayEvent(ME_CONTROLLER, 0, CTRL_SUSTAIN, (unsigned char)(value)); };
    MidiRenderer r(score.get());
    MidiRenderer::Context ctx;
    ctx.synthState = SynthesizerState::defaultState();
    ctx.metronome = false;

    // The score has no chord, so the result shows what rendering does to controller events already
    // in the map it is given.
    EventMap events;
    events.insert({ 0, pedal(127) });
    events.insert({ 960, pedal(127) });
    events.insert({ 960, NPlayEvent(ME_CONTROLLER, 1, CTRL_SUSTAIN, 127) });
    r.renderScore(&events, ctx);
    // Channel 0's second 127 goes, while the equal event of channel 1 at the same tick is the
    // first of its own run.
    EXPECT_EQ(describe(events), "0 ctrl 0 64 127, 960 ctrl 1 64 127");

    EventMap between;
    between.insert({ 0, pedal(127) });
    between.insert({ 480, pedal(0) });
    between.insert({ 960, pedal(127) });
    r.renderScore(&between, ctx);
    // The 0 at tick 480 ends the run, so the later 127 is a change again and stays.
    EXPECT_EQ(describe(between), "0 ctrl 0 64 127, 480 ctrl 0 64 0, 960 ctrl 0 64 127");

    // two channels' values at the same ticks; another controller of the
    // channel ends its run
    const auto breath = [](int channel, int value) {
        return NPlayEvent(ME_CONTROLLER, (unsigned char)(channel), CTRL_BREATH, (unsigned char)(value));
    };
    EventMap interleaved;
    for (int t = 0; t < 3; ++t) {
        interleaved.insert({ t, breath(0, t < 2 ? 96 : 95) });
        interleaved.insert({ t, breath(1, 96) });
    }
    interleaved.insert({ 3, pedal(127) });
    interleaved.insert({ 4, breath(0, 95) });
    interleaved.insert({ 4, breath(1, 96) });
    r.renderScore(&interleaved, ctx);
    // Channel 0 has 96, 96, 95 and channel 1 has 96 three times, which leaves both events at tick
    // 0 and the 95 at tick 2. The pedal at 3 ends channel 0's run, so its 95 at 4 is kept although
    // nothing changed; channel 1 had no other controller, and its 96 at 4 goes.
    EXPECT_EQ(describe(interleaved), "0 ctrl 0 2 96, 0 ctrl 1 2 96, 2 ctrl 0 2 95, 3 ctrl 0 64 127, 4 ctrl 0 2 95");
}

// The short form clicks and follows the play-repeats preference.
TEST_F(RendererDynamics, WholeScoreRendering)
{
    score->firstMeasure()->setRepeatEnd(true);
    // The preference is global, so it is saved here and put back after the loop to keep the other
    // tests unaffected.
    const bool playRepeats = Canzo::playRepeats;
    for (bool repeats : { true, false }) {
        Canzo::playRepeats = repeats;
        EventMap events;
        score->renderMidi(&events, SynthesizerState::defaultState());
        // Rendering carries the preference over to the score, which stays set that way afterwards.
        EXPECT_EQ(score->expandRepeats(), repeats);
        EXPECT_EQ(describe(events, notesOnly), repeats ? "0 on 0 60 80, 479 off 0 60 0, 1920 on 0 60 80, 2399 off 0 60 0"
                                                        : "0 on 0 60 80, 479 off 0 60 0");
        // the note, its controller and a click
        EXPECT_EQ(events.count(0), 3u);
        // Equal keys keep their order of insertion, so the element before upper_bound(0) is the
        // one added last at tick 0: the click comes after the note and its controller.
        EXPECT_EQ(std::prev(events.upper_bound(0))->second.type(), ME_TICK1);
    }
    Canzo::playRepeats = playRepeats;
    EventMap quiet;
    // With both flags false there is neither a click nor a second pass, though measure 1 still has
    // its repeat end.
    score->renderMidi(&quiet, false, false, SynthesizerState::defaultState());
    EXPECT_EQ(describe(quiet), "0 on 0 60 80, 0 ctrl 0 2 80, 479 off 0 60 0");
}

TEST(RangeMapTest, JoinsTouchingRanges)
{
    RangeMap m;
    m.setOccupied(0, 100);
    m.setOccupied(100, 200);
    // 0-100 and 100-200 merge, which leaves the boundaries 0 and 200.
    EXPECT_EQ(m.boundaries().size(), 2u);
    // Inside a range the answer is where that range ends; a free tick is returned unchanged, as
    // 250 is.
    EXPECT_EQ(m.occupiedRangeEnd(150), 200);
    EXPECT_EQ(m.occupiedRangeEnd(200), 200);
    EXPECT_EQ(m.occupiedRangeEnd(250), 250);
    EXPECT_EQ(m.occupiedRangeEnd(0), 200);
    // a range inside, one before that touches, one apart
    m.setOccupied(50, 60);
    m.setOccupied(300, 400);
    m.setOccupied(250, 300);
    // 250-300 is added after 300-400 and joins it at 300, so the range around 260 runs to 400.
    // Tick 220 lies in the gap between 200 and 250 and comes back as it is.
    EXPECT_EQ(m.occupiedRangeEnd(260), 400);
    EXPECT_EQ(m.occupiedRangeEnd(-10), -10);
    EXPECT_EQ(m.occupiedRangeEnd(220), 220);
    m.clear();
    EXPECT_EQ(m.occupiedRangeEnd(150), 150);
}

}  // namespace tst_midirenderer
