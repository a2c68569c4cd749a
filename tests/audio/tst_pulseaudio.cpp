// The PulseAudio driver against a private server whose only sink is a null
// sink; what reaches the sink is recorded from its monitor.

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <thread>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/canzo.h"
#include "mastersynthesizer.h"
#include "pulseaudio.h"
#include "pulseserver.h"
#include "seq.h"
#include "seqdoubles.h"
#include "testutil.h"
#include "signatures/timesigfrac.h"

namespace tst_pulseaudio {

using namespace Cv;

static int failingThreadCreator(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)
{
    return EAGAIN;
}

class PulseAudioDriver : public ::testing::Test
{
protected:
    // One server for the suite.
    static void SetUpTestSuite()
    {
        server = new CvTest::PulseServer;
        qputenv("PULSE_SERVER", server->address().toUtf8());
    }

    static void TearDownTestSuite()
    {
        qunsetenv("PULSE_SERVER");
        delete server;
        server = nullptr;
    }

    void SetUp() override
    {
        // a test that stopped the server and failed leaves it stopped
        if (!server->running()) {
            server->start();
        }
        ASSERT_TRUE(server->running()) << "no PulseAudio server";
        Canzo::sampleRate = 44100;
        synth = new CvTest::SineSynth;
        ms.registerSynthesizer(synth);
        seq.setMasterSynthesizer(&ms);
    }

    void TearDown() override
    {
        seq.exit();
        PulseAudio::setThreadCreator(pthread_create);
    }

    static QString sinkInputs() { return server->sinkInputs(); }

    static CvTest::PulseServer* server;

    CvTest::FakeHost host;
    MasterSynthesizer ms;
    CvTest::SineSynth* synth = nullptr;
    Seq seq;
};

CvTest::PulseServer* PulseAudioDriver::server = nullptr;

// The server's requests become sequencer periods of whole frames, at most
// the driver's buffer at a time.
TEST_F(PulseAudioDriver, RequestsBecomePeriods)
{
    ms.setSampleRate(44100.0f);
    synth->setActive(true);
    PulseAudio pa(&seq);
    EXPECT_EQ(pa.fillRequest(4096), 4096u);
    EXPECT_EQ(pa.fillRequest(65536), 16384u);
    EXPECT_EQ(synth->blocks, (std::vector<unsigned> { 512, 2048 }));
}

TEST_F(PulseAudioDriver, StreamRateFromThePreferences)
{
    for (int rate : { 44100, 48000 }) {
        host.prefs["io/alsa/sampleRate"] = rate;
        ASSERT_TRUE(startAudio(&seq, &ms, "pulse"));
        EXPECT_EQ(Canzo::sampleRate, rate);
        QString inputs;
        for (int i = 0; i < 50 && !inputs.contains("float32le"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            inputs = sinkInputs();
        }
        EXPECT_TRUE(inputs.contains(QString("float32le 2ch %1Hz").arg(rate))) << qPrintable(inputs);
        seq.exit();
    }
}

// The loudest sample before and after a click sounded through the driver,
// as the sink's monitor records them.
struct ClickOnTheSink {
    float silence = 1.0f;
    float click = 0.0f;
};

ClickOnTheSink recordClick(Seq& seq, const CvTest::PulseServer& server)
{
    ClickOnTheSink r;
    const QString raw = server.folder() + "/monitor.raw";
    QFile::remove(raw);
    QProcess recorder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PULSE_SERVER", server.address());
    recorder.setProcessEnvironment(env);
    recorder.setStandardInputFile(QProcess::nullDevice());
    recorder.setStandardOutputFile(raw);
    recorder.start("parec", { "-d", "cvnull.monitor", "--format=float32le", "--rate=44100", "--channels=2" });
    if (!recorder.waitForStarted(5000)) {
        ADD_FAILURE() << "parec did not start";
        return r;
    }
    auto waitForBytes = [&raw](qint64 bytes) {
        for (int i = 0; i < 200 && QFileInfo(raw).size() < bytes; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return QFileInfo(raw).size();
    };
    EXPECT_GT(waitForBytes(1), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const qint64 before = QFileInfo(raw).size();
    seq.playMetronomeBeat(BeatType::DOWNBEAT);

    // The monitor delivers in bursts: read until the click shows, at most 10 s.
    for (int i = 0; i < 100 && r.click < 0.03f; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        QFile f(raw);
        if (!f.open(QIODevice::ReadOnly)) {
            break;
        }
        const QByteArray data = f.readAll();
        const float* samples = reinterpret_cast<const float*>(data.constData());
        const int n = data.size() / int(sizeof(float));
        const int clickFrom = int(before / qint64(sizeof(float)));
        r.silence = r.click = 0.0f;
        for (int k = 0; k < n; ++k) {
            float& peak = k < clickFrom ? r.silence : r.click;
            peak = std::max(peak, std::fabs(samples[k]));
        }
    }
    recorder.terminate();
    recorder.waitForFinished(5000);
    return r;
}

// Waits for the condition with the GUI thread's events handled, at most ms.
bool waitUntil(const std::function<bool()>& condition, int ms)
{
    for (int waited = 0; !condition(); waited += 20) {
        if (waited >= ms) {
            return false;
        }
        QTest::qWait(20);
    }
    return true;
}

// A click sounded through the driver reaches the sink.
TEST_F(PulseAudioDriver, ClickReachesTheSink)
{
    host.prefs["io/alsa/sampleRate"] = 44100;
    ASSERT_TRUE(startAudio(&seq, &ms, "pulse"));
    const ClickOnTheSink r = recordClick(seq, *server);
    // the server's volumes scale the click; it stands out of the silence
    EXPECT_LT(r.silence, 1e-4f);
    EXPECT_GT(r.click, 0.03f);
}

// The server stopped and started again on its socket: meanwhile the driver
// says why nothing sounds and the sequencer still takes its messages; then
// the driver connects again by itself and a click reaches the sink.
TEST_F(PulseAudioDriver, ServerRestartedOnItsSocket)
{
    host.prefs["io/alsa/sampleRate"] = 44100;
    ASSERT_TRUE(startAudio(&seq, &ms, "pulse"));
    auto pa = static_cast<PulseAudio*>(seq.driver());
    EXPECT_TRUE(pa->isConnected());
    QSignalSpy changes(&seq, &Seq::outputChanged);
    CvTest::MessageCatcher warnings(QtWarningMsg);

    server->stop();
    ASSERT_TRUE(waitUntil([&changes]() { return !changes.isEmpty(); }, 5000)) << "the loss went unnoticed";
    const QString lost = "PulseAudio: connection to the server lost: Connection terminated; trying to reconnect";
    EXPECT_EQ(changes.takeFirst().at(0).toString(), lost);
    EXPECT_EQ(seq.outputProblem(), lost);
    EXPECT_TRUE(seq.isRunning());
    for (int i = 0; i < 3; ++i) {
        seq.setRelTempo(1.0 + i / 10.0);
        EXPECT_TRUE(waitUntil([this]() { return seq.toSeqFifo().isEmpty(); }, 2000))
            << "the sequencer stalls without its server";
        QTest::qWait(500);
    }
    EXPECT_TRUE(changes.isEmpty()) << "each attempt changed the problem";

    ASSERT_TRUE(server->start()) << "the server did not start again";
    ASSERT_TRUE(waitUntil([&changes]() { return !changes.isEmpty(); }, 10000)) << "no new connection";
    EXPECT_EQ(changes.takeFirst().at(0).toString(), QString());
    EXPECT_TRUE(pa->isConnected());
    EXPECT_TRUE(seq.outputProblem().isEmpty());
    // one line for the loss, one for the sound back
    EXPECT_EQ(CvTest::MessageCatcher::messages(), (QStringList { lost, "The audio output plays again" }));

    const ClickOnTheSink r = recordClick(seq, *server);
    EXPECT_LT(r.silence, 1e-4f);
    EXPECT_GT(r.click, 0.03f) << "no sound after the server came back";
}

// A driver that cannot start its thread says so once and does not run.
TEST_F(PulseAudioDriver, ThreadFailure)
{
    PulseAudio::setThreadCreator(failingThreadCreator);
    CvTest::MessageCatcher warnings(QtWarningMsg);
    EXPECT_FALSE(startAudio(&seq, &ms, "pulse"));
    ASSERT_EQ(CvTest::MessageCatcher::messages().size(), 1);
    const QString line = CvTest::MessageCatcher::messages().front();
    EXPECT_TRUE(line.contains("PulseAudio")) << qPrintable(line);
    EXPECT_TRUE(line.contains(QString::fromLocal8Bit(strerror(EAGAIN)))) << qPrintable(line);
    EXPECT_FALSE(seq.isRunning());
    seq.setRelTempo(1.5);
    EXPECT_TRUE(seq.toSeqFifo().isEmpty());
}

// The first start's dialogs come between the driver's opening and its
// start; the library fails a stream whose answer is read more than 30 s
// after it was asked. Its own suite: it waits that long.
class PulseAudioLateStart : public PulseAudioDriver
{
};

TEST_F(PulseAudioLateStart, StreamFedWhenStartedAfterHalfAMinute)
{
    host.prefs["io/alsa/sampleRate"] = 44100;
    Driver* driver = driverFactory(&seq, "pulse");
    ASSERT_NE(driver, nullptr);
    Canzo::sampleRate = driver->sampleRate();
    ms.setSampleRate(float(Canzo::sampleRate));
    seq.setDriver(driver);
    std::this_thread::sleep_for(std::chrono::seconds(32));
    ASSERT_TRUE(seq.init(false));
    auto pa = static_cast<PulseAudio*>(driver);
    bool alwaysConnected = true;
    for (int i = 0; i < 100; ++i) {
        alwaysConnected = alwaysConnected && pa->isConnected();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(alwaysConnected) << "the stream failed at the start";
    seq.setRelTempo(1.5);
    EXPECT_TRUE(waitUntil([this]() { return seq.toSeqFifo().isEmpty(); }, 2000)) << "the stream is not fed";
    const ClickOnTheSink r = recordClick(seq, *server);
    EXPECT_GT(r.click, 0.03f);
}

// Without a server the driver says so, with the server's reason, and does not start.
TEST(PulseAudioNoServer, InitNamesTheDriverAndTheReason)
{
    QTemporaryDir dir;
    const QByteArray saved = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", ("unix:" + dir.path() + "/none").toUtf8());
    CvTest::FakeHost host;
    Seq seq;
    {
        PulseAudio pa(&seq);
        CvTest::MessageCatcher warnings(QtWarningMsg);
        EXPECT_FALSE(pa.init());
        ASSERT_EQ(CvTest::MessageCatcher::messages().size(), 1);
        const QString line = CvTest::MessageCatcher::messages().front();
        EXPECT_EQ(line, "PulseAudio: cannot connect to the server: Connection refused");
        EXPECT_FALSE(pa.start());
    }
    if (saved.isNull()) {
        qunsetenv("PULSE_SERVER");
    } else {
        qputenv("PULSE_SERVER", saved);
    }
}

}  // namespace tst_pulseaudio
