// The PulseAudio driver against a private server whose only sink is a null
// sink; what reaches the sink is recorded from its monitor.

#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "canzo.h"
#include "mastersynthesizer.h"
#include "pulseaudio.h"
#include "pulseserver.h"
#include "seq.h"
#include "seqdoubles.h"
#include "testutil.h"
#include "timesigfrac.h"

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

// A click sounded through the driver reaches the sink.
TEST_F(PulseAudioDriver, ClickReachesTheSink)
{
    host.prefs["io/alsa/sampleRate"] = 44100;
    const QString raw = server->folder() + "/monitor.raw";
    QProcess recorder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PULSE_SERVER", server->address());
    recorder.setProcessEnvironment(env);
    recorder.setStandardInputFile(QProcess::nullDevice());
    recorder.setStandardOutputFile(raw);
    recorder.start("parec", { "-d", "cvnull.monitor", "--format=float32le", "--rate=44100", "--channels=2" });
    ASSERT_TRUE(recorder.waitForStarted(5000));
    auto waitForBytes = [&raw](qint64 bytes) {
        for (int i = 0; i < 200 && QFileInfo(raw).size() < bytes; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return QFileInfo(raw).size();
    };
    ASSERT_GT(waitForBytes(1), 0);
    ASSERT_TRUE(startAudio(&seq, &ms, "pulse"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const qint64 before = QFileInfo(raw).size();
    seq.playMetronomeBeat(BeatType::DOWNBEAT);

    // The monitor delivers in bursts: read until the click shows, at most 10 s.
    float silence = 0.0f;
    float click = 0.0f;
    for (int i = 0; i < 100 && click < 0.03f; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        QFile f(raw);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray data = f.readAll();
        const float* samples = reinterpret_cast<const float*>(data.constData());
        const int n = data.size() / int(sizeof(float));
        const int clickFrom = int(before / qint64(sizeof(float)));
        silence = click = 0.0f;
        for (int k = 0; k < n; ++k) {
            float& peak = k < clickFrom ? silence : click;
            peak = std::max(peak, std::fabs(samples[k]));
        }
    }
    recorder.terminate();
    recorder.waitForFinished(5000);
    // the server's volumes scale the click; it stands out of the silence
    EXPECT_LT(silence, 1e-4f);
    EXPECT_GT(click, 0.03f);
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
