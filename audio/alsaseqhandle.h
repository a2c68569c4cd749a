#ifndef CV_ALSASEQHANDLE_H
#define CV_ALSASEQHANDLE_H

#include <vector>

#include <alsa/asoundlib.h>

#include <QByteArray>

namespace Cv {

// The calls the ALSA sequencer MIDI driver makes on its client, each a thin
// wrapper of the library call; tests derive a handle without a sequencer.
class AlsaSeqHandle
{
public:
    // One port of some client as the sequencer lists it.
    struct PortInfo {
        int client;
        int port;
        unsigned capability;
        QByteArray name;
    };

    AlsaSeqHandle() = default;
    virtual ~AlsaSeqHandle();
    AlsaSeqHandle(const AlsaSeqHandle&) = delete;
    AlsaSeqHandle& operator=(const AlsaSeqHandle&) = delete;

    // Opens the "hw" sequencer for input and output, non-blocking; negative on error.
    virtual int open();
    virtual int setClientName(const char* name);
    virtual int clientId();
    // The new port's number, or a negative error.
    virtual int createSimplePort(const char* name, unsigned capability, unsigned type);
    virtual int deleteSimplePort(int port);
    // Subscribes the destination port to the sender port.
    virtual int subscribePort(int senderClient, int senderPort, int destClient, int destPort);
    virtual int pollDescriptorsCount(short events);
    virtual int pollDescriptors(struct pollfd* fds, int space, short events);
    // The next input event, or a negative error (-EAGAIN when none is waiting).
    virtual int eventInput(snd_seq_event_t** ev);
    virtual int eventOutputDirect(snd_seq_event_t* ev);
    // Every port of every client, in the sequencer's order.
    virtual std::vector<PortInfo> ports();

private:
    snd_seq_t* _seq = nullptr;
};

}  // namespace Cv

#endif
