/*
 * Checks the compressor's tables first and then its sound. Attack and release times select entries
 * of a coefficient table, and decibel conversions go through tables as well, so most expectations
 * are tolerances or values read back from the same tables. The remaining tests run process() on
 * interleaved stereo and look at the gain it applies.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effects/compressor.h"

namespace tst_compressor {

using namespace Cv;

TEST(Compressor, TimesPickTheirCoefficientEntries)
{
    Compressor c;
    c.init(44100.0f);
    EXPECT_EQ(c.coefficient(0), 1.0f);
    // Entry 0 is checked apart from this formula, which divides by the index.
    EXPECT_FLOAT_EQ(c.coefficient(102), std::exp(-1.0f / (102.0f * 44100.0f / 256.0f)));

    struct Case {
        float attack;
        float release;
        int attackEntry;  // -1: coefficient 0
        int releaseEntry;
    };
    // The expected entries fit time × 0.255, rounded and capped at 255: 400 gives 102 and 800
    // gives 204. An attack below 2 uses no entry at all but a coefficient of 0.
    const Case cases[] = {
        { 1.5f, 800.0f, -1, 204 },
        { 1.99f, 2.0f, -1, 1 },
        { 400.0f, 400.0f, 102, 102 },
        { 1002.0f, 1500.0f, 255, 255 },
        { 60000.0f, 1e9f, 255, 255 },
    };
    for (const Case& t : cases) {
        c.setNValue(Compressor::ATTACK, t.attack);
        c.setNValue(Compressor::RELEASE, t.release);
        EXPECT_EQ(c.attackCoefficient(), t.attackEntry < 0 ? 0.0f : c.coefficient(t.attackEntry)) << t.attack;
        EXPECT_EQ(c.releaseCoefficient(), c.coefficient(t.releaseEntry)) << t.release;
    }
    // Parameters are not clamped and survive init.
    c.setNValue(Compressor::RATIO, 50.0);
    c.init(48000.0f);
    EXPECT_EQ(c.nvalue(Compressor::RATIO), 50.0);
}

TEST(Compressor, DecibelTables)
{
    // The tables must be filled before they are read, and no Compressor has been initialised in
    // this test.
    db_init();
    EXPECT_NEAR(lin_from_db(0.0f), 1.0f, 1e-3);
    EXPECT_NEAR(lin_from_db(-20.0f), 0.1f, 1e-3);
    EXPECT_NEAR(lin_from_db(12.0f), 3.981f, 5e-3);
    EXPECT_EQ(lin_from_db(-60.0f), 0.0f);
    // Inputs above the table stop at its upper end: 1022 · 84 / 1024 - 60 is about 23.84 dB, so 40
    // dB gives about 15.6 and not 100.
    EXPECT_NEAR(lin_from_db(40.0f), std::pow(10.0f, (1022.0f * 84.0f / 1024.0f - 60.0f) / 20.0f), 1e-3);
    EXPECT_NEAR(db_from_lin(1.0f), 0.0f, 0.05f);
    EXPECT_NEAR(db_from_lin(0.5f), -6.02f, 0.05f);
    EXPECT_LT(db_from_lin(0.0f), -40.0f);
}

TEST(Compressor, RatioOneLeavesOnlyTheTableGain)
{
    Compressor c;
    c.init(44100.0f);
    c.setNValue(Compressor::RATIO, 1.0);
    c.setNValue(Compressor::GAIN, 0.0);
    const int frames = 2000;
    std::vector<float> in(2 * frames), out(2 * frames, 5.0f);
    for (int i = 0; i < frames; ++i) {
        in[2 * size_t(i)] = 0.9f * float(std::sin(i * 0.05));
        in[2 * size_t(i) + 1] = 0.8f;
    }
    c.process(frames, in.data(), out.data());
    // The gain starts at 0 and follows the curve from the first group of four frames.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(out[2 * size_t(i)], 0.0f);
        EXPECT_EQ(out[2 * size_t(i) + 1], 0.0f);
    }
    // The table value for 0 dB is only close to 1, so it is read back to allow exact comparison.
    const float g = lin_from_db(0.0f);
    for (int i = 3; i < frames; ++i) {
        ASSERT_EQ(out[2 * size_t(i)], g * in[2 * size_t(i)] * g) << i;
        // The factors are multiplied in another order than for the left channel. Float products
        // depend on the order, and the comparison is exact.
        ASSERT_EQ(out[2 * size_t(i) + 1], in[2 * size_t(i) + 1] * g * g) << i;
    }
}

TEST(Compressor, SilenceComesOutSilentWithFullGain)
{
    Compressor c;
    c.init(44100.0f);
    std::vector<float> in(2 * 64, 0.0f), out(2 * 64, 1.0f);
    c.process(64, in.data(), out.data());
    for (float x : out) {
        ASSERT_EQ(x, 0.0f);
    }
    EXPECT_EQ(c.appliedGain(), 1.0f);
}

TEST(Compressor, LoudInputIsPulledTowardsTheThreshold)
{
    Compressor c;
    c.init(44100.0f);
    c.setNValue(Compressor::GAIN, 0.0);
    // Threshold -10 dB, ratio 5: a 0 dB input comes out near -8 dB.
    const int frames = 44100;
    std::vector<float> in(2 * frames, 1.0f), out(2 * frames, 0.0f);
    // 44100 frames make 43 blocks of 1024 and one of 68, so the envelope has to carry over from
    // call to call.
    for (int done = 0; done < frames; done += 1024) {
        const int n = std::min(1024, frames - done);
        c.process(n, in.data() + 2 * done, out.data() + 2 * done);
    }
    // The last frame is taken, when the gain has had a second to settle: -10 + 10 / 5 = -8 dB.
    const double db = 20.0 * std::log10(out[2 * (frames - 1)]);
    EXPECT_NEAR(db, -8.0, 0.5);
    EXPECT_EQ(out[2 * (frames - 1)], out[2 * (frames - 1) + 1]);
}

}  // namespace tst_compressor
