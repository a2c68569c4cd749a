// Mixer track items on a three-part score in the window: what each setter
// changes on the playing channels and what it queues to the audio thread,
// read after every call.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <vector>

#include "instruments/channel.h"
#include "instruments/channellistener.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "instruments/midimapping.h"
#include "mixertest.h"
#include "model/part.h"
#include "playback/mixertrackitem.h"

namespace tst_mixertrackitem {

using namespace Cv;
using namespace CvTest;

// Counts the notices of one channel.
class Notices : public ChannelListener
{
public:
    // The notices are kept in order of arrival, so a test can compare the exact sequence and also
    // see that there was none.
    std::vector<Channel::Prop> got;

protected:
    void propertyChanged(Channel::Prop p) override { got.push_back(p); }
};

// Sets up the score with the recorder in place of a synthesizer and gives the parts names. Items
// are built here without strips, so the tests see what the setters do with no widget involved.
class MixerTrackItems : public MixerTest
{
protected:
    void SetUp() override
    {
        MixerTest::SetUp();
        useRecorder();
        score = openMixerScore();
        ASSERT_NE(score, nullptr);
        ASSERT_EQ(score->parts().size(), 3);
        ASSERT_EQ(violin()->instruments().size(), 2u) << "the instrument change";
    }
    Part* violin() const { return score->parts()[0]; }
    Part* flute() const { return score->parts()[1]; }
    Part* piano() const { return score->parts()[2]; }
    // The playing channels of a part in walk order.
    std::vector<Channel*> channels(Part* p) const
    {
        std::vector<Channel*> out;
        for (const auto& e : p->instruments()) {
            for (int i = 0; i < e.second->channel().size(); ++i) {
                // The instrument's own channel is only used for counting. Mutes and controller
                // values are read on the playback channel, which is the one that sounds.
                out.push_back(e.second->playbackChannel(i, score));
            }
        }
        return out;
    }
    // Goes through the parts in score order: four channels for the violin, then one each for flute
    // and piano, so index 0 is the violin's first.
    std::vector<Channel*> allChannels() const
    {
        std::vector<Channel*> out;
        for (Part* p : score->parts()) {
            for (Channel* c : channels(p)) {
                out.push_back(c);
            }
        }
        return out;
    }
    // Like the strip of a collapsed part, the item stands for the whole part but has the first
    // instrument's first channel in focus.
    std::shared_ptr<MixerTrackItem> partItem(Part* p) const
    {
        Instrument* first = p->instruments().begin()->second;
        return std::make_shared<MixerTrackItem>(MixerTrackItem::TrackType::PART, p, first,
                                                first->playbackChannel(0, score));
    }
    // n counts through all instruments of the part, in the order of channels(), while j starts
    // again at each instrument. For the violin, n = 2 is channel 0 of the second instrument. A
    // number past the end gives null.
    std::shared_ptr<MixerTrackItem> channelItem(Part* p, int n) const
    {
        int i = 0;
        for (const auto& e : p->instruments()) {
            for (int j = 0; j < e.second->channel().size(); ++j, ++i) {
                if (i == n) {
                    return std::make_shared<MixerTrackItem>(MixerTrackItem::TrackType::CHANNEL, p, e.second,
                                                            e.second->playbackChannel(j, score));
                }
            }
        }
        return nullptr;
    }

    MasterScore* score = nullptr;
};

TEST_F(MixerTrackItems, ControllerSettersQueueOnlyRealChanges)
{
    const std::vector<Channel*> vln = channels(violin());
    ASSERT_EQ(vln.size(), 4u);
    // If two entries were the same channel, a setter for the whole part would seem to have skipped
    // one.
    std::set<Channel*> distinct(vln.begin(), vln.end());
    ASSERT_EQ(distinct.size(), 4u) << "four playing channels";
    // One of the four channels already has the value that the part gets below, so three events are
    // expected there and not four.
    vln[2]->setPan(90);
    drain();

    struct Case {
        const char* what;
        std::function<void()> call;
        // The expected events in their order. An empty list means that the call must queue
        // nothing.
        std::vector<Heard> queued;
    };
    auto item = channelItem(flute(), 0);
    Channel* fl = item->channel();
    auto part = partItem(violin());
    const int f = fl->channel();
    const std::vector<Case> cases = {
        { "flute volume as it is", [&] { item->setVolume(char(fl->volume())); }, {} },
        { "flute volume 64", [&] { item->setVolume(64); }, { { 'c', f, 7, 64 } } },
        { "flute chorus 30", [&] { item->setChorus(30); }, { { 'c', f, 93, 30 } } },
        { "flute reverb 20", [&] { item->setReverb(20); }, { { 'c', f, 91, 20 } } },
        { "violin pan 90, one channel there already",
          [&] { part->setPan(90); },
          { { 'c', vln[0]->channel(), 10, 90 }, { 'c', vln[1]->channel(), 10, 90 }, { 'c', vln[3]->channel(), 10, 90 } } },
        { "violin pan 90 again", [&] { part->setPan(90); }, {} },
    };
    // The cases run in order on the same channels: the last one is a repetition only because the
    // one before it has set the pan.
    for (const Case& c : cases) {
        c.call();
        EXPECT_EQ(drain(), c.queued) << c.what;
    }
    EXPECT_EQ(fl->volume(), 64);
    EXPECT_EQ(fl->chorus(), 30);
    EXPECT_EQ(fl->reverb(), 20);
    for (Channel* c : vln) {
        EXPECT_EQ(c->pan(), 90);
    }

    // an unchanged value tells no listener either
    Notices notices;
    fl->addListener(&notices);
    item->setVolume(64);
    EXPECT_TRUE(notices.got.empty());
    item->setVolume(65);
    // One notice for one change, although the item passes it on to both the channel and the queue.
    EXPECT_EQ(notices.got, std::vector<Channel::Prop> { Channel::Prop::VOLUME });
    // the channel's set-up events carry the new value
    bool found = false;
    // The set-up list is built from the channel's values, so the new volume must be in it or the
    // next set-up would bring back the old one.
    for (const MidiCoreEvent& e : fl->initList()) {
        found = found || (e.type() == ME_CONTROLLER && e.dataA() == CTRL_VOLUME && e.dataB() == 65);
    }
    EXPECT_TRUE(found);
}

TEST_F(MixerTrackItems, SoloMutesTheOthersAndStopsTheirNotes)
{
    const std::vector<Channel*> all = allChannels();
    ASSERT_EQ(all.size(), 6u);
    auto fluteItem = channelItem(flute(), 0);
    Channel* fl = fluteItem->channel();

    fluteItem->setSolo(true);
    std::vector<Heard> q = drain();
    // With one solo, the other five channels are solo-muted and their sounding notes stopped. The
    // soloed channel must have neither.
    for (Channel* c : all) {
        EXPECT_EQ(c->soloMute(), c != fl) << c->channel();
        EXPECT_EQ(silenced(q, c->channel()), c != fl) << c->channel();
    }

    // a second solo: both heard, the rest still silent
    auto pianoItem = partItem(piano());
    Channel* pno = pianoItem->focusedChan();
    pianoItem->setSolo(true);
    drain();
    for (Channel* c : all) {
        // Solos add up: a channel is solo-muted only if it has no solo itself while some other one
        // has.
        EXPECT_EQ(c->soloMute(), c != fl && c != pno) << c->channel();
    }

    // soloed and muted starts no note: the sequencer skips it
    fluteItem->setMute(true);
    q = drain();
    EXPECT_TRUE(silenced(q, fl->channel()));
    EXPECT_TRUE(fl->mute());
    EXPECT_TRUE(fl->solo()) << "mute leaves solo alone";
    const std::vector<Heard> notes = play(2.0);
    EXPECT_EQ(countKind(notes, 'n', fl->channel()), 0) << "soloed and muted";
    // The piano's notes prove that playback ran, so the zero counts beside it mean silence and not
    // a score that never started.
    EXPECT_GT(countKind(notes, 'n', pno->channel()), 0) << "soloed";
    EXPECT_EQ(countKind(notes, 'n', all[0]->channel()), 0) << "solo-muted";
    drain();
    fluteItem->setMute(false);
    EXPECT_TRUE(drain().empty()) << "unmuting sends nothing";

    // removing the last solo lifts every solo-mute
    fluteItem->setSolo(false);
    // The piano is still soloed, so taking away the flute's solo must not free the others yet.
    EXPECT_TRUE(all[0]->soloMute());
    pianoItem->setSolo(false);
    for (Channel* c : all) {
        EXPECT_FALSE(c->soloMute()) << c->channel();
        EXPECT_FALSE(c->solo()) << c->channel();
    }
}

// Muting a part stops each channel before its flag is set, so a listener
// of the flag finds the channel's notes already stopped.
class StopOrder : public ChannelListener
{
public:
    // Both pointers are only borrowed, so the sequencer and the log must outlive the listener.
    StopOrder(Seq* s, std::vector<Heard>* log) : _seq(s), _log(log) {}
    // Stays -1 until the first mute notice arrives, so no notice at all can be told from a notice
    // with an empty queue, which gives 0.
    int queuedAtMute = -1;

protected:
    void propertyChanged(Channel::Prop p) override
    {
        if (p == Channel::Prop::MUTE && queuedAtMute < 0) {
            queuedAtMute = 0;
            // The queue is emptied inside the notice, while setMute() is still running. The log
            // therefore holds only what was queued before the flag changed, and stops sent later
            // cannot get into it.
            while (!_seq->toSeqFifo().isEmpty()) {
                const SeqMsg m = _seq->toSeqFifo().dequeue();
                Heard h;
                if (m.id == SeqMsgId::PLAY && heardAs(m.event, &h)) {
                    _log->push_back(h);
                    ++queuedAtMute;
                }
            }
        }
    }

private:
    Seq* _seq;
    std::vector<Heard>* _log;
};

TEST_F(MixerTrackItems, PartMuteStopsBeforeSettingAndColourGoesToThePartFirst)
{
    const std::vector<Channel*> vln = channels(violin());
    std::vector<Heard> log;
    StopOrder order(sequencer.get(), &log);
    // The last channel of the part is watched, so the log also holds the stops of the three before
    // it. The check looks for this channel's own.
    vln[3]->addListener(&order);
    partItem(violin())->setMute(true);
    EXPECT_TRUE(silenced(log, vln[3]->channel())) << "stopped before its flag was set";
    for (Channel* c : vln) {
        EXPECT_TRUE(c->mute());
    }
    EXPECT_FALSE(channels(flute())[0]->mute());
    drain();
    partItem(violin())->setMute(false);
    // Unmuting only clears the flags: stopped notes are not started again, so nothing needs to be
    // sent.
    EXPECT_TRUE(drain().empty());

    // the part's colour is in place when the first channel tells of its own
    struct ColourSeen : ChannelListener {
        Part* part = nullptr;
        // Starts as a colour other than the one set below, so a notice that never comes fails the
        // check.
        int partColour = 0;
        void propertyChanged(Channel::Prop p) override
        {
            if (p == Channel::Prop::COLOR) {
                partColour = part->color();
            }
        }
    } seen;
    seen.part = violin();
    // The first channel is the earliest to tell of its colour, so if the part already has its own
    // by then, it was set before all the channels.
    vln[0]->addListener(&seen);
    auto item = partItem(violin());
    item->setColor(0x804020);
    EXPECT_EQ(seen.partColour, 0x804020);
    EXPECT_EQ(item->color(), 0x804020);
    for (Channel* c : vln) {
        EXPECT_EQ(c->color(), 0x804020);
    }
    // Number 1 is the second channel of the violin's first instrument. Setting it alone must leave
    // the part's colour as it was.
    auto one = channelItem(violin(), 1);
    one->setColor(0x102030);
    EXPECT_EQ(one->color(), 0x102030);
    EXPECT_EQ(violin()->color(), 0x804020) << "a channel's colour is its own";
    ASSERT_NE(one->midiMap(), nullptr);
    EXPECT_EQ(one->midiMap()->playbackChannel(), one->channel());
    // The item turns the instrument's own channel into the one that plays, and for channel 1 that
    // is the one it was built on.
    EXPECT_EQ(one->playbackChannel(violin()->instrument()->channel(1)), one->channel());
}

}  // namespace tst_mixertrackitem
