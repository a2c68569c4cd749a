/*
 * Checks the synthesizer's voices at two levels. The FluidVoiceBlocks tests play notes through an
 * Engine with a small generated font, then read the fields of the voice and the rendered sound.
 * The FluidKernel tests bypass the engine: the fixture fills in one voice over a sample of known
 * values, and a test calls an interpolation routine on it directly. These routines advance the
 * voice's phase and amplitude, so a test that runs several sets both, and the amplitude curve,
 * again before each run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include <xmmintrin.h>

#include "fluidtestfont.h"
#include "midi/fluid/channel.h"
#include "midi/fluid/sample.h"

namespace tst_fluidvoice {

using namespace FluidS;
using fluidtestfont::Engine;
using fluidtestfont::toneFont;

TEST(FluidVoiceBlocks, DefaultDelayGeneratesSevenDelays)
{
    Engine e;
    ASSERT_TRUE(e.add("a.sf2", toneFont()));
    e.note(0, 60, 100);
    Voice* v = e.voiceOf(0, 60);
    ASSERT_NE(v, nullptr);
    // A voice may render ahead of what is asked: seven delays of 43 frames make 301, of which the
    // first call hands out 100 and leaves 201 pending. The second call is served from those,
    // leaving 101, while ticks counts only the 200 frames delivered.
    EXPECT_EQ(v->volenvData[FLUID_VOICE_ENVDELAY].count, 43u);
    std::vector<float> out(200, 0.0f);
    e.fluid.process(100, out.data(), nullptr, nullptr);
    EXPECT_EQ(v->generated, 301u);
    EXPECT_EQ(v->pending, 201u);
    e.fluid.process(100, out.data(), nullptr, nullptr);
    EXPECT_EQ(v->pending, 101u);
    EXPECT_EQ(v->ticks, 200u);
}

TEST(FluidVoiceBlocks, ReleaseDuringAttackKeepsTheLoudness)
{
    Engine e;
    // Attack of one second, release of one second, on a constant sample.
    ASSERT_TRUE(e.add("a.sf2", toneFont({ { 34, 0 }, { 38, 0 } }, std::vector<int16_t>(2000, 12000))));
    e.note(0, 60, 127);
    std::vector<float> out = e.render(13230);
    Voice* v = e.voiceOf(0, 60);
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->volenvSection, FLUID_VOICE_ENVATTACK);
    // Velocity 0 acts as note-off. It arrives while the attack is still rising, so the release has
    // to start from the level reached by then, not from full level.
    e.note(0, 60, 0);
    EXPECT_EQ(v->volenvSection, FLUID_VOICE_ENVRELEASE);
    const std::vector<float> after = e.render(4410);
    out.insert(out.end(), after.begin(), after.end());
    float peak = 0.0f;
    float maxStep = 0.0f;
    // The output is interleaved stereo, so a stride of 2 compares neighbouring frames of one
    // channel. A level jump where the release joins the attack would show as a step above 2% of
    // the peak.
    for (size_t i = 2; i < out.size(); i += 2) {
        peak = std::max(peak, std::fabs(out[i]));
        maxStep = std::max(maxStep, std::fabs(out[i] - out[i - 2]));
    }
    EXPECT_GT(peak, 0.05f);
    EXPECT_LT(maxStep, peak * 0.02f);
}

TEST(FluidVoiceBlocks, SustainPedalHoldsTheNote)
{
    Engine e;
    ASSERT_TRUE(e.add("a.sf2", toneFont()));
    e.cc(0, 64, 127);
    e.note(0, 60, 100);
    e.render(512);
    e.note(0, 60, 0);
    Voice* v = e.voiceOf(0, 60);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isSustained());
    EXPECT_NE(v->volenvSection, FLUID_VOICE_ENVRELEASE);
    const std::vector<float> held = e.render(512);
    EXPECT_GT(std::fabs(*std::max_element(held.begin(), held.end())), 0.01f);
    // The pedal counts as down from 64 up: moving from 127 to 70 keeps the note, and 63 releases
    // it.
    e.cc(0, 64, 70);
    EXPECT_TRUE(v->isSustained());
    e.cc(0, 64, 63);
    EXPECT_EQ(v->volenvSection, FLUID_VOICE_ENVRELEASE);
}

TEST(FluidVoiceBlocks, OneFrameLoopPlaysOnce)
{
    Engine e;
    // The loop from 50 to 51 is one frame long. Rendering sets the sample mode to 0, so the voice
    // runs through its 100 frames once and has left the active list after 464 frames, with no
    // note-off.
    sfwriter::SoundFontDef def = sfwriter::simpleFont(sfwriter::sine(100, 10.0), 50, 51);
    ASSERT_TRUE(e.add("a.sf2", def));
    e.note(0, 60, 100);
    Voice* v = e.voiceOf(0, 60);
    ASSERT_NE(v, nullptr);
    e.render(64);
    EXPECT_EQ(v->gen[GEN_SAMPLEMODE].val, 0.0);
    e.render(400);
    EXPECT_TRUE(e.fluid.getActiveVoices().empty());
}

TEST(FluidVoiceBlocks, KeysOutsideThePitchTable)
{
    Engine e;
    // Generator 46 forces the key to 200, which is limited to 127, so the pitch is 127 * 100 =
    // 12700 cents although key 60 was played. The sample's root key of 255 is out of range too,
    // and must still give a finite root pitch.
    sfwriter::SoundFontDef def = toneFont({ { 46, 200 } });
    def.samples[0].key = 255;
    ASSERT_TRUE(e.add("a.sf2", def));
    e.note(0, 60, 100);
    ASSERT_EQ(e.fluid.getActiveVoices().size(), 1u);
    Voice* v = e.fluid.getActiveVoices().front();
    EXPECT_EQ(v->getKey(), 127);
    EXPECT_EQ(v->gen[GEN_PITCH].val, 12700.0);
    EXPECT_TRUE(std::isfinite(v->rootPitchHz));
    const std::vector<float> out = e.render(1024);
    for (float x : out) {
        ASSERT_TRUE(std::isfinite(x));
    }
}

// Many voices in blocks of every size, some with filters still gliding,
// some made partly in the block before (the default delay), some ending
// inside a block: the mix of a block is exactly what each voice's own write
// adds, voice after voice.
TEST(FluidVoiceBlocks, BlockMixIsTheVoicesOneAfterTheOther)
{
    // Filter cutoff moved by the modulation envelope (attack, decay), a short
    // volume release, and the pan of every key its own.
    const std::vector<sfwriter::Gen> gens { { 8, 9000 }, { 9, 60 }, { 11, uint16_t(-2400) }, { 26, uint16_t(-4000) },
                                            { 28, uint16_t(-3000) }, { 38, uint16_t(-6000) } };
    Engine together;
    Engine apart;
    ASSERT_TRUE(together.add("a.sf2", toneFont(gens)));
    ASSERT_TRUE(apart.add("a.sf2", toneFont(gens)));
    static const unsigned blocks[] = { 512, 1, 3, 4, 7, 64, 100, 256, 13, 65, 2, 300 };
    std::vector<float> mixed;
    std::vector<float> reference;
    int key = 40;
    for (int round = 0; round < 40; ++round) {
        for (Engine* e : { &together, &apart }) {
            e->note(round % 3, key, 60 + round);
            // Every fourth round releases the note begun three rounds earlier: keys rise by 3 a
            // round, so key - 9 on channel (round - 3) % 3 is that note. Round 3 plays key 49 and
            // releases key 40 on channel 0.
            if (round % 4 == 3) {
                e->note((round - 3) % 3, key - 9, 0);
            }
        }
        key += 3;
        const unsigned n = blocks[round % std::size(blocks)];
        // Both buffers grow before the pointers to their last 2 * n floats are taken, since
        // resizing may move the storage.
        mixed.resize(mixed.size() + 2 * n, 0.0f);
        reference.resize(reference.size() + 2 * n, 0.0f);
        together.fluid.process(n, mixed.data() + mixed.size() - 2 * n, nullptr, nullptr);
        // as process runs the voices, without denormals
        const unsigned csr = _mm_getcsr();
        // Sets flush-to-zero (0x8000) and denormals-are-zero (0x0040). Without them very quiet
        // values could differ in their last bits, which the bitwise comparison below would report.
        _mm_setcsr(csr | 0x8040);
        // Iterates over a copy of the list, so a voice that ends during its write cannot disturb
        // the loop.
        for (Voice* v : std::vector<Voice*>(apart.fluid.getActiveVoices())) {
            v->write(n, reference.data() + reference.size() - 2 * n, nullptr, nullptr);
        }
        _mm_setcsr(csr);
    }
    ASSERT_EQ(mixed.size(), reference.size());
    // Guards against two silent mixes passing as equal.
    EXPECT_GT(*std::max_element(reference.begin(), reference.end()), 0.01f);
    for (size_t i = 0; i < mixed.size(); ++i) {
        ASSERT_EQ(std::memcmp(&mixed[i], &reference[i], sizeof(float)), 0) << i << " " << mixed[i] << " " << reference[i];
    }
}

// A voice set up by hand to drive one kernel.
class FluidKernel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: voice.init runs first, so the positions, phase and amplitude set by
        // hand after it are the ones the kernels see.
        fluid.init(44100.0f);
        sample.start = 0;
        sample.end = 99;
        sample.loopstart = 20;
        sample.loopend = 80;
        sample.valid = true;
        sample.data = new short[100];
        for (int i = 0; i < 100; ++i) {
            // Each value tells its own index: 2007 can only come from frame 20. That lets a test
            // see which frame a kernel read.
            sample.data[i] = short(100 * i + 7);
        }
        voice.init(&sample, nullptr, 60, 100, 0, 0.0);
        voice.start = 0;
        voice.end = 99;
        voice.loopStart = 20;
        voice.loopEnd = 80;
        voice.phase = 0;
        voice.phaseIncr = 1.0f;
        voice.amp = 1.0f;
        voice.status = FLUID_VOICE_ON;
    }
    // One amplitude segment over n frames; with the default increment of 0 the amplitude stays as
    // it is.
    void curve(unsigned n, double incr = 0.0) { voice.ampIncrements = { { int(n), incr } }; }

    Fluid fluid;
    Sample sample { nullptr };
    Voice voice { &fluid };
};

TEST_F(FluidKernel, OneShotFourthOrderRendersEveryFrameThenStops)
{
    voice.gen[GEN_SAMPLEMODE].val = 0;
    curve(200);
    voice.dspBuf.assign(200, 0.0f);
    // The block asks for 200 frames, but the sample ends with frame 99, so 100 are returned. The
    // second run goes through interpolateGeneratedDSPData, which also frees the voice when fewer
    // frames come back than asked.
    EXPECT_EQ(voice.dsp_float_interpolate_4th_order(200), 100);
    for (int i = 0; i < 100; ++i) {
        ASSERT_FLOAT_EQ(voice.dspBuf[size_t(i)], float(sample.data[i])) << i;
    }
    voice.phase = 0;
    voice.amp = 1.0f;
    curve(200);
    EXPECT_EQ(voice.interpolateGeneratedDSPData(200), 100);
    EXPECT_TRUE(voice.isAvailable());
}

// The sample rises by 100 a frame, which fourth-order interpolation
// reproduces: each frame is the sample at its phase (to the coefficient
// table's 1/256 of a frame) times its own point of the amplitude ramp.
TEST_F(FluidKernel, FourthOrderFramesFollowThePhaseAndTheRamp)
{
    voice.gen[GEN_SAMPLEMODE].val = 0;
    for (const float incr : { 0.7f, 1.3f }) {
        SCOPED_TRACE(incr);
        const double slope = -0.004;
        voice.phase = 0;
        voice.phaseIncr = incr;
        voice.amp = 1.0f;
        const unsigned n = 61;
        curve(n, slope);
        voice.dspBuf.assign(n, 0.0f);
        ASSERT_EQ(voice.dsp_float_interpolate_4th_order(n), int(n));
        const uint64_t step = uint64_t(double(incr) * 4294967296.0);
        // from the first frame with a point before it in the sample
        for (unsigned i = 2; i < n; ++i) {
            const uint64_t ph = i * step;
            // The phase is 32.32 fixed point: the upper half is the frame, and the top 8 bits of
            // the lower half pick the table row. With increment 0.7, frame 3 is at 2.1, cut to 2 +
            // 25/256, so the sample gives about 216.77 and the ramp factor 0.988 makes it about
            // 214.16.
            const double at = double(ph >> 32) + double((ph >> 24) & 0xff) / 256.0;
            const double expected = (100.0 * at + 7.0) * (1.0 + i * slope);
            ASSERT_NEAR(voice.dspBuf[i], expected, std::fabs(expected) * 2e-5) << i;
        }
    }
}

TEST_F(FluidKernel, NearestRoundsThePhase)
{
    // Phase 10.5 rounds up to frame 11. The zero increment keeps all four frames at this phase.
    voice.phase = (uint64_t(10) << 32) | 0x80000000u;
    voice.phaseIncr = 0.0f;
    curve(4);
    voice.dspBuf.assign(4, 0.0f);
    EXPECT_EQ(voice.dsp_float_interpolate_none(4), 4);
    EXPECT_FLOAT_EQ(voice.dspBuf[0], float(sample.data[11]));
}

TEST_F(FluidKernel, LoopWrapsAndUsesLoopEndBeforeLoopStart)
{
    voice.gen[GEN_SAMPLEMODE].val = 1;
    for (int order : { 0, 1, 4, 7 }) {
        voice.phase = uint64_t(70) << 32;
        // Cleared for each order, or the check below would pass on the flag left by the order
        // before.
        voice.hasLooped = false;
        voice.amp = 1.0f;
        curve(200);
        voice.dspBuf.assign(200, 0.0f);
        int n = 0;
        switch (order) {
        case 0: n = voice.dsp_float_interpolate_none(200); break;
        case 1: n = voice.dsp_float_interpolate_linear(200); break;
        case 4: n = voice.dsp_float_interpolate_4th_order(200); break;
        default: n = voice.dsp_float_interpolate_7th_order(200); break;
        }
        EXPECT_EQ(n, 200) << order;
        EXPECT_TRUE(voice.hasLooped);
        // Frame 10 of the block reads loop start (80 wraps to 20); the sinc kernel is off by 1/512 frame.
        EXPECT_NEAR(voice.dspBuf[10], float(sample.data[20]), order == 7 ? 30.0f : 1.0f) << order;
        // 200 frames from 70 pass the loop end several times; the loop is 60 frames long, so the
        // phase must finish within 20 to 79.
        const int pos = int(voice.phase >> 32);
        EXPECT_GE(pos, 20);
        EXPECT_LT(pos, 80);
    }
}

// The block is rendered over the sound of an earlier one: what the silence
// skips is cleared all the same.
TEST_F(FluidKernel, SilenceSkipsWithoutMovingAndClearsWhatItSkips)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, double>> curve;
        int silentTo;   // the last silent frame
    };
    const Case cases[] = {
        { "then a rise", { { 50, 0.0 }, { 60, 0.01 } }, 50 },
        { "to the block's end", { { 80, 0.0 } }, 59 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        voice.amp = 0.0f;
        voice.phase = uint64_t(5) << 32;
        voice.ampIncrements = c.curve;
        // 1234 marks old sound. The frames after the silence stay far below it, so any left over
        // is noticed.
        voice.dspBuf.assign(60, 1234.0f);
        EXPECT_EQ(voice.interpolateGeneratedDSPData(60), 60);
        for (int i = 0; i <= c.silentTo; ++i) {
            ASSERT_EQ(voice.dspBuf[size_t(i)], 0.0f) << i;
        }
        for (int i = c.silentTo + 1; i < 60; ++i) {
            ASSERT_GT(voice.dspBuf[size_t(i)], 0.0f) << i;
            ASSERT_LT(voice.dspBuf[size_t(i)], 1234.0f) << i;
        }
        // Silent frames leave the phase alone: from 5, only about 10 sounding frames move it, to
        // about 15. Had all 60 counted, it would be near 65.
        EXPECT_LT(int(voice.phase >> 32), 20);
    }
}

}  // namespace tst_fluidvoice
