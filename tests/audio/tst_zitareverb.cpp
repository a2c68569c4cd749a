/*
 * Checks a stereo reverb through its public calls: stored parameter values, delay sizes, block
 * timing, equaliser glides and decay. Each test makes its own ZitaReverb, sets parameters by
 * number and feeds interleaved left and right samples through process(). New values act when the
 * next block of 1024 frames begins, so the tests count frames and read the state between calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "effects/zitareverb.h"

namespace tst_zitareverb {

using namespace Cv;

// Runs whole blocks of a constant stereo input through the reverb.
std::vector<float> runReverb(ZitaReverb& r, int frames, float level = 0.5f)
{
    std::vector<float> in(2 * size_t(frames), level);
    std::vector<float> out(in.size(), 0.0f);
    r.process(frames, in.data(), out.data());
    return out;
}

TEST(ZitaReverb, WrittenValuesAreClampedAndRepaired)
{
    struct Case {
        int id;
        double written;
        double stored;
    };
    // Numbers outside a parameter's range land on its nearest limit, so 100.0 for id 4 reads back
    // as 1500.0; NaN and infinity also come back as finite numbers.
    const Case cases[] = {
        { 0, 1.0, 0.1 },
        { 0, -5.0, 0.02 },
        { 1, std::nan(""), 200.0 },
        { 2, INFINITY, 3.0 },
        { 4, 100.0, 1500.0 },
        { 6, 40.0, 15.0 },
        { 8, -0.5, -0.5 },
        { 9, -1.0, 0.0 },
    };
    for (const Case& c : cases) {
        ZitaReverb r;
        r.init(44100.0f);
        r.setNValue(c.id, c.written);
        EXPECT_NEAR(r.nvalue(c.id), c.stored, 1e-3 * std::fabs(c.stored) + 1e-6) << c.id << " " << c.written;
    }
    ZitaReverb r;
    r.init(44100.0f);
    r.setNValue(10, 5.0);
    EXPECT_EQ(r.nvalue(10), 0.0);
}

TEST(ZitaReverb, LineSizesFollowTheSampleRate)
{
    ZitaReverb r;
    r.init(44100.0f);
    const int diff[8] = { 897, 1077, 1394, 1205, 1010, 1292, 593, 843 };
    const int lines[8] = { 5856, 8201, 4244, 10124, 6695, 7189, 4920, 8859 };
    for (int j = 0; j < 8; ++j) {
        EXPECT_EQ(r.diffuser(j).size(), diff[j]) << j;
        EXPECT_EQ(r.diffuser(j).coefficient(), j % 2 ? -0.6f : 0.6f) << j;
        EXPECT_EQ(r.line(j).size(), lines[j]) << j;
    }
    EXPECT_EQ(r.preDelay(0).size(), 4410);

    r.init(48000.0f);
    EXPECT_EQ(r.preDelay(0).size(), 4800);
    EXPECT_EQ(r.preDelay(1).size(), 4800);
    runReverb(r, 100);
    for (int c = 0; c < 2; ++c) {
        const Vdelay& d = r.preDelay(c);
        // 960 frames at 48000 Hz are 20 ms. Adding size() before the modulo keeps the distance
        // positive once the write index has wrapped below the read index.
        EXPECT_EQ((d.writeIndex() - d.readIndex() + d.size()) % d.size(), 960);
    }
}

TEST(ZitaReverb, ParametersApplyOncePerBlock)
{
    ZitaReverb r;
    r.init(44100.0f);
    r.setNValue(9, 0.0);
    std::vector<float> in(6000, 1.0f);
    std::vector<float> out(6000, 0.0f);
    r.process(3000, in.data(), out.data());
    // Blocks began at frames 0, 1024 and 2048.
    EXPECT_EQ(r.framesLeft(), 3 * 1024 - 3000);
    // With mix 0 the dry gain glides to 1 over the first block and the wet gain stays 0.
    EXPECT_FLOAT_EQ(out[2 * 512], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 512 + 1], 0.5f);
    for (int i = 1024; i < 3000; ++i) {
        ASSERT_EQ(out[2 * size_t(i)], 1.0f) << i;
        ASSERT_EQ(out[2 * size_t(i) + 1], 1.0f) << i;
    }
    EXPECT_EQ(r.dryGain(), 1.0f);
    EXPECT_EQ(r.wetGain(), 0.0f);

    // A change in the middle of a block waits for the next one.
    r.setNValue(9, 1.0);
    // These 72 frames use up the third block exactly, so the dry gain has not moved; the 1024
    // after them are one whole block, enough for the full glide.
    runReverb(r, 72);
    EXPECT_EQ(r.dryGain(), 1.0f);
    runReverb(r, 1024);
    EXPECT_NEAR(r.dryGain(), 0.0f, 1e-5);
    EXPECT_GT(r.wetGain(), 0.0f);
}

TEST(ZitaReverb, EqualiserApproachesItsTargetsByOctaves)
{
    ZitaReverb r;
    r.init(44100.0f);
    r.setNValue(6, 15.0);
    // The gain at most doubles in a block: 1, 2, 4, then 5.6234, which is 10^(15/20) for 15 dB, so
    // four blocks are enough.
    for (int i = 0; i < 4; ++i) {
        runReverb(r, 1024);
    }
    EXPECT_NEAR(r.eq(0).currentGain(), 5.6234f, 1e-3);
    EXPECT_EQ(r.eq(0).currentFrequency(), 160.0f);
    EXPECT_EQ(r.eq(0).state(), Pareq::STATIC);

    r.setNValue(6, 0.0);
    // Going down, the gain halves until a half would pass the target: 1.4059 / 2 is 0.703, below
    // 1, so the third step stops at 1.0.
    const float steps[3] = { 2.8117f, 1.4059f, 1.0f };
    for (float g : steps) {
        runReverb(r, 1024);
        EXPECT_NEAR(r.eq(0).currentGain(), g, 1e-3);
        EXPECT_EQ(r.eq(0).state(), Pareq::SMOOTH);
    }
    EXPECT_FALSE(r.eq(0).memoriesClear());
    // The block that reaches gain 1 is still smoothed; the next one turns the filter off and
    // clears its memories.
    runReverb(r, 1024);
    EXPECT_EQ(r.eq(0).state(), Pareq::BYPASS);
    EXPECT_TRUE(r.eq(0).memoriesClear());

    r.setNValue(5, 2500.0);
    // Doubling from 160 would end at 2560, so the last step stops at 2500.
    for (float f : { 320.0f, 640.0f, 1280.0f, 2500.0f }) {
        runReverb(r, 1024);
        EXPECT_EQ(r.eq(0).currentFrequency(), f);
    }
}

TEST(ZitaReverb, TailDecaysAtTheMidDecayTime)
{
    ZitaReverb r;
    r.init(44100.0f);
    r.setNValue(9, 1.0);
    r.setNValue(3, 2.0);
    const int frames = 44100 * 2;
    std::vector<float> in(2 * size_t(frames), 0.0f);
    // Noise burst of 10 ms.
    uint32_t seed = 1;
    for (int i = 0; i < 441; ++i) {
        // The unsigned product wraps modulo 2^32, and the fixed seed repeats the same noise in
        // every run.
        seed = seed * 1664525u + 1013904223u;
        in[2 * size_t(i)] = float(int32_t(seed)) / 2147483648.0f;
        in[2 * size_t(i) + 1] = -in[2 * size_t(i)];
    }
    std::vector<float> out(in.size(), 0.0f);
    for (int done = 0; done < frames; done += 512) {
        // 88200 is no multiple of 512, so min() cuts the last call to 136 frames.
        r.process(std::min(512, frames - done), in.data() + 2 * done, out.data() + 2 * done);
    }
    auto energyDb = [&](double from, double to) {
        double sum = 0.0;
        for (int i = int(from * 44100); i < int(to * 44100); ++i) {
            sum += double(out[2 * size_t(i)]) * out[2 * size_t(i)];
        }
        return 10.0 * std::log10(sum + 1e-30);
    };
    const double early = energyDb(0.3, 0.5);
    const double late = energyDb(1.3, 1.5);
    // About 60 dB per 2 s in the mid band: 30 dB over one second.
    EXPECT_GT(early - late, 20.0);
    EXPECT_LT(early - late, 40.0);
    bool stereo = false;
    for (int i = 44100 / 2; i < 44100; ++i) {
        stereo |= std::fabs(out[2 * size_t(i)] - out[2 * size_t(i) + 1]) > 1e-4f;
    }
    EXPECT_TRUE(stereo);
}

TEST(ZitaReverb, ProcessBeforeInitPassesTheInput)
{
    ZitaReverb r;
    std::vector<float> in = { 0.1f, 0.2f, 0.3f, 0.4f };
    std::vector<float> out(4, 0.0f);
    // The output starts as zeros, so equality shows that process() copied the samples.
    r.process(2, in.data(), out.data());
    EXPECT_EQ(out, in);
}

}  // namespace tst_zitareverb
