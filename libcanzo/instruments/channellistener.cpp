/*
 * Moves a listener between channels, leaving the current one before it joins the new one, if any.
 */
#include "channellistener.h"

namespace Cv {

ChannelListener::~ChannelListener()
{
    setNotifier(nullptr);
}

void ChannelListener::setNotifier(Channel* ch)
{
    if (ch == _notifier) {
        return;
    }
    if (_notifier) {
        _notifier->removeListener(this);
    }
    if (ch) {
        ch->addListener(this);
    }
}

}  // namespace Cv
