// MIDI through the ALSA sequencer, over a client that stands in for the
// sequencer (there is none here); the real client where one exists.

#include <gtest/gtest.h>

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>

#include "alsamididriver.h"
#include "fakealsaseq.h"
#include "libcanzo/playbackfixture.h"
#include "model/masterscore.h"
#include "midi/event.h"
#include "seqdoubles.h"

namespace tst_alsamidi {

using namespace Cv;
using CvTest::FakeAlsaSeq;

// The main window's side: what MIDI input reached it.
class MidiInHost : public CvTest::FakeHost
{
public:
    void midiNoteReceived(int channel, int pitch, int velo) override
    {
        received += QString("note %1 %2 %3;").arg(channel).arg(pitch).arg(velo);
    }
    void midiCtrlReceived(int controller, int value) override
    {
        received += QString("ctrl %1 %2;").arg(controller).arg(value);
    }
    QString received;
};

static snd_seq_event_t alsaInputEvent(snd_seq_event_type_t type, int channel, int a, int b)
{
    snd_seq_event_t ev {};
    ev.type = type;
    if (type == SND_SEQ_EVENT_CONTROLLER) {
        ev.data.control.channel = (unsigned char)(channel);
        ev.data.control.param = unsigned(a);
        ev.data.control.value = b;
    } else {
        ev.data.note.channel = (unsigned char)(channel);
        ev.data.note.note = (unsigned char)(a);
        ev.data.note.velocity = (unsigned char)(b);
    }
    return ev;
}

class AlsaMidi : public CvTest::PlaybackFixture
{
protected:
    void SetUp() override
    {
        PlaybackFixture::SetUp();
        FakeAlsaSeq::record() = {};
        AlsaMidiDriver::setHandleMaker(FakeAlsaSeq::make);
    }
    void TearDown() override
    {
        AlsaMidiDriver::setHandleMaker(nullptr);
        PlaybackFixture::TearDown();
    }

    MidiInHost host;
};

// The client's ports, its subscriptions to the announcements and to every
// exported source, and output ports that follow the count asked for.
TEST_F(AlsaMidi, PortsAndConnections)
{
    using Info = AlsaSeqHandle::PortInfo;
    FakeAlsaSeq::record().system = {
        Info { 0, 1, 0x63, "Announce" },
        Info { 14, 0, 0x63, "Midi Through Port-0" },
        Info { 20, 0, 0x21 | 0x80, "Hidden" },
        Info { 24, 0, 0x42, "Synth input" },
        Info { 28, 2, 0x21, "Keyboard" },
    };
    AlsaMidiDriver d(nullptr);
    ASSERT_TRUE(d.init());
    const auto& r = FakeAlsaSeq::record();
    EXPECT_EQ(r.clientName, "Cantovia");
    using P = std::pair<std::string, unsigned>;
    EXPECT_EQ(r.ports.at(0), P("Cantovia Port 0", 0xE3u));
    EXPECT_EQ(r.ports.at(1), P("Cantovia Port-0", 0x42u));
    EXPECT_EQ(r.ports.at(2), P("Cantovia Port-0", 0x21u));
    EXPECT_EQ(d.inPort().client(), FakeAlsaSeq::CLIENT);
    EXPECT_EQ(d.inPort().port(), 1);
    ASSERT_EQ(d.outPorts().size(), 1);
    EXPECT_EQ(d.outPorts()[0].port(), 2);

    using S = std::tuple<int, int, int, int>;
    const std::vector<S> subscriptions { S(0, 1, FakeAlsaSeq::CLIENT, 0), S(14, 0, FakeAlsaSeq::CLIENT, 1),
                                         S(28, 2, FakeAlsaSeq::CLIENT, 1) };
    EXPECT_EQ(r.subscriptions, subscriptions);
    ASSERT_EQ(d.outputPorts().size(), 2);
    EXPECT_EQ(d.outputPorts()[1].name, "Synth input");

    d.updateInPortCount(3);
    ASSERT_EQ(d.outPorts().size(), 3);
    EXPECT_EQ(r.ports.at(3), P("Cantovia Port-1", 0x21u));
    EXPECT_EQ(r.ports.at(4), P("Cantovia Port-2", 0x21u));
    d.updateInPortCount(1);
    ASSERT_EQ(d.outPorts().size(), 1);
    EXPECT_EQ(r.ports.count(3) + r.ports.count(4), 0u);
    EXPECT_EQ(r.ports.size(), 3u);
}

TEST_F(AlsaMidi, NoSequencerNoDriver)
{
    FakeAlsaSeq::record().opens = false;
    AlsaMidiDriver d(nullptr);
    EXPECT_FALSE(d.init());
    d.read();
    d.updateInPortCount(2);
    EXPECT_TRUE(FakeAlsaSeq::record().ports.empty());
}

// Events of the score's channels go out with the mapped wire channel on the
// mapped output port, or port 0 for a port the driver does not have.
TEST_F(AlsaMidi, WriteTranslatesEvents)
{
    playingPart();
    host.score = score.get();
    score->midiMapping()[0].setChannel(3);
    AlsaMidiDriver d(nullptr);
    ASSERT_TRUE(d.init());
    d.updateInPortCount(2);
    const auto& sent = FakeAlsaSeq::record().sent;

    const struct {
        int type, a, b;
        snd_seq_event_type_t alsaType;
        int value;  // velocity, controller value or bend
    } cases[] = {
        { ME_NOTEON, 60, 100, SND_SEQ_EVENT_NOTEON, 100 },
        { ME_NOTEOFF, 60, 64, SND_SEQ_EVENT_NOTEOFF, 0 },
        { ME_CONTROLLER, 7, 90, SND_SEQ_EVENT_CONTROLLER, 90 },
        { ME_PROGRAM, 41, 0, SND_SEQ_EVENT_PGMCHANGE, 41 },
        { ME_AFTERTOUCH, 33, 0, SND_SEQ_EVENT_CHANPRESS, 33 },
        { ME_PITCHBEND, 0, 64, SND_SEQ_EVENT_PITCHBEND, 0 },
        { ME_PITCHBEND, 127, 127, SND_SEQ_EVENT_PITCHBEND, 8191 },
        { ME_PITCHBEND, 0, 0, SND_SEQ_EVENT_PITCHBEND, -8192 },
    };
    for (int port : { 1, 5, -1 }) {
        score->midiMapping()[0].setPort(port);
        const int expectedSource = d.outPorts()[port == 1 ? 1 : 0].port();
        for (const auto& c : cases) {
            Event e(c.type);
            e.setChannel(0);
            e.setDataA((unsigned char)(c.a));
            e.setDataB((unsigned char)(c.b));
            const size_t before = sent.size();
            d.write(e);
            ASSERT_EQ(sent.size(), before + 1) << c.type;
            const snd_seq_event_t& ev = sent.back();
            EXPECT_EQ(ev.type, c.alsaType);
            EXPECT_EQ(ev.queue, SND_SEQ_QUEUE_DIRECT);
            EXPECT_EQ(ev.source.port, expectedSource) << port;
            EXPECT_EQ(ev.dest.client, SND_SEQ_ADDRESS_SUBSCRIBERS);
            EXPECT_EQ(ev.data.note.channel, 3);
            switch (c.alsaType) {
            case SND_SEQ_EVENT_NOTEON:
            case SND_SEQ_EVENT_NOTEOFF:
                EXPECT_EQ(ev.data.note.note, c.a);
                EXPECT_EQ(ev.data.note.velocity, c.value);
                break;
            case SND_SEQ_EVENT_CONTROLLER:
                EXPECT_EQ(int(ev.data.control.param), c.a);
                EXPECT_EQ(ev.data.control.value, c.value);
                break;
            default:
                EXPECT_EQ(ev.data.control.value, c.value) << c.type << " " << c.a << " " << c.b;
                break;
            }
        }
    }
    // no translation, or no mapping entry
    const size_t before = sent.size();
    for (int type : { int(ME_POLYAFTER), int(ME_SYSEX), int(ME_TICK1) }) {
        Event e(type);
        d.write(e);
    }
    Event other(ME_NOTEON);
    other.setChannel(7);
    d.write(other);
    EXPECT_EQ(sent.size(), before);
}

// Notes and controllers reach the main window, note-offs with velocity 0;
// with MIDI input off each notification drops one event.
TEST_F(AlsaMidi, ReadDeliversInput)
{
    auto& input = FakeAlsaSeq::record().input;
    input = { alsaInputEvent(SND_SEQ_EVENT_NOTEON, 2, 60, 90), alsaInputEvent(SND_SEQ_EVENT_NOTEON, 2, 60, 0),
              alsaInputEvent(SND_SEQ_EVENT_NOTEOFF, 1, 62, 40), alsaInputEvent(SND_SEQ_EVENT_PGMCHANGE, 0, 5, 0),
              alsaInputEvent(SND_SEQ_EVENT_CONTROLLER, 0, 64, 127) };
    AlsaMidiDriver d(nullptr);
    ASSERT_TRUE(d.init());
    d.read();
    EXPECT_EQ(host.received, "note 2 60 90;note 2 60 0;note 1 62 0;ctrl 64 127;");
    EXPECT_TRUE(input.empty());

    host.received.clear();
    host.prefs["io/midi/enableInput"] = false;
    input = { alsaInputEvent(SND_SEQ_EVENT_NOTEON, 0, 60, 90), alsaInputEvent(SND_SEQ_EVENT_NOTEON, 0, 61, 90) };
    d.read();
    EXPECT_EQ(input.size(), 1u);
    host.prefs["io/midi/enableInput"] = true;
    d.read();
    EXPECT_EQ(host.received, "note 0 61 90;");
}

// A readable descriptor of the client makes the sequencer ask its driver to read.
TEST_F(AlsaMidi, InputNotifiesTheSequencer)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    FakeAlsaSeq::record().pollFd = fds[0];
    struct ReadCounter : CvTest::FakeDriver {
        using FakeDriver::FakeDriver;
        void midiRead() override { ++reads; }
        int reads = 0;
    };
    Seq seq;
    auto* counter = new ReadCounter(&seq);
    seq.setDriver(counter);
    {
        AlsaMidiDriver d(&seq);
        ASSERT_TRUE(d.init());
        ASSERT_EQ(write(fds[1], "x", 1), 1);
        for (int i = 0; i < 50 && counter->reads == 0; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        EXPECT_GT(counter->reads, 0);
    }
    close(fds[0]);
    close(fds[1]);
}

// The real client, only where the system has a sequencer.
TEST_F(AlsaMidi, RealSequencer)
{
    AlsaMidiDriver::setHandleMaker(nullptr);
    if (!QFile::exists("/dev/snd/seq")) {
        GTEST_SKIP() << "no /dev/snd/seq";
    }
    AlsaMidiDriver d(nullptr);
    ASSERT_TRUE(d.init());
    EXPECT_FALSE(d.inPort().isZero());
    d.updateInPortCount(3);
    EXPECT_EQ(d.outPorts().size(), 3);
    d.updateInPortCount(1);
    EXPECT_EQ(d.outPorts().size(), 1);
}

}  // namespace tst_alsamidi
