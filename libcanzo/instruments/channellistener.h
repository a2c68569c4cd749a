#ifndef CV_CHANNELLISTENER_H
#define CV_CHANNELLISTENER_H

#include "channel.h"

namespace Cv {

// Told of every property change of the one channel it listens to. It leaves
// its channel when destroyed.
class ChannelListener
{
public:
    ChannelListener() = default;
    ChannelListener(const ChannelListener&) = delete;
    ChannelListener& operator=(const ChannelListener&) = delete;
    virtual ~ChannelListener();

    Channel* notifier() const { return _notifier; }
    // Moves the listener to ch; null detaches it.
    void setNotifier(Channel* ch);
    void receive(Channel::Prop p) { propertyChanged(p); }

protected:
    virtual void propertyChanged(Channel::Prop) = 0;

private:
    friend class Channel;
    Channel* _notifier = nullptr;
};

}  // namespace Cv

#endif
