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
    // One server for the suite, stopped by its process id.
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        server = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", dir->path());
        env.insert("HOME", dir->path());
        server->setProcessEnvironment(env);
        server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QString socket = dir->path() + "/native";
        server->start("pulseaudio", { "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                                      "--disable-shm=yes", "--log-level=error",
                                      "-L", "module-null-sink sink_name=cvnull rate=44100",
                                      "-L", "module-native-protocol-unix socket=" + socket + " auth-anonymous=1" });
        server->waitForStarted(5000);
        for (int i = 0; i < 100 && !QFile::exists(socket); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        serverAddress = "unix:" + socket;
        qputenv("PULSE_SERVER", serverAddress.toUtf8());
    }

    static void TearDownTestSuite()
    {
        qunsetenv("PULSE_SERVER");
        server->kill();
        server->waitForFinished(5000);
        delete server;
        delete dir;
    }

    void SetUp() override
    {
        ASSERT_EQ(server->state(), QProcess::Running) << "no PulseAudio server";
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

    // The server's description of the playing streams.
    static QString sinkInputs()
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PULSE_SERVER", serverAddress);
        p.setProcessEnvironment(env);
        p.start("pactl", { "list", "short", "sink-inputs" });
        p.waitForFinished(5000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    static QTemporaryDir* dir;
    static QProcess* server;
    static QString serverAddress;

    CvTest::FakeHost host;
    MasterSynthesizer ms;
    CvTest::SineSynth* synth = nullptr;
    Seq seq;
};

QTemporaryDir* PulseAudioDriver::dir = nullptr;
QProcess* PulseAudioDriver::server = nullptr;
QString PulseAudioDriver::serverAddress;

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
    const QString raw = dir->path() + "/monitor.raw";
    QProcess recorder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PULSE_SERVER", serverAddress);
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

}  // namespace tst_pulseaudio
