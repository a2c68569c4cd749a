/*
 * Checks a channel's starting values and how it tells listeners of changes. A recording listener
 * keeps the properties in the order of arrival, and the last test follows the link between channel
 * and listener as either side is moved, copied or destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "instruments/channel.h"
#include "instruments/channellistener.h"

namespace tst_channel {

using namespace Cv;

class Recorder : public ChannelListener
{
public:
    std::vector<Channel::Prop> got;

protected:
    void propertyChanged(Channel::Prop p) override { got.push_back(p); }
};

TEST(Channel, defaults)
{
    const Channel c;
    EXPECT_EQ(c.program(), -1);
    EXPECT_EQ(c.volume(), 100);
    EXPECT_EQ(c.pan(), 64);
    EXPECT_EQ(c.chorus(), 0);
    EXPECT_EQ(c.reverb(), 0);
    EXPECT_EQ(c.channel(), 0);
    EXPECT_FALSE(c.solo());
    EXPECT_STREQ(Channel::DEFAULT_NAME, "normal");
    EXPECT_STREQ(Channel::HARMONY_NAME, "harmony");
}

TEST(Channel, listenersAreToldOnlyOfRealChanges)
{
    Channel c;
    Recorder r;
    c.addListener(&r);

    // A new channel already has these values, so the setters must stay silent.
    c.setVolume(100);
    c.setPan(64);
    c.setSolo(false);
    c.setName(QString());
    EXPECT_TRUE(r.got.empty());

    // Cleared first, so that the later check for true proves the setters raise the flag again.
    c.setMustUpdateInit(false);
    c.setVolume(90);
    c.setSolo(true);
    // Repeats the value just set, so SOLO stands once in the expected list.
    c.setSolo(true);
    c.setSoloMute(true);
    c.setMute(true);
    c.setProgram(24);
    c.setName("pizzicato");
    EXPECT_EQ(r.got, (std::vector<Channel::Prop> { Channel::Prop::VOLUME, Channel::Prop::SOLO,
                                                   Channel::Prop::SOLOMUTE, Channel::Prop::MUTE,
                                                   Channel::Prop::PROGRAM, Channel::Prop::NAME }));
    EXPECT_TRUE(c.mustUpdateInit());
    EXPECT_EQ(c.volume(), 90);
    EXPECT_TRUE(c.soloMute());
}

TEST(Channel, aListenerBelongsToOneChannel)
{
    Recorder r;
    auto a = std::make_unique<Channel>();
    Channel b;
    a->addListener(&r);
    a->addListener(nullptr);
    b.addListener(&r);   // moves
    EXPECT_EQ(a->listenerCount(), 0);
    EXPECT_EQ(r.notifier(), &b);
    a->setVolume(1);
    EXPECT_TRUE(r.got.empty());

    // a copy has no listeners
    Channel copy(b);
    EXPECT_EQ(copy.listenerCount(), 0);
    EXPECT_TRUE(copy == b);

    {
        // Its destructor at the end of the block must take it off the channel's list, or the
        // channel would later call a dead listener.
        Recorder shortLived;
        shortLived.setNotifier(a.get());
        EXPECT_EQ(a->listenerCount(), 1);
    }
    EXPECT_EQ(a->listenerCount(), 0);

    // Here the channel dies first and must clear the listener's pointer, which would otherwise
    // dangle.
    Recorder orphan;
    orphan.setNotifier(a.get());
    a.reset();
    EXPECT_EQ(orphan.notifier(), nullptr);
}

}  // namespace tst_channel
