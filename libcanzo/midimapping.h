#ifndef CV_MIDIMAPPING_H
#define CV_MIDIMAPPING_H

#include <memory>

#include "channel.h"

namespace Cv {

class Part;

// One playback channel of the master score: the channel it plays (owned),
// the part it belongs to and the MIDI port and channel it is sent on.
class MidiMapping
{
public:
    MidiMapping(Part* part, Channel* articulation, int port, int channel)
        : _part(part), _articulation(articulation), _port(port), _channel(channel) {}

    Part* part() const { return _part; }
    Channel* articulation() const { return _articulation.get(); }
    int port() const { return _port; }
    int channel() const { return _channel; }

private:
    Part* _part;
    std::unique_ptr<Channel> _articulation;
    int _port;
    int _channel;
};

}  // namespace Cv

#endif
