#include "alsamididriver.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QSocketNotifier>

#include "model/masterscore.h"
#include "midi/event.h"
#include "playbackhost.h"
#include "seq.h"

namespace Cv {

// port capabilities and type
static constexpr unsigned ALSA_ANNOUNCE_CAPS = 0xE3;
static constexpr unsigned ALSA_IN_PORT_CAPS = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
static constexpr unsigned ALSA_OUT_PORT_CAPS = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
static constexpr unsigned ALSA_PORT_TYPE = SND_SEQ_PORT_TYPE_APPLICATION;

static AlsaSeqHandle* makeAlsaSeqHandle()
{
    return new AlsaSeqHandle;
}

static AlsaMidiDriver::HandleMaker alsaHandleMaker = makeAlsaSeqHandle;

void AlsaMidiDriver::setHandleMaker(HandleMaker m)
{
    alsaHandleMaker = m ? m : makeAlsaSeqHandle;
}

AlsaMidiDriver::AlsaMidiDriver(Seq* s)
    : MidiDriver(s)
{
}

AlsaMidiDriver::~AlsaMidiDriver() = default;

bool AlsaMidiDriver::init()
{
    _handle.reset(alsaHandleMaker());
    if (_handle->open() < 0) {
        _handle.reset();
        return false;
    }
    _handle->setClientName("Cantovia");
    const int announcePort = _handle->createSimplePort("Cantovia Port 0", ALSA_ANNOUNCE_CAPS, ALSA_PORT_TYPE);
    if (announcePort < 0
        || _handle->subscribePort(SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_ANNOUNCE, _handle->clientId(),
                                  announcePort) < 0) {
        _handle.reset();
        return false;
    }
    midiInPort = registerOutPort("Cantovia Port-0");
    midiOutPorts.append(registerInPort("Cantovia Port-0"));

    struct pollfd* fds = nullptr;
    int count = 0;
    getInputPollFd(&fds, &count);
    for (int i = 0; i < count; ++i) {
        if (fds[i].fd == -1) {
            continue;
        }
        _notifiers.emplace_back(new QSocketNotifier(fds[i].fd, QSocketNotifier::Read));
        if (seq) {
            QObject::connect(_notifiers.back().get(), &QSocketNotifier::activated, seq, &Seq::midiInputReady);
        }
    }
    delete[] fds;

    for (const PortName& pn : inputPorts()) {
        connect(pn.port, midiInPort);
    }
    return true;
}

void AlsaMidiDriver::getPollFd(struct pollfd** fds, int* count, short events)
{
    *count = _handle ? _handle->pollDescriptorsCount(events) : 0;
    if (*count <= 0) {
        *count = 0;
        *fds = nullptr;
        return;
    }
    *fds = new struct pollfd[size_t(*count)];
    *count = _handle->pollDescriptors(*fds, *count, events);
}

void AlsaMidiDriver::getInputPollFd(struct pollfd** fds, int* count)
{
    getPollFd(fds, count, POLLIN);
}

void AlsaMidiDriver::getOutputPollFd(struct pollfd** fds, int* count)
{
    getPollFd(fds, count, POLLOUT);
}

void AlsaMidiDriver::read()
{
    if (!_handle) {
        return;
    }
    snd_seq_event_t* ev = nullptr;
    while (_handle->eventInput(&ev) >= 0 && ev) {
        // the events beyond this one wait for the next notification
        if (!playbackHost->prefBool("io/midi/enableInput")) {
            return;
        }
        switch (ev->type) {
        case SND_SEQ_EVENT_NOTEON:
            playbackHost->midiNoteReceived(ev->data.note.channel, ev->data.note.note, ev->data.note.velocity);
            break;
        case SND_SEQ_EVENT_NOTEOFF:
            playbackHost->midiNoteReceived(ev->data.note.channel, ev->data.note.note, 0);
            break;
        case SND_SEQ_EVENT_CONTROLLER:
            playbackHost->midiCtrlReceived(int(ev->data.control.param), ev->data.control.value);
            break;
        default:
            break;
        }
        ev = nullptr;
    }
}

void AlsaMidiDriver::write(const Event& e)
{
    const Score* cs = playbackHost->currentScore();
    int port = 0;
    int channel = 0;
    if (!_handle || midiOutPorts.isEmpty() || !cs
        || !midiMappingOf(cs->masterScore(), e.channel(), &port, &channel)) {
        return;
    }
    snd_seq_event_t event;
    std::memset(&event, 0, sizeof(event));
    snd_seq_ev_set_direct(&event);
    const Port& out = (port >= 0 && port < midiOutPorts.size()) ? midiOutPorts[port] : midiOutPorts[0];
    snd_seq_ev_set_source(&event, out.port());
    snd_seq_ev_set_subs(&event);
    const unsigned char c = (unsigned char)(channel);
    const unsigned char a = e.dataA();
    const unsigned char b = e.dataB();
    switch (e.type()) {
    case ME_NOTEOFF:
        snd_seq_ev_set_noteoff(&event, c, a, 0);
        break;
    case ME_NOTEON:
        snd_seq_ev_set_noteon(&event, c, a, b);
        break;
    case ME_CONTROLLER:
        snd_seq_ev_set_controller(&event, c, a, b);
        break;
    case ME_PROGRAM:
        snd_seq_ev_set_pgmchange(&event, c, a);
        break;
    case ME_AFTERTOUCH:
        snd_seq_ev_set_chanpress(&event, c, a);
        break;
    case ME_PITCHBEND:
        // low then high 7 bits, centred at 0x2000; the sequencer centres at 0
        snd_seq_ev_set_pitchbend(&event, c, int(((b & 0x7F) << 7) | (a & 0x7F)) - 0x2000);
        break;
    default:
        return;
    }
    putEvent(&event);
}

bool AlsaMidiDriver::putEvent(snd_seq_event_t* event)
{
    if (!_handle) {
        return true;
    }
    const int rc = _handle->eventOutputDirect(event);
    return rc < 0 || rc < snd_seq_event_length(event);
}

Port AlsaMidiDriver::registerPort(const QString& name, unsigned capability, const char* failure)
{
    const int port = _handle ? _handle->createSimplePort(name.toLatin1().constData(), capability, ALSA_PORT_TYPE)
                             : -ENODEV;
    if (port < 0) {
        std::fprintf(stderr, "%s: %s\n", failure, snd_strerror(port));
        return Port();
    }
    return Port((unsigned char)(_handle->clientId()), (unsigned char)(port));
}

Port AlsaMidiDriver::registerOutPort(const QString& name)
{
    return registerPort(name, ALSA_IN_PORT_CAPS, "cannot create alsa out port");
}

Port AlsaMidiDriver::registerInPort(const QString& name)
{
    return registerPort(name, ALSA_OUT_PORT_CAPS, "cannot create alsa in port");
}

bool AlsaMidiDriver::connect(Port src, Port dst)
{
    return _handle && _handle->subscribePort(src.client(), src.port(), dst.client(), dst.port()) >= 0;
}

void AlsaMidiDriver::updateInPortCount(int count)
{
    const int current = midiOutPorts.size();
    for (int i = current; i < count; ++i) {
        midiOutPorts.append(registerInPort(QString("Cantovia Port-%1").arg(i)));
    }
    for (int i = current - 1; i >= count; --i) {
        if (_handle && _handle->deleteSimplePort(midiOutPorts[i].port()) >= 0) {
            midiOutPorts.removeAt(i);
        }
    }
}

QList<PortName> AlsaMidiDriver::portsWith(unsigned capability)
{
    QList<PortName> list;
    if (!_handle) {
        return list;
    }
    const int me = _handle->clientId();
    for (const AlsaSeqHandle::PortInfo& p : _handle->ports()) {
        if (p.client == SND_SEQ_CLIENT_SYSTEM || p.client == me) {
            continue;
        }
        if ((p.capability & capability) == capability && !(p.capability & SND_SEQ_PORT_CAP_NO_EXPORT)) {
            list.append({ Port((unsigned char)(p.client), (unsigned char)(p.port)), QString::fromLatin1(p.name) });
        }
    }
    return list;
}

QList<PortName> AlsaMidiDriver::inputPorts()
{
    return portsWith(SND_SEQ_PORT_CAP_SUBS_READ);
}

QList<PortName> AlsaMidiDriver::outputPorts()
{
    return portsWith(SND_SEQ_PORT_CAP_SUBS_WRITE);
}

}  // namespace Cv
