// Channel switches of staff texts and instrument changes, per voice, and
// the channels notes play on.

#include <gtest/gtest.h>

#include "instruments/channel.h"
#include "text/instrumentchange.h"
#include "libcanzo/playbackfixture.h"
#include "model/staff.h"
#include "text/stafftext.h"

namespace tst_channelswitch {

using namespace Cv;

// A part whose instrument has channel 0 "normal" and channel 1 "pizzicato", in a score of two
// measures. The digits that channels() returns are these indices, one per voice.
class ChannelSwitch : public CvTest::PlaybackFixture
{
protected:
    void SetUp() override
    {
        PlaybackFixture::SetUp();
        part = playingPart();
        part->instrument()->channel(0)->setName("normal");
        Channel* pizz = new Channel;
        pizz->setName("pizzicato");
        part->instrument()->appendChannel(pizz);
        // Runs after the append, so that the new channel gets its place in the mapping; the
        // renderer test needs the two playback channels to differ.
        score->rebuildMidiMapping();
        measures(2);
    }

    // The text sits on track 0 whatever voice it switches; the voice, counted from 0, goes in with
    // the channel name. The first test calls updateChannel() afterwards to carry the switch to the
    // notes.
    StaffText* switchTo(int tick, int voice, const char* name)
    {
        const Fraction t = Fraction::fromTicks(tick);
        StaffText* text = new StaffText(score.get());
        text->setTrack(0);
        text->setXmlText("pizz.");
        text->setChannelName(voice, name);
        score->tick2measure(t)->getSegment(SegmentType::ChordRest, t)->add(text);
        return text;
    }

    // the subchannel of every voice's chord at tick, "-" without one
    std::string channels(int tick)
    {
        std::string s;
        Segment* seg = score->tick2segment(Fraction::fromTicks(tick), true, SegmentType::ChordRest);
        // The voice doubles as the track, which fits the first staff. A chord's first note stands
        // for the whole chord.
        for (int voice = 0; voice < VOICES; ++voice) {
            const Element* e = seg ? seg->element(voice) : nullptr;
            s += e ? std::to_string(static_cast<const Chord*>(e)->notes().front()->subchannel()) : "-";
        }
        return s;
    }

    void chords(int tick)
    {
        for (int voice = 0; voice < VOICES; ++voice) {
            chord(tick, { 60 }, TDuration::DurationType::V_QUARTER, voice);
        }
    }

    Part* part = nullptr;
};

TEST_F(ChannelSwitch, TextsSwitchSingleVoicesAndInstrumentChangesResetThem)
{
    for (int tick : { 0, 960, 1920, 2400 }) {
        chords(tick);
    }
    switchTo(960, 0, "pizzicato");
    switchTo(960, 1, "col legno");
    InstrumentChange* ic = new InstrumentChange(score.get());
    ic->setTrack(0);
    // The same instrument again, so the return to channel 0 at 1920 comes from the change itself
    // and not from another list of channels.
    ic->setInstrument(*part->instrument());
    score->tick2measure(Fraction(1, 1))->getSegment(SegmentType::ChordRest, Fraction(1, 1))->add(ic);
    score->updateChannel();
    EXPECT_EQ(channels(0), "0000");
    EXPECT_EQ(channels(960), "1000") << "only voice 1; an unknown name changes nothing";
    EXPECT_EQ(channels(1920), "0000");
    // The last tick before the instrument change: the staff still answers with the switch made at
    // 960, although no chord starts here.
    EXPECT_EQ(score->staff(0)->channel(Fraction::fromTicks(1919), 0), 1);

    // switches are rebuilt from the texts on every call
    switchTo(2400, 3, "pizzicato");
    score->updateChannel();
    EXPECT_EQ(channels(2400), "0001");
    EXPECT_EQ(channels(960), "1000");
}

TEST_F(ChannelSwitch, ChannelsPlayedByTheRenderer)
{
    chord(0);
    chord(960);
    switchTo(960, 0, "pizzicato");
    const int pizz = part->instrument()->channel(1)->channel();
    ASSERT_NE(pizz, part->instrument()->channel(0)->channel());
    const std::string events = describe(render(), notesOnly);
    // An event reads tick, on or off, channel, pitch, velocity. A quarter is 480 ticks and its off
    // comes one tick early: 960 + 480 - 1 = 1439.
    EXPECT_EQ(events, "0 on 0 60 80, 479 off 0 60 0, 960 on " + std::to_string(pizz) + " 60 80, 1439 off "
                          + std::to_string(pizz) + " 60 0");
}

}  // namespace tst_channelswitch
