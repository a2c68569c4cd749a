#ifndef CV_LOCALTRANSPORTDRIVER_H
#define CV_LOCALTRANSPORTDRIVER_H

#include <atomic>

#include "driver.h"

namespace Cv {

// A driver without a transport of its own: the transport is a state that
// the sequencer sets on the GUI thread and reads on the audio thread.
class LocalTransportDriver : public Driver
{
public:
    explicit LocalTransportDriver(Seq* s) : Driver(s) {}

    void stopTransport() override { _state = TransportState::Stopped; }
    void startTransport() override { _state = TransportState::Playing; }
    TransportState getState() override { return _state; }

private:
    std::atomic<TransportState> _state { TransportState::Stopped };
};

}  // namespace Cv

#endif
