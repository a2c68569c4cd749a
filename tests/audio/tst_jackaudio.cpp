// The JACK driver against a dummy JACK server the suite starts and stops by
// its process id; a peer client of the test sends and receives MIDI.

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include <jack/jack.h>
#include <jack/midiport.h>

#include <QCoreApplication>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include "jackaudio.h"
#include "model/masterscore.h"
#include "seqfixture.h"
#include "settingsfolder.h"
#include "testutil.h"
#include "maps/timesigmap.h"

namespace tst_jackaudio {

using namespace Cv;

// A client of the test's own: one MIDI output that sends the queued
// messages in its next cycle, and one MIDI input that keeps what arrives.
// Held, it keeps the server's cycle from ending (at most 300 ms, below the
// server's client timeout), so the clients go on seeing the graph as it was.
class JackPeer
{
public:
    explicit JackPeer(const char* name)
    {
        client = jack_client_open(name, JackNoStartServer, nullptr);
        if (!client) {
            return;
        }
        out = jack_port_register(client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        in = jack_port_register(client, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        jack_set_process_callback(client, process, this);
        jack_activate(client);
    }
    ~JackPeer()
    {
        if (client) {
            jack_client_close(client);
        }
    }

    void send(const std::vector<std::vector<unsigned char>>& messages)
    {
        std::lock_guard<std::mutex> lock(mutex);
        pending = messages;
    }
    std::vector<std::vector<unsigned char>> takeReceived()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return std::move(received);
    }
    // Holds the next cycle; true once the cycle is held.
    bool holdCycle()
    {
        hold = true;
        for (int i = 0; i < 3000 && !held; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return held;
    }
    // True when the cycle was still held at the release.
    bool release()
    {
        const bool was = held;
        hold = false;
        return was;
    }

    jack_client_t* client = nullptr;
    jack_port_t* out = nullptr;
    jack_port_t* in = nullptr;

private:
    static int process(jack_nframes_t frames, void* arg)
    {
        JackPeer* p = static_cast<JackPeer*>(arg);
        if (p->hold) {
            p->held = true;
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
            while (p->hold && std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            p->held = false;
            p->hold = false;
        }
        void* outBuf = jack_port_get_buffer(p->out, frames);
        jack_midi_clear_buffer(outBuf);
        void* inBuf = jack_port_get_buffer(p->in, frames);
        std::lock_guard<std::mutex> lock(p->mutex);
        for (const auto& m : p->pending) {
            jack_midi_event_write(outBuf, 0, m.data(), m.size());
        }
        p->pending.clear();
        jack_midi_event_t ev;
        for (uint32_t i = 0; i < jack_midi_get_event_count(inBuf); ++i) {
            if (jack_midi_event_get(&ev, inBuf, i) == 0) {
                p->received.emplace_back(ev.buffer, ev.buffer + ev.size);
            }
        }
        return 0;
    }

    std::atomic<bool> hold { false };
    std::atomic<bool> held { false };
    std::mutex mutex;
    std::vector<std::vector<unsigned char>> pending;
    std::vector<std::vector<unsigned char>> received;
};

// A client sees a new connection once the server's next cycle takes it in.
static bool jackConnected(jack_client_t* client, const char* a, const char* b)
{
    jack_port_t* port = jack_port_by_name(client, a);
    return port && jack_port_connected_to(port, b) == 1;
}

class JackDriver : public CvTest::SeqFixture
{
protected:
    static void SetUpTestSuite()
    {
        dir = new CvTest::SettingsFolder;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir->path());
        serverName = QString("cvtest-%1").arg(QCoreApplication::applicationPid());
        qputenv("JACK_DEFAULT_SERVER", serverName.toUtf8());
        qputenv("JACK_NO_START_SERVER", "1");
        server = new QProcess;
        server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server->setStandardOutputFile(QProcess::nullDevice());
        server->start("jackd", { "-r", "-n", serverName, "-d", "dummy", "-r", "48000", "-p", "256" });
        server->waitForStarted(5000);
        for (int i = 0; i < 200; ++i) {
            if (jack_client_t* c = jack_client_open("cvprobe", JackNoStartServer, nullptr)) {
                jack_client_close(c);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    static void TearDownTestSuite()
    {
        ::kill(pid_t(server->processId()), SIGTERM);
        server->waitForFinished(5000);
        delete server;
        delete dir;
        qunsetenv("JACK_DEFAULT_SERVER");
    }

    void SetUp() override
    {
        ASSERT_EQ(server->state(), QProcess::Running) << "no JACK server";
        SeqFixture::SetUp();
        QSettings().clear();
        host.prefs["io/jack/useJackAudio"] = true;
        host.prefs["io/jack/useJackMIDI"] = true;
        playScore(1);
    }
    void TearDown() override
    {
        seq->exit();
        SeqFixture::TearDown();
    }

    // Starts the engine on the JACK driver.
    JackAudio* startJack()
    {
        if (!startAudio(seq.get(), &ms, "jack")) {
            return nullptr;
        }
        return dynamic_cast<JackAudio*>(seq->driver());
    }

    // Waits until f holds, at most thirty seconds (a loaded machine runs the
    // server's cycles late).
    template<typename F> static bool waitFor(F f)
    {
        for (int i = 0; i < 3000; ++i) {
            if (f()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    static CvTest::SettingsFolder* dir;
    static QProcess* server;
    static QString serverName;
};

CvTest::SettingsFolder* JackDriver::dir = nullptr;
QProcess* JackDriver::server = nullptr;
QString JackDriver::serverName;

TEST_F(JackDriver, PortsAndFirstConnections)
{
    JackAudio* jack = startJack();
    ASSERT_NE(jack, nullptr);
    EXPECT_TRUE(jackIsUsed);
    EXPECT_EQ(Canzo::sampleRate, 48000);
    EXPECT_EQ(jack->bufferSize(), 256);
    jack_client_t* c = jack->client();
    for (const char* name : { "canzo:left", "canzo:right", "canzo:canzo-midi-1", "canzo:canzo-midiin-1" }) {
        EXPECT_NE(jack_port_by_name(c, name), nullptr) << name;
    }
    EXPECT_TRUE(waitFor([&]() { return jackConnected(c, "canzo:left", "system:playback_1"); }));
    EXPECT_TRUE(waitFor([&]() { return jackConnected(c, "canzo:right", "system:playback_2"); }));
    EXPECT_FALSE(jackConnected(c, "canzo:left", "system:playback_2"));
}

// Notes and controllers from a keyboard reach the GUI; clock bytes do not.
TEST_F(JackDriver, MidiInput)
{
    JackAudio* jack = startJack();
    ASSERT_NE(jack, nullptr);
    JackPeer peer("cvkeyboard");
    ASSERT_NE(peer.client, nullptr);
    ASSERT_EQ(jack_connect(peer.client, "cvkeyboard:out", "canzo:canzo-midiin-1"), 0);
    // a cycle lost to an overrun of the loaded machine loses its messages: send again
    std::vector<NPlayEvent> in;
    for (int attempt = 0; attempt < 5 && in.empty(); ++attempt) {
        peer.send({ { 0xF8 }, { 0x93, 0x3C, 0x40 }, { 0xFE }, { 0xB1, 0x40, 0x7F }, { 0xC0, 0x05 } });
        waitFor([&]() {
            while (!seq->fromSeqFifo().isEmpty()) {
                const SeqMsg m = seq->fromSeqFifo().dequeue();
                if (m.id == SeqMsgId::MIDI_INPUT_EVENT) {
                    in.push_back(m.event);
                }
            }
            return in.size() >= 2;
        });
    }
    ASSERT_EQ(in.size(), 2u);
    EXPECT_EQ(in[0], NPlayEvent(ME_NOTEON, 3, 60, 64));
    EXPECT_EQ(in[1], NPlayEvent(ME_CONTROLLER, 1, 64, 127));
}

// An event mapped to MIDI port 1 goes out on the second output port.
TEST_F(JackDriver, MidiOutputPorts)
{
    JackAudio* jack = startJack();
    ASSERT_NE(jack, nullptr);
    JackPeer peer("cvsynth");
    ASSERT_NE(peer.client, nullptr);
    jack->updateOutPortCount(2);
    ASSERT_EQ(jack->midiOutputPortCount(), 2);
    ASSERT_EQ(jack_connect(peer.client, "canzo:canzo-midi-2", "cvsynth:in"), 0);
    score->midiMapping()[0].setPort(1);
    score->midiMapping()[0].setChannel(4);
    seq->updatePlaybackChannels();
    std::vector<std::vector<unsigned char>> got;
    for (int attempt = 0; attempt < 5 && got.empty(); ++attempt) {
        seq->sendEvent(NPlayEvent(ME_CONTROLLER, 0, CTRL_PROGRAM, 10));
        waitFor([&]() {
            for (auto& m : peer.takeReceived()) {
                got.push_back(m);
            }
            return !got.empty();
        });
    }
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (std::vector<unsigned char> { 0xC4, 10 }));

    // the removed port's connection is kept and comes back with the port
    jack->updateOutPortCount(1);
    EXPECT_EQ(jack_port_by_name(peer.client, "canzo:canzo-midi-2"), nullptr);
    EXPECT_EQ(QSettings().value("midi-1-0").toString(), "cvsynth:in");
    jack->updateOutPortCount(2);
    EXPECT_TRUE(waitFor([&]() { return jackConnected(peer.client, "canzo:canzo-midi-2", "cvsynth:in"); }));
}

// A port removed and added back before the server's next cycle, when the
// program still sees the removed port's connections, gets its connection back.
TEST_F(JackDriver, PortAddedBackWithinOneCycleIsConnected)
{
    JackAudio* jack = startJack();
    ASSERT_NE(jack, nullptr);
    JackPeer peer("cvsynth");
    ASSERT_NE(peer.client, nullptr);
    jack->updateOutPortCount(2);
    ASSERT_EQ(jack_connect(peer.client, "canzo:canzo-midi-2", "cvsynth:in"), 0);
    jack_client_t* own = jack->client();
    ASSERT_TRUE(waitFor([&]() { return jackConnected(own, "canzo:canzo-midi-2", "cvsynth:in"); }));

    bool heldThroughout = false;
    for (int attempt = 0; attempt < 5 && !heldThroughout; ++attempt) {
        ASSERT_TRUE(peer.holdCycle()) << "the server ran no cycle of the peer";
        jack->updateOutPortCount(1);
        jack->updateOutPortCount(2);
        heldThroughout = peer.release();
        ASSERT_TRUE(waitFor([&]() { return jackConnected(own, "canzo:canzo-midi-2", "cvsynth:in"); }))
            << "the port added back was not connected again";
    }
    EXPECT_TRUE(heldThroughout) << "the port was never removed and added back within one held cycle";
}

// The connections of the MIDI input are stored with the connection index
// first, and restored when the client is activated again.
TEST_F(JackDriver, RemembersConnections)
{
    JackAudio* jack = startJack();
    ASSERT_NE(jack, nullptr);
    JackPeer a("cvkeys-a");
    JackPeer b("cvkeys-b");
    ASSERT_EQ(jack_connect(a.client, "cvkeys-a:out", "canzo:canzo-midiin-1"), 0);
    ASSERT_EQ(jack_connect(b.client, "cvkeys-b:out", "canzo:canzo-midiin-1"), 0);
    ASSERT_EQ(jack_disconnect(a.client, "canzo:left", "system:playback_1"), 0);
    ASSERT_EQ(jack_connect(a.client, "canzo:left", "system:playback_2"), 0);
    // the server shows a client the new connections from its next cycle on,
    // late on a loaded machine: stopped before, the client has none to store
    jack_client_t* own = jack->client();
    ASSERT_TRUE(waitFor([&]() {
        return jackConnected(own, "canzo:canzo-midiin-1", "cvkeys-a:out")
            && jackConnected(own, "canzo:canzo-midiin-1", "cvkeys-b:out")
            && jackConnected(own, "canzo:left", "system:playback_2")
            && !jackConnected(own, "canzo:left", "system:playback_1");
    })) << "the server did not show the new connections to the program";
    ASSERT_TRUE(jack->stop());

    QSettings s;
    EXPECT_EQ(s.value("midiin-0-connections").toInt(), 2);
    QStringList inputs { s.value("midiin-0-0").toString(), s.value("midiin-1-0").toString() };
    inputs.sort();
    EXPECT_EQ(inputs, QStringList({ "cvkeys-a:out", "cvkeys-b:out" }));
    EXPECT_EQ(s.value("audio-0-connections").toInt(), 1);
    EXPECT_EQ(s.value("audio-0-0").toString(), "system:playback_2");
    EXPECT_EQ(s.value("audio-1-0").toString(), "system:playback_2");
    s.setValue("midiin-2-0", "no-such:port");
    s.setValue("midiin-0-connections", 3);

    ASSERT_TRUE(jack->start());
    jack_client_t* c = a.client;
    EXPECT_TRUE(waitFor([&]() { return jackConnected(c, "canzo:canzo-midiin-1", "cvkeys-a:out"); }));
    EXPECT_TRUE(waitFor([&]() { return jackConnected(c, "canzo:canzo-midiin-1", "cvkeys-b:out"); }));
    EXPECT_TRUE(waitFor([&]() { return jackConnected(c, "canzo:left", "system:playback_2"); }));
    EXPECT_FALSE(jackConnected(c, "canzo:left", "system:playback_1"));
}

// Changed settings re-register the ports in place, keeping the audio connections.
TEST_F(JackDriver, HotPlug)
{
    JackAudio* jack = startJack();
    ASSERT_NE(jack, nullptr);
    jack_client_t* c = jack->client();
    host.prefs["io/jack/useJackMIDI"] = false;
    ASSERT_TRUE(jack->init(true));
    ASSERT_TRUE(jack->start(true));
    EXPECT_EQ(jack_port_by_name(c, "canzo:canzo-midi-1"), nullptr);
    EXPECT_EQ(jack_port_by_name(c, "canzo:canzo-midiin-1"), nullptr);
    EXPECT_TRUE(waitFor([&]() { return jackConnected(c, "canzo:left", "system:playback_1"); }));

    host.prefs["io/jack/useJackMIDI"] = true;
    host.prefs["io/jack/useJackAudio"] = false;
    ASSERT_TRUE(jack->init(true));
    ASSERT_TRUE(jack->start(true));
    EXPECT_NE(jack_port_by_name(c, "canzo:canzo-midiin-1"), nullptr);
    EXPECT_EQ(jack_port_by_name(c, "canzo:left"), nullptr);
    EXPECT_EQ(jack_port_by_name(c, "canzo:right"), nullptr);
    EXPECT_TRUE(host.prefs.value("io/jack/rememberLastConnections", true).toBool());
}

// With JACK transport on, the driver follows the server's transport, which
// other clients may start.
TEST_F(JackDriver, TransportFollowsTheServer)
{
    host.prefs["io/jack/useJackTransport"] = true;
    JackAudio* jack = startJack();
    ASSERT_NE(jack, nullptr);
    JackPeer other("cvtransport");
    ASSERT_NE(other.client, nullptr);
    EXPECT_EQ(jack->getState(), TransportState::Stopped);
    jack_transport_start(other.client);
    EXPECT_TRUE(waitFor([jack]() { return jack->getState() == TransportState::Playing; }));
    jack->stopTransport();
    EXPECT_TRUE(waitFor([jack]() { return jack->getState() == TransportState::Stopped; }));
}

// The timebase master publishes bar, beat and tick of the play position.
TEST_F(JackDriver, Timebase)
{
    seq->setScoreView(nullptr);
    score.reset(new MasterScore);
    playingPart();
    for (int i = 0; i < 6; ++i) {
        appendMeasure(Fraction(3, 4));
    }
    score->sigmap()->add(0, Fraction(3, 4));
    attach();
    score->repeatList();  // unwound before the position is set
    seq->setPos(4 * 1440 + 2 * 480);
    JackAudio jack(seq.get());
    jack_position_t pos {};
    JackAudio::timebase(JackTransportRolling, 256, &pos, 0, &jack);
    EXPECT_TRUE(pos.valid & JackPositionBBT);
    EXPECT_EQ(pos.bar, 5);
    EXPECT_EQ(pos.beat, 3);
    EXPECT_EQ(pos.tick, 0);
    EXPECT_EQ(pos.ticks_per_beat, 480.0);
    EXPECT_EQ(pos.beats_per_bar, 0.0f);  // until a change is reported
    jack.handleTimeSigTempoChanged();
    JackAudio::timebase(JackTransportRolling, 256, &pos, 0, &jack);
    EXPECT_EQ(pos.beats_per_bar, 3.0f);
    EXPECT_EQ(pos.beat_type, 4.0f);
}

TEST(JackNoServer, NoDriver)
{
    CvTest::FakeHost host;
    qputenv("JACK_DEFAULT_SERVER", "cvtest-none");
    qputenv("JACK_NO_START_SERVER", "1");
    Seq seq;
    CvTest::MessageCatcher warnings(QtWarningMsg);
    EXPECT_EQ(driverFactory(&seq, "jack"), nullptr);
    EXPECT_FALSE(jackIsUsed);
    ASSERT_EQ(CvTest::MessageCatcher::messages().size(), 1);
    EXPECT_TRUE(CvTest::MessageCatcher::messages().front().contains("JACK"));
    qunsetenv("JACK_DEFAULT_SERVER");
}

}  // namespace tst_jackaudio
