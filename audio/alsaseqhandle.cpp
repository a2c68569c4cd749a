#include "alsaseqhandle.h"

namespace Cv {

AlsaSeqHandle::~AlsaSeqHandle()
{
    if (_seq) {
        snd_seq_close(_seq);
    }
}

int AlsaSeqHandle::open()
{
    const int rc = snd_seq_open(&_seq, "hw", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK);
    if (rc < 0) {
        _seq = nullptr;
    }
    return rc;
}

int AlsaSeqHandle::setClientName(const char* name)
{
    return snd_seq_set_client_name(_seq, name);
}

int AlsaSeqHandle::clientId()
{
    return snd_seq_client_id(_seq);
}

int AlsaSeqHandle::createSimplePort(const char* name, unsigned capability, unsigned type)
{
    return snd_seq_create_simple_port(_seq, name, capability, type);
}

int AlsaSeqHandle::deleteSimplePort(int port)
{
    return snd_seq_delete_simple_port(_seq, port);
}

int AlsaSeqHandle::subscribePort(int senderClient, int senderPort, int destClient, int destPort)
{
    snd_seq_port_subscribe_t* subs = nullptr;
    snd_seq_port_subscribe_alloca(&subs);
    snd_seq_addr_t sender { (unsigned char)(senderClient), (unsigned char)(senderPort) };
    snd_seq_addr_t dest { (unsigned char)(destClient), (unsigned char)(destPort) };
    snd_seq_port_subscribe_set_sender(subs, &sender);
    snd_seq_port_subscribe_set_dest(subs, &dest);
    return snd_seq_subscribe_port(_seq, subs);
}

int AlsaSeqHandle::pollDescriptorsCount(short events)
{
    return snd_seq_poll_descriptors_count(_seq, events);
}

int AlsaSeqHandle::pollDescriptors(struct pollfd* fds, int space, short events)
{
    return snd_seq_poll_descriptors(_seq, fds, unsigned(space), events);
}

int AlsaSeqHandle::eventInput(snd_seq_event_t** ev)
{
    return snd_seq_event_input(_seq, ev);
}

int AlsaSeqHandle::eventOutputDirect(snd_seq_event_t* ev)
{
    return snd_seq_event_output_direct(_seq, ev);
}

std::vector<AlsaSeqHandle::PortInfo> AlsaSeqHandle::ports()
{
    std::vector<PortInfo> list;
    snd_seq_client_info_t* cinfo = nullptr;
    snd_seq_port_info_t* pinfo = nullptr;
    snd_seq_client_info_alloca(&cinfo);
    snd_seq_port_info_alloca(&pinfo);
    snd_seq_client_info_set_client(cinfo, -1);
    while (snd_seq_query_next_client(_seq, cinfo) >= 0) {
        const int client = snd_seq_client_info_get_client(cinfo);
        snd_seq_port_info_set_client(pinfo, client);
        snd_seq_port_info_set_port(pinfo, -1);
        while (snd_seq_query_next_port(_seq, pinfo) >= 0) {
            list.push_back({ client, snd_seq_port_info_get_port(pinfo), snd_seq_port_info_get_capability(pinfo),
                             QByteArray(snd_seq_port_info_get_name(pinfo)) });
        }
    }
    return list;
}

}  // namespace Cv
