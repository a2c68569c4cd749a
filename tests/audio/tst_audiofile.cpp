/*
 * Checks AudioFile on Ogg and WAV bytes that sfwriter builds in memory. The Ogg tests decode the
 * same bytes a second time through libsndfile as floats and work out the expected 16-bit samples
 * from those, so the losses of the encoder don't matter. The WAV test can compare samples directly
 * with what was encoded. The last test calls seek, read and write on an open file itself, where
 * each result depends on the position the call before it left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "audiofile/audiofile.h"
#include "sfwriter.h"

namespace tst_audiofile {

// Decodes Ogg bytes to floats the plain way, to compare with the 16-bit conversion.
std::vector<float> decodeFloats(const QByteArray& bytes)
{
    // The bytes and the read position behind the callbacks. libsndfile hands its address back as
    // the user pointer, so src must outlive sf_close.
    struct Src {
        QByteArray data;
        sf_count_t pos = 0;
    } src { bytes, 0 };
    SF_VIRTUAL_IO vio;
    vio.get_filelen = [](void* u) -> sf_count_t { return static_cast<Src*>(u)->data.size(); };
    vio.seek = [](sf_count_t off, int whence, void* u) -> sf_count_t {
        Src* s = static_cast<Src*>(u);
        s->pos = whence == SEEK_SET ? off : (whence == SEEK_CUR ? s->pos + off : s->data.size() + off);
        return s->pos;
    };
    vio.read = [](void* ptr, sf_count_t n, void* u) -> sf_count_t {
        Src* s = static_cast<Src*>(u);
        // The count is cut to the bytes that are left: at position 96 of 100 a request for 16
        // gives 4. The lower bound of 0 covers a position past the end, where a negative count
        // would become a huge size_t.
        const sf_count_t k = std::max<sf_count_t>(0, std::min<sf_count_t>(n, s->data.size() - s->pos));
        std::memcpy(ptr, s->data.constData() + s->pos, size_t(k));
        s->pos += k;
        return k;
    };
    vio.write = [](const void*, sf_count_t, void*) -> sf_count_t { return 0; };
    vio.tell = [](void* u) -> sf_count_t { return static_cast<Src*>(u)->pos; };
    SF_INFO info;
    std::memset(&info, 0, sizeof(info));
    SNDFILE* sf = sf_open_virtual(&vio, SFM_READ, &info, &src);
    std::vector<float> out(size_t(info.frames));
    if (sf) {
        // The call counts frames, and the buffer has one float per frame, so the bytes must hold a
        // mono sound.
        sf_readf_float(sf, out.data(), info.frames);
        sf_close(sf);
    }
    return out;
}

// A quiet sine of amplitude 0.4 whose samples 1800 to 2199 are replaced by a single half-wave
// arch. Only the arch can pass full scale, and only on the side that negativePeak picks.
std::vector<float> rampWithPeak(float peak, bool negativePeak)
{
    std::vector<float> v(4000);
    for (size_t i = 0; i < v.size(); ++i) {
        v[i] = 0.4f * float(std::sin(2.0 * M_PI * double(i) / 50.0));
    }
    for (size_t i = 1800; i < 2200; ++i) {
        // At i = 2000 the sine is sin(π · 200 / 400) = 1, so the arch reaches exactly peak there.
        v[i] = (negativePeak ? -peak : peak) * float(std::sin(M_PI * double(i - 1800) / 400.0));
    }
    return v;
}

TEST(AudioFileOgg, PeakAboveFullScaleIsScaledOntoIt)
{
    for (bool negative : { false, true }) {
        const QByteArray ogg = sfwriter::encodeOgg(rampWithPeak(1.25f, negative));
        ASSERT_FALSE(ogg.isEmpty());
        const std::vector<float> ref = decodeFloats(ogg);
        float peak = 0.0f;
        for (float x : ref) {
            peak = std::max(peak, std::fabs(x));
        }
        // The encoder is lossy, so the peak is measured after decoding. It must still be clearly
        // above 1, or the scaling under test wouldn't be needed.
        ASSERT_GT(peak, 1.1f);

        AudioFile af;
        ASSERT_TRUE(af.open(ogg));
        ASSERT_EQ(af.frames(), sf_count_t(ref.size()));
        std::vector<short> out(ref.size());
        EXPECT_EQ(af.readData(out.data(), af.frames()), af.frames());
        const float corr = 1.0f / peak;
        int outPeak = 0;
        for (size_t i = 0; i < ref.size(); ++i) {
            const float x = ref[i];
            // The order counts: round first, then scale, then cut towards zero. With x = 1.25 and
            // a peak of 1.25, 40958.75 rounds to 40959, times 0.8 is 32767.2, which gives 32767.
            // Rounding after the scaling would differ by one for some samples.
            const short expected = short(std::nearbyint(x > 0 ? x * 32767.0f : x * 32768.0f) * corr);
            ASSERT_EQ(out[i], expected) << i;
            outPeak = negative ? std::min(outPeak, int(out[i])) : std::max(outPeak, int(out[i]));
        }
        // The peak lands on full scale; the rest is scaled by 1 / peak (about 0.8).
        if (negative) {
            // One step of slack, because the cast can cut a value just short of full scale.
            EXPECT_LE(outPeak, -32767);
        } else {
            EXPECT_GE(outPeak, 32766);
        }
        EXPECT_NEAR(corr, 0.8f, 0.05f);
    }
}

TEST(AudioFileOgg, PeakBelowFullScaleIsNotScaled)
{
    std::vector<float> v(3000, 0.0f);
    for (size_t i = 0; i < v.size(); ++i) {
        v[i] = 0.5f * float(std::sin(2.0 * M_PI * double(i) / 100.0));
    }
    const QByteArray ogg = sfwriter::encodeOgg(v);
    const std::vector<float> ref = decodeFloats(ogg);
    AudioFile af;
    ASSERT_TRUE(af.open(ogg));
    std::vector<short> out(ref.size());
    af.readData(out.data(), af.frames());
    for (size_t i = 0; i < ref.size(); ++i) {
        const float x = ref[i];
        // No correction factor here: the sine peaks near 0.5, so samples are only converted and
        // rounded.
        ASSERT_EQ(out[i], short(std::nearbyint(x > 0 ? x * 32767.0f : x * 32768.0f)));
    }
    // 0.5 × 32767 = 16383.5 rounds to even.
    EXPECT_EQ(short(std::nearbyint(0.5f * 32767.0f)), 16384);
    // The negative side is multiplied by 32768, so one half is exact and there is no tie to round.
    EXPECT_EQ(short(std::nearbyint(-0.5f * 32768.0f)), -16384);
}

TEST(AudioFileWav, SixteenBitSamplesAndSamplerLoop)
{
    const std::vector<int16_t> frames = sfwriter::sine(500, 37.0, 30000.0);
    const QByteArray wav = sfwriter::encodeWav16(frames, 22050, true, 100, 400);
    AudioFile af;
    ASSERT_TRUE(af.open(wav));
    EXPECT_EQ(af.samplerate(), 22050);
    EXPECT_EQ(af.channels(), 1);
    ASSERT_EQ(af.frames(), 500);
    std::vector<short> out(500);
    EXPECT_EQ(af.readData(out.data(), 500), 500);
    for (size_t i = 0; i < frames.size(); ++i) {
        ASSERT_EQ(out[i], frames[i]);
    }
    ASSERT_TRUE(af.hasInstrument());
    EXPECT_EQ(af.instrument().loops[0].mode, SF_LOOP_FORWARD);
    EXPECT_EQ(af.instrument().loops[0].start, 100u);
    EXPECT_EQ(af.instrument().loops[0].end, 400u);

    // The same samples written without a loop must not report an instrument.
    AudioFile plain;
    ASSERT_TRUE(plain.open(sfwriter::encodeWav16(frames, 22050, false, 0, 0)));
    EXPECT_FALSE(plain.hasInstrument());
}

TEST(AudioFileWav, UnknownBytesDoNotOpen)
{
    AudioFile af;
    EXPECT_FALSE(af.open(QByteArray("not a sound file at all, just text", 34)));
    EXPECT_NE(af.error(), nullptr);
}

TEST(AudioFileVirtualIo, SeekStaysInsideTheBuffer)
{
    AudioFile af;
    const QByteArray wav = sfwriter::encodeWav16(sfwriter::sine(100, 10.0), 44100, false, 0, 0);
    ASSERT_TRUE(af.open(wav));
    char buf[16];
    // A seek returns the new position. The end is one past the last byte, so the read after it
    // gets nothing.
    EXPECT_EQ(af.seek(0, SEEK_END), wav.size());
    EXPECT_EQ(af.read(buf, 16), 0);
    // Offsets outside the buffer are clamped: a read never copies from before or after it.
    EXPECT_EQ(af.seek(-10, SEEK_SET), 0);
    EXPECT_EQ(af.read(buf, 4), 4);
    EXPECT_EQ(QByteArray(buf, 4), wav.left(4));
    // The read before left the position at 4, and 4 - 100 is clamped to 0.
    EXPECT_EQ(af.seek(-100, SEEK_CUR), 0);
    EXPECT_EQ(af.seek(-wav.size() - 50, SEEK_END), 0);
    EXPECT_EQ(af.seek(1000, SEEK_END), wav.size());
    EXPECT_EQ(af.read(buf, 16), 0);
    // 7 is none of the SEEK constants. The result is the end of the buffer, where the position
    // already was, and not 5.
    EXPECT_EQ(af.seek(5, 7), wav.size());
    EXPECT_EQ(af.write(buf, 4), 0);
}

}  // namespace tst_audiofile
