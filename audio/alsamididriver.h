#ifndef CV_ALSAMIDIDRIVER_H
#define CV_ALSAMIDIDRIVER_H

#include <memory>
#include <vector>

#include <alsa/asoundlib.h>

#include <QList>
#include <QString>

#include "alsaseqhandle.h"
#include "driver.h"

class QSocketNotifier;

namespace Cv {

// A port of the sequencer with its name.
struct PortName {
    Port port;
    QString name;
};

// MIDI through the ALSA sequencer: one input port that every source of the
// system is connected to, and a growing set of output ports.
class AlsaMidiDriver : public MidiDriver
{
public:
    // How init gets its client; tests put one without a sequencer.
    using HandleMaker = AlsaSeqHandle* (*)();
    static void setHandleMaker(HandleMaker m);

    explicit AlsaMidiDriver(Seq* s);
    ~AlsaMidiDriver() override;

    bool init() override;
    void getInputPollFd(struct pollfd** fds, int* count) override;
    void getOutputPollFd(struct pollfd** fds, int* count) override;
    void read() override;
    void write(const Event& e) override;
    virtual Port registerOutPort(const QString& name);
    virtual Port registerInPort(const QString& name);
    virtual void updateInPortCount(int count);

    // Sends the event at once; true on an error.
    bool putEvent(snd_seq_event_t* event);
    bool connect(Port src, Port dst);
    QList<PortName> inputPorts();
    QList<PortName> outputPorts();

    Port inPort() const { return midiInPort; }
    const QList<Port>& outPorts() const { return midiOutPorts; }

private:
    Port registerPort(const QString& name, unsigned capability, const char* failure);
    void getPollFd(struct pollfd** fds, int* count, short events);
    QList<PortName> portsWith(unsigned capability);

    std::unique_ptr<AlsaSeqHandle> _handle;
    std::vector<std::unique_ptr<QSocketNotifier>> _notifiers;
};

}  // namespace Cv

#endif
