// The ALSA audio driver: its sample conversion, its PCM handling on the
// library's "null" device and on a "file" device the test defines, and the
// driver around it, whose sequencer client is a stand-in (there is no
// sequencer here).

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <QFile>
#include <QTemporaryDir>

#include "alsaaudio.h"
#include "alsadriver.h"
#include "alsamididriver.h"
#include "core/canzo.h"
#include "fakealsaseq.h"
#include "mastersynthesizer.h"
#include "seq.h"
#include "seqdoubles.h"
#include "testutil.h"

namespace tst_alsaaudio {

using namespace Cv;

static int failingAlsaThreadCreator(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)
{
    return EAGAIN;
}

static std::vector<unsigned char> converted(AlsaDriver::PlayFunc play, float x, int width)
{
    std::vector<unsigned char> out(size_t(width) + 1, 0xAA);
    char* end = play(&x, reinterpret_cast<char*>(out.data()), width, 1);
    EXPECT_EQ(end, reinterpret_cast<char*>(out.data()) + width);
    out.pop_back();
    return out;
}

TEST(AlsaConversion, ClampsEachSampleToTheFormat)
{
    using B = std::vector<unsigned char>;
    const struct {
        AlsaDriver::PlayFunc play;
        int width;
        float x;
        B bytes;
    } cases[] = {
        { AlsaDriver::play_16le, 2, 1.0f, { 0xFF, 0x7F } },
        { AlsaDriver::play_16le, 2, 1.0001f, { 0xFF, 0x7F } },
        { AlsaDriver::play_16le, 2, -1.0f, { 0x01, 0x80 } },
        { AlsaDriver::play_16le, 2, -1.5f, { 0x01, 0x80 } },
        { AlsaDriver::play_16le, 2, 0.5f, { 0xFF, 0x3F } },  // 16383.5 truncated
        { AlsaDriver::play_24le, 3, 2.0f, { 0xFF, 0xFF, 0x7F } },
        { AlsaDriver::play_24le, 3, -2.0f, { 0x01, 0x00, 0x80 } },
        { AlsaDriver::play_24le, 3, -0.5f, { 0x01, 0x00, 0xC0 } },  // -4194303
        { AlsaDriver::play_32le, 4, 0.5f, { 0x00, 0xFF, 0xFF, 0x3F } },  // 4194303 << 8
        { AlsaDriver::play_32le, 4, 3.0f, { 0x00, 0xFF, 0xFF, 0x7F } },
        { AlsaDriver::play_32le, 4, -3.0f, { 0x00, 0x01, 0x00, 0x80 } },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(converted(c.play, c.x, c.width), c.bytes) << c.width << " bytes, " << c.x;
    }
}

TEST(AlsaConversion, StepsAndClears)
{
    const float src[2] = { 1.0f, -1.0f };
    unsigned char buf[12];
    std::memset(buf, 0xAA, sizeof(buf));
    char* p = reinterpret_cast<char*>(buf);
    EXPECT_EQ(AlsaDriver::play_24le(src, p, 6, 2), p + 12);
    EXPECT_EQ(buf[0], 0xFF);
    EXPECT_EQ(buf[3], 0xAA);  // between two samples
    EXPECT_EQ(buf[8], 0x80);
    EXPECT_EQ(AlsaDriver::clear_32le(p, 6, 2), p + 12);
    EXPECT_EQ(buf[0] | buf[3] | buf[6] | buf[9], 0);
    EXPECT_EQ(buf[4], 0xAA);
}

// A PCM that writes what it is given to a file, defined in a configuration
// that also reads the library's own.
class AlsaFilePcm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        raw = dir.path() + "/out.raw";
        QFile conf(dir.path() + "/asound.conf");
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("</usr/share/alsa/alsa.conf>\n");
        conf.write(("pcm.cvfile { type file slave.pcm \"null\" file \"" + raw + "\" format \"raw\" }\n").toUtf8());
        // a device whose every write fails
        conf.write("pcm.cvfull { type file slave.pcm \"null\" file \"/dev/full\" format \"raw\" }\n");
        conf.close();
        savedConfig = qgetenv("ALSA_CONFIG_PATH");
        qputenv("ALSA_CONFIG_PATH", conf.fileName().toUtf8());
    }
    void TearDown() override
    {
        if (savedConfig.isEmpty()) {
            qunsetenv("ALSA_CONFIG_PATH");
        } else {
            qputenv("ALSA_CONFIG_PATH", savedConfig);
        }
    }

    QTemporaryDir dir;
    QString raw;
    QByteArray savedConfig;
};

TEST_F(AlsaFilePcm, NegotiatesAndRejects)
{
    AlsaDriver null("null", 48000, 1000, 3);
    ASSERT_TRUE(null.init());
    EXPECT_EQ(null.sampleRate(), 48000u);
    EXPECT_EQ(null.format(), 2);  // signed 16-bit little-endian is tried first
    EXPECT_TRUE(null.isMmap());
    EXPECT_EQ(null.status(), 0);
    EXPECT_TRUE(null.pcmStart());
    EXPECT_TRUE(null.pcmStop());

    AlsaDriver unknown("no-such-device", 48000, 1024, 3);
    EXPECT_FALSE(unknown.init());
    float block[4] = {};
    EXPECT_FALSE(unknown.write(4, block, block));
    EXPECT_TRUE(unknown.pcmStop());
}

// The periods of silence that start the stream come first, then the block
// as interleaved 16-bit samples.
TEST_F(AlsaFilePcm, RecordsTheConvertedBlock)
{
    const int period = 64;
    {
        AlsaDriver pcm("cvfile", 48000, period, 2);
        ASSERT_TRUE(pcm.init());
        ASSERT_EQ(pcm.framesPerPeriod(), unsigned(period));
        ASSERT_TRUE(pcm.pcmStart());
        std::vector<float> left(period, 0.0f);
        std::vector<float> right(period, 0.0f);
        left[0] = 0.5f;
        right[0] = -1.5f;
        left[period - 1] = 1.0001f;
        right[period - 1] = -0.25f;
        EXPECT_TRUE(pcm.write(period, left.data(), right.data()));
        pcm.pcmStop();
    }
    QFile f(raw);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    ASSERT_GE(data.size(), 3 * period * 4);
    auto sample = [&data](int frame, int channel) {
        const int i = (frame * 2 + channel) * 2;
        return int(short((unsigned char)(data[i]) | ((unsigned char)(data[i + 1]) << 8)));
    };
    for (int frame = 0; frame < 2 * period; ++frame) {
        ASSERT_EQ(sample(frame, 0) | sample(frame, 1), 0) << frame;
    }
    const int start = 2 * period;
    EXPECT_EQ(sample(start, 0), 16383);
    EXPECT_EQ(sample(start, 1), -32767);
    EXPECT_EQ(sample(start + 1, 0), 0);
    EXPECT_EQ(sample(start + period - 1, 0), 32767);
    EXPECT_EQ(sample(start + period - 1, 1), -8191);
}

// A device that fails every write makes write give up on the block, within
// its bounded retries.
TEST_F(AlsaFilePcm, WriteGivesUpOnAFailingDevice)
{
    const int period = 64;
    AlsaDriver pcm("cvfull", 48000, period, 2);
    ASSERT_TRUE(pcm.init());
    pcm.pcmStart();
    std::vector<float> block(period, 0.25f);
    const auto before = std::chrono::steady_clock::now();
    bool failed = false;
    for (int i = 0; i < 100 && !failed; ++i) {
        failed = !pcm.write(period, block.data(), block.data());
    }
    EXPECT_TRUE(failed);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(3));
}

class AlsaAudioDriver : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CvTest::FakeAlsaSeq::record() = {};
        host.prefs["io/alsa/device"] = "null";
        host.prefs["io/alsa/periodSize"] = 256;
        Canzo::sampleRate = 48000;
        synth = new CvTest::SineSynth;
        synth->setActive(true);
        ms.registerSynthesizer(synth);
        seq.setMasterSynthesizer(&ms);
    }
    void TearDown() override
    {
        seq.exit();
        AlsaMidiDriver::setHandleMaker(nullptr);
        Driver::setThreadCreator(pthread_create);
    }

    CvTest::FakeHost host;
    MasterSynthesizer ms;
    CvTest::SineSynth* synth = nullptr;
    Seq seq;
};

TEST_F(AlsaAudioDriver, WithoutASequencerThereIsNoAlsaDriver)
{
    {
        AlsaAudio a(&seq);
        EXPECT_FALSE(a.init());
        EXPECT_EQ(a.alsa(), nullptr);
        EXPECT_EQ(a.midiDriver(), nullptr);
        EXPECT_EQ(a.sampleRate(), 48000);
        EXPECT_FALSE(a.start());
        EXPECT_TRUE(a.stop());
    }
    CvTest::MessageCatcher warnings(QtWarningMsg);
    EXPECT_EQ(driverFactory(&seq, "alsa"), nullptr);
    EXPECT_FALSE(alsaIsUsed);
    ASSERT_EQ(CvTest::MessageCatcher::messages().size(), 1);
    EXPECT_TRUE(CvTest::MessageCatcher::messages().front().contains("sequencer"));

    host.prefs["io/alsa/device"] = "no-such-device";
    AlsaMidiDriver::setHandleMaker(CvTest::FakeAlsaSeq::make);
    EXPECT_EQ(driverFactory(&seq, "alsa"), nullptr);
}

// With a sequencer client, the driver plays the sequencer's blocks on the
// null device until stopped; a stop comes back without waiting seconds.
TEST_F(AlsaAudioDriver, PlaysUntilStopped)
{
    AlsaMidiDriver::setHandleMaker(CvTest::FakeAlsaSeq::make);
    ASSERT_TRUE(startAudio(&seq, &ms, "ALSA"));
    EXPECT_TRUE(alsaIsUsed);
    auto* a = dynamic_cast<AlsaAudio*>(seq.driver());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Canzo::sampleRate, 48000);
    for (int i = 0; i < 200 && synth->blocks.size() < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GE(synth->blocks.size(), 3u);
    EXPECT_EQ(synth->blocks.front(), 256u);
    EXPECT_TRUE(a->isRunning());

    const auto before = std::chrono::steady_clock::now();
    EXPECT_TRUE(a->stop());
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(900));
    EXPECT_FALSE(a->isRunning());
    EXPECT_TRUE(a->stop());
}

TEST_F(AlsaAudioDriver, AThreadThatCannotStartIsAFailure)
{
    AlsaMidiDriver::setHandleMaker(CvTest::FakeAlsaSeq::make);
    AlsaAudio a(&seq);
    ASSERT_TRUE(a.init());
    Driver::setThreadCreator(failingAlsaThreadCreator);
    CvTest::MessageCatcher warnings(QtWarningMsg);
    EXPECT_FALSE(a.start());
    EXPECT_FALSE(a.isRunning());
    ASSERT_EQ(CvTest::MessageCatcher::messages().size(), 1);
    EXPECT_TRUE(CvTest::MessageCatcher::messages().front().contains(QString::fromLocal8Bit(strerror(EAGAIN))));
    EXPECT_TRUE(a.stop());
}

}  // namespace tst_alsaaudio
