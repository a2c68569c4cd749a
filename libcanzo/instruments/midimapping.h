#ifndef CV_MIDIMAPPING_H
#define CV_MIDIMAPPING_H

#include <memory>

#include "channel.h"
#include "partchannelsettingslink.h"

namespace Cv {

class Part;

// One entry of the master score's MIDI mapping: an instrument channel, the
// playback channel made from it (owned) and the MIDI port and channel it is
// sent on (-1: not assigned). The playback channel passes its changes,
// except solo and mute, on to the instrument channel.
class MidiMapping
{
public:
    // The playback channel copies ch.
    MidiMapping(Part* part, Channel* ch, int port, int channel);
    MidiMapping(MidiMapping&&) = default;
    MidiMapping& operator=(MidiMapping&&) = default;

    Part* part() const { return _part; }
    void setPart(Part* p) { _part = p; }
    Channel* playbackChannel() const { return _playbackChannel.get(); }
    Channel* instrumentChannel() const { return _instrumentChannel; }
    int port() const { return _port; }
    void setPort(int v) { _port = (signed char)(v); }
    int channel() const { return _channel; }
    void setChannel(int v) { _channel = (signed char)(v); }

private:
    Part* _part;
    std::unique_ptr<Channel> _playbackChannel;
    signed char _port;
    signed char _channel;
    Channel* _instrumentChannel;
    // declared after the playback channel, so destroyed first
    std::unique_ptr<PartChannelSettingsLink> _link;
};

}  // namespace Cv

#endif
