#ifndef CV_PORTMIDIDRIVER_H
#define CV_PORTMIDIDRIVER_H

#include <memory>

#include <portmidi.h>

#include <QStringList>

#include "driver.h"

class QTimer;

namespace Cv {

// MIDI through PortMidi: one input, polled every 20 ms from a GUI-thread
// timer, and an optional output that the PortAudio driver writes. Devices
// are named "interface,name".
class PortMidiDriver : public MidiDriver
{
public:
    explicit PortMidiDriver(Seq* s);
    ~PortMidiDriver() override;

    bool init() override;
    void getInputPollFd(struct pollfd**, int* count) override { *count = 0; }
    void getOutputPollFd(struct pollfd**, int* count) override { *count = 0; }
    void read() override;
    void write(const Event&) override {}
    virtual Port registerOutPort(const QString&) { return Port(); }
    virtual Port registerInPort(const QString&) { return Port(); }

    int getDeviceIn(const QString& name);
    int getDeviceOut(const QString& name);
    QStringList deviceInList() const;
    QStringList deviceOutList() const;
    bool isSameCoreMidiIacBus(const QString& inName, const QString& outName);

    // Whether an output is open, and writing one short message to it.
    virtual bool hasOutput() const { return _outputStream != nullptr; }
    virtual void writeShort(PmTimestamp when, PmMessage msg);

private:
    int _inputId = -1;
    int _outputId = -1;
    std::unique_ptr<QTimer> _timer;
    PortMidiStream* _inputStream = nullptr;
    PortMidiStream* _outputStream = nullptr;
};

}  // namespace Cv

#endif
