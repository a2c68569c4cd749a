#ifndef CV_PARTCHANNELSETTINGSLINK_H
#define CV_PARTCHANNELSETTINGSLINK_H

#include "channellistener.h"

namespace Cv {

// Passes the property changes of one channel (main) on to another (bound).
// Solo, mute and solo-mute are the part score's own business: a link of a
// part score (excerpt) passes only those three, any other link all but them.
class PartChannelSettingsLink : public ChannelListener
{
public:
    // With excerpt set, main first takes over bound's solo and mute settings.
    PartChannelSettingsLink(Channel* main, Channel* bound, bool excerpt);

    Channel* main() const { return notifier(); }
    Channel* bound() const { return _bound; }
    bool excerpt() const { return _excerpt; }

protected:
    void propertyChanged(Channel::Prop p) override;

private:
    Channel* _bound;
    bool _excerpt;
};

}  // namespace Cv

#endif
