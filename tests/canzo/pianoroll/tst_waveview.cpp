// The wave view over Ogg Vorbis audio that the tests encode: one level per
// ten frames in blocks of a thousand, mono and damaged streams, the average
// of a frame range, repainting and the locators it draws.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QTest>

#include <sndfile.h>

#include "canzo/notescores.h"
#include "model/pos.h"
#include "model/score.h"
#include "pianoroll/waveview.h"
#include "canzo/windowtest.h"

namespace tst_waveview {

using namespace Cv;
using namespace CvTest;

// Growing bytes behind libsndfile's virtual I/O.
struct Bytes {
    QByteArray data;
    sf_count_t pos = 0;
};

// libsndfile hands each of these callbacks the pointer given to sf_open_virtual, so u must point
// to a Bytes that lives until the handle is closed.
sf_count_t bytesLength(void* u)
{
    return static_cast<Bytes*>(u)->data.size();
}
sf_count_t bytesSeek(sf_count_t offset, int whence, void* u)
{
    auto b = static_cast<Bytes*>(u);
    // Only SEEK_SET and SEEK_CUR are told apart; any other whence counts from the end, so with 100
    // bytes an offset of -10 gives 90. The result is not clamped and may lie past the data.
    b->pos = whence == SEEK_SET ? offset : whence == SEEK_CUR ? b->pos + offset : b->data.size() + offset;
    return b->pos;
}
sf_count_t bytesRead(void* ptr, sf_count_t count, void* u)
{
    auto b = static_cast<Bytes*>(u);
    // With pos past the end the difference is negative, say 100 - 120 = -20. The outer max turns
    // that into a read of 0 bytes; without it the cast to size_t would give memcpy a huge length.
    const sf_count_t n = std::max<sf_count_t>(0, std::min<sf_count_t>(count, b->data.size() - b->pos));
    std::memcpy(ptr, b->data.constData() + b->pos, size_t(n));
    b->pos += n;
    return n;
}
sf_count_t bytesWrite(const void* ptr, sf_count_t count, void* u)
{
    auto b = static_cast<Bytes*>(u);
    // Writing inside the data overwrites it in place and keeps the size. Only a write past the end
    // grows the array: 10 bytes at position 95 of 100 make it 105.
    if (b->pos + count > b->data.size()) {
        b->data.resize(int(b->pos + count));
    }
    std::memcpy(b->data.data() + b->pos, ptr, size_t(count));
    b->pos += count;
    return count;
}
sf_count_t bytesTell(void* u)
{
    return static_cast<Bytes*>(u)->pos;
}

// Ogg Vorbis of interleaved frames.
QByteArray encodeOgg(const std::vector<float>& samples, int channels)
{
    // The initializer is positional: length, seek, read, write, tell is the order of the struct's
    // fields.
    SF_VIRTUAL_IO io = { bytesLength, bytesSeek, bytesRead, bytesWrite, bytesTell };
    Bytes bytes;
    SF_INFO info;
    std::memset(&info, 0, sizeof(info));
    info.samplerate = 44100;
    info.channels = channels;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* sf = sf_open_virtual(&io, SFM_WRITE, &info, &bytes);
    EXPECT_NE(sf, nullptr) << sf_strerror(nullptr);
    if (!sf) {
        return QByteArray();
    }
    // The count is in frames, not in floats: 10010 stereo samples are 5005 frames.
    sf_writef_float(sf, samples.data(), sf_count_t(samples.size() / size_t(channels)));
    // Closing ends the Vorbis stream and writes its last pages through bytesWrite, so the data is
    // complete only after this call.
    sf_close(sf);
    return bytes.data;
}

// A sine of the amplitude, the same in every channel.
std::vector<float> sine(int frames, int channels, float amplitude)
{
    std::vector<float> s;
    for (int i = 0; i < frames; ++i) {
        // 441 Hz at 44100 samples a second is a period of exactly 100 frames, so one period spans
        // ten levels.
        const float v = amplitude * float(std::sin(2.0 * M_PI * 441.0 * i / 44100.0));
        for (int c = 0; c < channels; ++c) {
            s.push_back(v);
        }
    }
    return s;
}

int level(const WaveView& v, int i)
{
    // Levels are stored as char. Where char is signed, 255 would come back as -1 without the cast.
    return static_cast<unsigned char>(v.waves().at(i));
}

TEST(WaveViewDecoding, LevelsPerTenFramesInBlocksOfAThousand)
{
    struct Row {
        const char* what;
        int frames;
        float amplitude;
        int size;          // of the levels
        int lastFull;      // the last level of whole frames, -1 for none
    };
    // 5005 frames fill levels 0 to 499, and the five left over must not show up in level 500.
    // 10005 frames fill the first thousand levels, and the five left over open a second block,
    // hence 2000.
    const Row rows[] = {
        { "no frames", 0, 0.8F, 1000, -1 },
        { "ends in an incomplete level", 5005, 0.8F, 1000, 499 },
        { "just over a block", 10005, 0.8F, 2000, 999 },
    };
    for (const Row& r : rows) {
        WaveView v;
        v.setAudio(encodeOgg(sine(r.frames, 2, r.amplitude), 2));
        ASSERT_EQ(v.waves().size(), r.size) << r.what;
        if (r.lastFull >= 0) {
            // full scale saturates
            EXPECT_EQ(level(v, r.lastFull / 2), 255) << r.what;
            EXPECT_EQ(level(v, r.lastFull), 255) << r.what;
        }
        for (int i = r.lastFull + 1; i < r.size; ++i) {
            ASSERT_EQ(level(v, i), 0) << r.what << " " << i;
        }
    }
}

TEST(WaveViewDecoding, MonoCountsItsOneChannelTwice)
{
    WaveView mono;
    // The amplitude is low so that the levels stay clear of 255. Saturated levels would be equal
    // in mono and stereo even if mono counted its channel once.
    mono.setAudio(encodeOgg(sine(4000, 1, 0.01F), 1));
    WaveView stereo;
    stereo.setAudio(encodeOgg(sine(4000, 2, 0.01F), 2));
    ASSERT_EQ(mono.waves().size(), 1000);
    ASSERT_EQ(stereo.waves().size(), 1000);
    int monoSum = 0;
    int stereoSum = 0;
    for (int i = 0; i < 400; ++i) {
        monoSum += level(mono, i);
        stereoSum += level(stereo, i);
    }
    EXPECT_GT(monoSum, 400 * 8);
    EXPECT_NEAR(double(monoSum), double(stereoSum), stereoSum * 0.1);
    for (int i = 400; i < 1000; ++i) {
        ASSERT_EQ(level(mono, i), 0) << i;
    }
}

TEST(WaveViewDecoding, DamagedAndCutStreamsKeepWhatWasRead)
{
    // 400005 frames are 40000 full levels and five frames that open block 41, hence 41000 levels.
    const QByteArray good = encodeOgg(sine(400005, 2, 0.8F), 2);
    WaveView whole;
    whole.setAudio(good);
    ASSERT_EQ(whole.waves().size(), 41000);

    // a page missing in the middle: the decoder reports a hole; what came
    // before stays and decoding ends there
    std::vector<int> pages;
    for (int i = good.indexOf("OggS"); i != -1; i = good.indexOf("OggS", i + 4)) {
        pages.push_back(i);
    }
    ASSERT_GE(pages.size(), 6u);
    // With at least six pages k is 3 or more and k + 1 is still a valid index, so there are intact
    // pages on both sides of the one left out.
    const size_t k = pages.size() / 2;
    QByteArray damaged = good.left(pages[k]) + good.mid(pages[k + 1]);
    WaveView broken;
    broken.setAudio(damaged);
    EXPECT_EQ(broken.waves().size() % 1000, 0);
    ASSERT_GE(broken.waves().size(), 1000);
    EXPECT_LT(broken.waves().size(), 41000);
    // Level 100 covers frames 1000 to 1009, well ahead of the missing page.
    EXPECT_EQ(level(broken, 100), 255);

    // cut short: no end to seek to
    WaveView cut;
    cut.setAudio(good.left(good.size() / 3));
    EXPECT_EQ(cut.waves().size() % 1000, 0);

    // not Ogg at all: no levels
    WaveView none;
    none.setAudio(QByteArray("not an ogg stream at all, just some text"));
    EXPECT_TRUE(none.waves().isEmpty());
    EXPECT_EQ(none.pegel(0, 100), 0);
}

TEST(WaveViewDecoding, PegelOfAFrameRange)
{
    WaveView v;
    v.setAudio(encodeOgg(sine(5000, 2, 0.8F), 2));   // levels 0-499 full, 500-999 zero
    ASSERT_EQ(v.waves().size(), 1000);
    struct Row {
        int start;
        int end;
        int expected;
    };
    // The expected averages are truncated integers: 255 * 5 / 6 is 212 and 255 * 5 / 505 is 2.
    const Row rows[] = {
        { 0, 99, 255 },        // levels 0 to 10
        { -100, 40, 255 },     // a negative start counts as 0
        { 300, 200, 0 },       // end below start
        { 20000, 30000, 0 },   // beyond the last level
        { 4945, 5004, 255 * 5 / 6 },   // levels 495 to 500: five full of six
        { 9945, 99999, 0 },    // cut at the last level: zeros
        { 4945, 99999, 255 * 5 / 505 },   // levels 495 to 999
    };
    for (const Row& r : rows) {
        EXPECT_EQ(v.pegel(r.start, r.end), r.expected) << r.start << " " << r.end;
    }
}

// Counts the paint events of a widget.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++paints;
        }
        // False passes the event on, so the widget still paints while it is being counted.
        return false;
    }
};

class WaveViewShown : public WindowTest
{
};

TEST_F(WaveViewShown, RepaintsOnChangeAndDrawsLocatorsWithMaps)
{
    MasterScore* score = readWritten("notes.cvcx", noteScoreXml(NoteScore()));
    ASSERT_NE(score, nullptr);
    Pos locators[3] = { Pos(score->tempomap(), score->sigmap(), 480, TType::TICKS),
                        Pos(nullptr, nullptr, 960, TType::TICKS),
                        Pos(score->tempomap(), score->sigmap()) };
    ASSERT_FALSE(locators[2].valid());
    WaveView v;
    v.setScore(score, locators);
    v.resize(400, 60);
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    QApplication::processEvents();
    // Counting starts only after the window is exposed and its pending events are handled, which
    // keeps the first paints out of the count.
    PaintCounter counter;
    v.installEventFilter(&counter);
    // Here the second factor is 3.0 and no paint may follow; the next call, with 0.2 as the first
    // factor, must repaint.
    v.setMag(0.1, 3.0);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    v.setMag(0.2, 1.0);
    QApplication::processEvents();
    // The window system may add paints of its own, so the test asks for at least one, not exactly
    // one.
    EXPECT_GE(counter.paints, 1);
    EXPECT_EQ(v.xmag(), 0.2);
    counter.paints = 0;
    v.moveLocator(1);   // no maps
    v.moveLocator(2);   // not valid
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    v.moveLocator(0);
    QApplication::processEvents();
    EXPECT_GE(counter.paints, 1);

    // At 0.2 pixels per tick, tick 480 lies at 960 * 0.2 = 192, plus 45 makes pixel 237. As 192 is
    // a whole number, nothing is lost in rounding and the way back gives exactly 480.
    EXPECT_EQ(v.pos2pix(locators[0]), int(std::lround((480 + 480) * 0.2)) + 45);
    EXPECT_EQ(v.pix2pos(v.pos2pix(locators[0])).tick(), 480u);
    QImage image(v.size(), QImage::Format_RGB32);
    v.render(&image);
    const int red = v.pos2pix(locators[0]);
    // Tick 960 falls on pixel 1440 * 0.2 + 45 = 333, inside the width of 400, so a line drawn
    // there would be in the image.
    const int noMaps = v.pos2pix(locators[1]);
    EXPECT_EQ(QColor(image.pixel(red, 10)), QColor(Qt::red));
    EXPECT_NE(QColor(image.pixel(noMaps, 10)), QColor(Qt::blue));
    EXPECT_EQ(QColor(image.pixel(noMaps, 10)), QColor(Qt::gray));
}

}  // namespace tst_waveview
