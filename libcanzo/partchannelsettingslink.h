#ifndef CV_PARTCHANNELSETTINGSLINK_H
#define CV_PARTCHANNELSETTINGSLINK_H

#include "channellistener.h"

namespace Cv {

// Keeps a channel of a score's parts (bound) in step with the playback
// channel it sounds through (main). So far the solo and mute settings.
class PartChannelSettingsLink : public ChannelListener
{
public:
    // With excerpt set, main first takes over bound's solo and mute settings.
    PartChannelSettingsLink(Channel* main, Channel* bound, bool excerpt);

    Channel* main() const { return notifier(); }
    Channel* bound() const { return _bound; }

protected:
    void propertyChanged(Channel::Prop p) override;

private:
    Channel* _bound;
};

}  // namespace Cv

#endif
