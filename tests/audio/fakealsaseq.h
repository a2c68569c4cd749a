#ifndef CV_TEST_FAKEALSASEQ_H
#define CV_TEST_FAKEALSASEQ_H

// An ALSA sequencer client without a sequencer: it keeps the ports it was
// asked to create, the subscriptions and the events sent, and hands out the
// input events a test queues.

#include <cerrno>
#include <deque>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "alsaseqhandle.h"

namespace CvTest {

class FakeAlsaSeq : public Cv::AlsaSeqHandle
{
public:
    static constexpr int CLIENT = 128;

    // What the handles saw; a test clears it before it starts.
    struct Record {
        std::map<int, std::pair<std::string, unsigned>> ports;  // number: name, capabilities
        std::vector<std::tuple<int, int, int, int>> subscriptions;
        std::vector<snd_seq_event_t> sent;
        std::deque<snd_seq_event_t> input;
        std::vector<PortInfo> system;  // other clients' ports
        std::string clientName;
        bool opens = true;
        int nextPort = 0;
        int pollFd = -1;
    };
    static Record& record()
    {
        static Record r;
        return r;
    }
    static Cv::AlsaSeqHandle* make() { return new FakeAlsaSeq; }

    int open() override { return record().opens ? 0 : -ENOENT; }
    int setClientName(const char* name) override
    {
        record().clientName = name;
        return 0;
    }
    int clientId() override { return CLIENT; }
    int createSimplePort(const char* name, unsigned capability, unsigned) override
    {
        const int n = record().nextPort++;
        record().ports[n] = { name, capability };
        return n;
    }
    int deleteSimplePort(int port) override { return record().ports.erase(port) ? 0 : -ENOENT; }
    int subscribePort(int senderClient, int senderPort, int destClient, int destPort) override
    {
        record().subscriptions.emplace_back(senderClient, senderPort, destClient, destPort);
        return 0;
    }
    int pollDescriptorsCount(short) override { return 1; }
    int pollDescriptors(struct pollfd* fds, int, short events) override
    {
        fds[0] = { record().pollFd, events, 0 };
        return 1;
    }
    int eventInput(snd_seq_event_t** ev) override
    {
        if (record().input.empty()) {
            return -EAGAIN;
        }
        _current = record().input.front();
        record().input.pop_front();
        *ev = &_current;
        return int(record().input.size());
    }
    int eventOutputDirect(snd_seq_event_t* ev) override
    {
        record().sent.push_back(*ev);
        return int(snd_seq_event_length(ev));
    }
    std::vector<PortInfo> ports() override { return record().system; }

private:
    snd_seq_event_t _current {};
};

}  // namespace CvTest

#endif
