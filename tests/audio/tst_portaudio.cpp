// The PortAudio driver on ALSA devices of type "null" that the test defines,
// and the PortMidi driver, which finds no device here (no ALSA sequencer).
// MIDI output is checked on a PortMidi output that records what it is given.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <alsa/asoundlib.h>
#include <porttime.h>

#include <QFile>
#include <QTemporaryDir>

#include "mastersynthesizer.h"
#include "portaudiodriver.h"
#include "portmididriver.h"
#include "seq.h"
#include "seqfixture.h"
#include "testutil.h"

namespace tst_portaudio {

using namespace Cv;

// ALSA's devices: "cvnull" and the default, both of type null.
class NullAlsaDevices
{
public:
    // The order matters: the file is complete and closed before the variable points to it, and the
    // variable is set before ALSA reloads its configuration.
    NullAlsaDevices()
    {
        QFile conf(dir.path() + "/asound.conf");
        conf.open(QIODevice::WriteOnly);
        // The first line pulls in the system configuration, so its definitions stay available. The
        // "!" replaces the default device defined there instead of merging with it.
        conf.write("</usr/share/alsa/alsa.conf>\npcm.cvnull { type null }\npcm.!default { type null }\n");
        conf.close();
        saved = qgetenv("ALSA_CONFIG_PATH");
        qputenv("ALSA_CONFIG_PATH", conf.fileName().toUtf8());
        // PortAudio lists the devices of the configuration loaded before
        snd_config_update();
    }
    ~NullAlsaDevices()
    {
        // A variable that was unset reads as empty, so it is removed again rather than left set to
        // nothing. This runs before the member dir deletes the folder, so the variable never names
        // a deleted file.
        if (saved.isEmpty()) {
            qunsetenv("ALSA_CONFIG_PATH");
        } else {
            qputenv("ALSA_CONFIG_PATH", saved);
        }
    }

private:
    QTemporaryDir dir;
    QByteArray saved;
};

TEST(PortMidi, WithoutDevicesThereIsNoMidi)
{
    CvTest::FakeHost host;
    PortMidiDriver d(nullptr);
    EXPECT_FALSE(d.init());
    EXPECT_TRUE(d.deviceInList().isEmpty());
    EXPECT_EQ(d.getDeviceIn("ALSA,Midi Through Port-0"), -1);
    EXPECT_EQ(d.getDeviceOut(""), -1);
    // Even two identical names don't count as the same bus here.
    EXPECT_FALSE(d.isSameCoreMidiIacBus("CoreMIDI,IAC Bus 1", "CoreMIDI,IAC Bus 1"));
    EXPECT_FALSE(d.hasOutput());
    d.read();
}

TEST(PortAudioDriver, PlaysWithoutMidi)
{
    NullAlsaDevices devices;
    CvTest::FakeHost host;
    MasterSynthesizer ms;
    auto* synth = new CvTest::SineSynth;
    synth->setActive(true);
    ms.registerSynthesizer(synth);
    Seq seq;
    seq.setMasterSynthesizer(&ms);
    {
        Portaudio browse(&seq);
        ASSERT_TRUE(browse.init());
        ASSERT_EQ(browse.apiList().value(0), "ALSA");
        const QStringList alsaDevices = browse.deviceList(0);
        ASSERT_TRUE(alsaDevices.contains("cvnull")) << qPrintable(alsaDevices.join(' '));
        const int cvnull = browse.deviceIndex(0, alsaDevices.indexOf("cvnull"));
        // The preference holds PortAudio's index over all APIs, while currentDevice() answers with
        // the position in one API's list. deviceIndex() converts from the second to the first.
        host.prefs["io/portAudio/device"] = cvnull;
        EXPECT_EQ(browse.currentApi(), 0);
        EXPECT_EQ(browse.currentDevice(), alsaDevices.indexOf("cvnull"));
        // An index that belongs to no device gives -1 for both the API and the device.
        host.prefs["io/portAudio/device"] = 999;
        EXPECT_EQ(browse.currentApi(), -1);
        EXPECT_EQ(browse.currentDevice(), -1);
        // Put back because startAudio() below opens the device that the preference names.
        host.prefs["io/portAudio/device"] = cvnull;
    }

    ASSERT_TRUE(startAudio(&seq, &ms, "portaudio"));
    EXPECT_TRUE(portAudioIsUsed);
    auto* pa = dynamic_cast<Portaudio*>(seq.driver());
    ASSERT_NE(pa, nullptr);
    EXPECT_EQ(pa->midiDriver(), nullptr);
    EXPECT_EQ(Canzo::sampleRate, pa->sampleRate());
    // Polls for at most 200 × 10 ms, about 2 s, and stops as soon as three blocks have been
    // rendered.
    for (int i = 0; i < 200 && synth->blocks.size() < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GE(synth->blocks.size(), 3u);
    seq.exit();
}

TEST(PortAudioDriver, NoDeviceNoDriver)
{
    CvTest::FakeHost host;
    Seq seq;
    Portaudio pa(&seq);
    CvTest::MessageCatcher warnings(QtWarningMsg);
    EXPECT_FALSE(pa.init());
    // Starting after the failed init() fails too, and adds no second warning to the one counted
    // below.
    EXPECT_FALSE(pa.start());
    // one line naming the driver and what failed
    ASSERT_EQ(CvTest::MessageCatcher::messages().size(), 1);
    EXPECT_TRUE(CvTest::MessageCatcher::messages().front().startsWith("PortAudio: "))
        << qPrintable(CvTest::MessageCatcher::messages().front());
}

// A PortMidi output that keeps what is written to it.
class RecordingPortMidi : public PortMidiDriver
{
public:
    RecordingPortMidi() : PortMidiDriver(nullptr) {}
    bool hasOutput() const override { return true; }
    void writeShort(PmTimestamp when, PmMessage msg) override { written.emplace_back(when, msg); }
    std::vector<std::pair<PmTimestamp, PmMessage>> written;
};

class PortAudioMidiOut : public CvTest::SeqFixture
{
protected:
    void SetUp() override
    {
        SeqFixture::SetUp();
        playScore(1);
        // Events are put on channel 0 but must leave on the mapped channel 2, so a note on goes
        // out with status 0x92, not 0x90.
        score->midiMapping()[0].setChannel(2);
        pa = std::make_unique<Portaudio>(seq.get());
        out = new RecordingPortMidi;
        pa->setMidiDriver(out);
    }

    std::unique_ptr<Portaudio> pa;
    RecordingPortMidi* out = nullptr;
};

TEST_F(PortAudioMidiOut, ShortMessages)
{
    // Each row is an event, the port of its mapping entry and the messages expected. A program
    // change arrives as a controller and leaves as 0xC2 with one data byte. The velocity 200
    // doesn't fit in seven bits and is sent as 0. Port 3 still reaches the single output, while
    // port -1 and the sysex event send nothing.
    const struct {
        unsigned char type, a, b;
        int port;
        std::vector<PmMessage> sent;
    } cases[] = {
        { ME_CONTROLLER, CTRL_PROGRAM, 5, 0, { Pm_Message(0xC2, 5, 0) } },
        { ME_NOTEON, 60, 200, 0, { Pm_Message(0x92, 60, 0) } },
        { ME_CONTROLLER, 7, 100, 3, { Pm_Message(0xB2, 7, 100) } },
        { ME_PITCHBEND, 0, 64, 0, { Pm_Message(0xE2, 0, 64) } },
        { ME_AFTERTOUCH, 40, 0, 0, { Pm_Message(0xD2, 40, 0) } },
        { ME_NOTEON, 60, 100, -1, {} },
        { ME_SYSEX, 1, 2, 0, {} },
    };
    for (const auto& c : cases) {
        score->midiMapping()[0].setPort(c.port);
        out->written.clear();
        pa->putEvent(NPlayEvent(c.type, 0, c.a, c.b), 0);
        std::vector<PmMessage> sent;
        // Only the messages are compared; the time stamps have their own test.
        for (const auto& w : out->written) {
            sent.push_back(w.second);
        }
        EXPECT_EQ(sent, c.sent) << int(c.type) << " " << int(c.a) << " " << int(c.b) << " port " << c.port;
    }
    // a channel without a mapping entry
    out->written.clear();
    pa->putEvent(NPlayEvent(ME_NOTEON, 5, 60, 100), 0);
    EXPECT_TRUE(out->written.empty());
}

// The block's time stamp is the PortTime clock plus the output latency.
TEST_F(PortAudioMidiOut, TimeStamps)
{
    // The expected offset is 100 ms of latency plus the event's place in the block: 480 frames at
    // 48000 Hz are 10 ms, 110 ms together.
    host.prefs["io/portMidi/outputLatencyMilliseconds"] = 100;
    seq->preferences().update();
    Canzo::sampleRate = 48000;
    Pt_Start(1, nullptr, nullptr);
    // The sequencer reads the clock itself at a moment the test can't see. Reading it before and
    // after brackets that moment, so the stamp must lie between before + 110 and after + 110.
    const PmTimestamp before = Pt_Time();
    seq->setInitialMillisecondTimestampWithLatency();
    const PmTimestamp after = Pt_Time();
    pa->putEvent(NPlayEvent(ME_NOTEON, 0, 60, 100), 480);
    // Stopped ahead of the ASSERT, which would leave the test early with the clock still running.
    Pt_Stop();
    ASSERT_EQ(out->written.size(), 1u);
    EXPECT_GE(out->written[0].first, before + 110);
    EXPECT_LE(out->written[0].first, after + 110);
}

}  // namespace tst_portaudio
