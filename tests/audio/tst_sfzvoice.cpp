/*
 * Plays notes through a Sampler and checks what the resulting voices do: envelope, pitch, level,
 * looping, release and filter. A typical test writes samples, loads an SFZ text, starts a note,
 * takes the newest voice and then renders; rendering is what moves phases and envelope states on,
 * so checks before and after it see different things. Output is interleaved stereo, which is why
 * frame i of the left channel is read at 2 * i. The last tests call ZFilter directly, without any
 * voice.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sfzsampler.h"
#include "ziraduvu/zfilter.h"

namespace tst_sfzvoice {

using sfzsampler::constantFrames;
using sfzsampler::Sampler;

// A loud sample long enough for every test here.
void writeLongSample(Sampler& s)
{
    // 50000 frames last more than a second at 44100 Hz, and 16384 is half of the 16-bit range.
    s.wav("long.wav", constantFrames(50000, 16384));
}

// Gives the largest absolute value of one channel, 0 being left and 1 right, over the frames from
// "from" up to but not including "to". The buffer must hold at least "to" frames; an empty range
// gives 0.
float peakOf(const std::vector<float>& out, int channel, int from, int to)
{
    float peak = 0.0f;
    for (int i = from; i < to; ++i) {
        peak = std::max(peak, std::fabs(out[2 * size_t(i) + size_t(channel)]));
    }
    return peak;
}

TEST(SfzVoice, AttackRisesLinearlyOverItsTime)
{
    Sampler s;
    writeLongSample(s);
    ASSERT_TRUE(s.instrument("attack.sfz", "<region> sample=long.wav ampeg_attack=0.1 ampeg_start=20\n"));
    s.note(0, 60, 127);
    Voice* v = s.newest();
    ASSERT_NE(v, nullptr);
    // 0.1 s at 44100 Hz is 4410 steps.
    EXPECT_EQ(v->envelope(Voice::ATTACK).steps, 4410);

    const std::vector<float> out = s.render(4410, 1);
    // After exactly 4410 frames the voice is still in its attack; the change of state comes with
    // the frame that follows.
    EXPECT_EQ(v->state(), VoiceState::ATTACK);
    s.render(1, 1);
    EXPECT_EQ(v->state(), VoiceState::PLAYING);
    const std::vector<float> held = s.render(2000);
    // A frame from well after the attack serves as the full level, so the ratios below do not
    // depend on volume or velocity.
    const float full = held[2 * 1000];
    // From the start level 0.2 to 1.0 in a straight line.
    EXPECT_NEAR(out[2 * 10] / full, 0.2, 0.01);
    // Halfway through, 2205 of 4410 steps, the level is 0.2 + 0.8 * 0.5 = 0.6.
    EXPECT_NEAR(out[2 * 2205] / full, 0.6, 0.01);
    EXPECT_NEAR(out[2 * 4400] / full, 1.0, 0.01);
}

TEST(SfzVoice, DelayHoldsTheSampleBack)
{
    Sampler s;
    writeLongSample(s);
    ASSERT_TRUE(s.instrument("delay.sfz", "<region> sample=long.wav delay=0.5\n"));
    s.note(0, 60, 100);
    Voice* v = s.newest();
    const std::vector<float> silent = s.render(22050);
    EXPECT_EQ(peakOf(silent, 0, 0, 22050), 0.0f);
    // The delay of 0.5 s is 22050 frames, and during it the voice must not move through its
    // sample; otherwise the start of the sound would be lost.
    EXPECT_EQ(v->phase(), 0);
    const std::vector<float> sounding = s.render(10);
    EXPECT_GT(sounding[0], 0.0f);
    // Phase counts in 1/256 of a sample frame, so ten frames at normal speed are 2560.
    EXPECT_EQ(v->phase(), 10 * 256);
}

TEST(SfzVoice, PitchFollowsKeyCentreTuningAndRates)
{
    struct Case {
        const char* opcodes;
        int key;
        int rate;
        int64_t phaseIncr;
    };
    // An increment of 256 is one sample frame per output frame. An octave up doubles it, a 48000
    // Hz sample gives 256 * 48000 / 44100 = 278.6, cut to 278, and 80 cents give 256 *
    // 2^(80/1200), about 268. A voice started by a controller has no key and plays at its recorded
    // speed, whatever its key centre and tune say.
    const Case cases[] = {
        { "pitch_keycenter=60", 72, 44100, 512 },
        { "pitch_keycenter=60", 48, 44100, 128 },
        { "pitch_keycenter=60 pitch_keytrack=0", 72, 44100, 256 },
        { "pitch_keycenter=60", 60, 48000, 278 },
        { "pitch_keycenter=60 transpose=1 tune=-20", 60, 44100, 268 },
        { "pitch_keycenter=30 on_locc20=1 on_hicc20=127 tune=300", -1, 44100, 256 },
        // beyond a million frames a step, or not a number: held there
        { "pitch_keycenter=60 transpose=99999999", 60, 44100, int64_t(256) << 20 },
        { "pitch_keycenter=60 pitch_keytrack=1e300", 72, 44100, int64_t(256) << 20 },
        { "pitch_keycenter=60 pitch_keytrack=1e300", 48, 44100, 0 },
        { "pitch_keycenter=60 tune=2147483647", 60, 44100, int64_t(256) << 20 },
    };
    for (const Case& c : cases) {
        Sampler s;
        s.wav("p.wav", constantFrames(1000, 100), c.rate);
        ASSERT_TRUE(s.instrument("pitch.sfz", QString("<region> sample=p.wav %1\n").arg(c.opcodes)));
        // A key of -1 marks the case that is started by a controller; the value 64 lies inside its
        // range of 1 to 127.
        if (c.key >= 0) {
            s.note(0, c.key, 100);
        } else {
            s.cc(0, 20, 64);
        }
        ASSERT_NE(s.newest(), nullptr) << c.opcodes;
        EXPECT_EQ(s.newest()->phaseIncr(), c.phaseIncr) << c.opcodes;
    }
    // The master tuning does not move the pitch.
    Sampler s;
    s.wav("p.wav", constantFrames(1000, 100));
    ASSERT_TRUE(s.instrument("pitch.sfz", "<region> sample=p.wav\n"));
    s.z.setMasterTuning(415.0);
    s.note(0, 72, 100);
    EXPECT_EQ(s.newest()->phaseIncr(), 512);
}

TEST(SfzVoice, VelocityAndPanSetTheLevels)
{
    struct Case {
        const char* opcodes;
        int velocity;
        double gain;  // relative to the same region at velocity 127
    };
    // Loudness goes with the square of velocity, so 64 gives (64 / 127)^2, about 0.254. A tracking
    // of 50 percent mixes half of that curve with a constant half, so even velocity 1 keeps just
    // over 0.5. A tracking of -100 turns the curve round and silences full velocity.
    const Case cases[] = {
        { "", 64, (64.0 / 127) * (64.0 / 127) },
        { "amp_veltrack=0", 64, 1.0 },
        { "amp_veltrack=50", 1, (1.0 / 16129 * 50 + 50) / 100 },
        { "amp_veltrack=-100", 127, 0.0 },
    };
    for (const Case& c : cases) {
        Sampler s;
        s.wav("v.wav", constantFrames(1000, 100));
        ASSERT_TRUE(s.instrument("vel.sfz", QString("<region> sample=v.wav %1\n").arg(c.opcodes)));
        s.note(0, 60, 127);
        const float full = s.newest()->gain();
        s.note(1, 60, c.velocity);
        // Here the reference at velocity 127 is 0 as well, and dividing by it would give no
        // number.
        if (c.gain == 0.0) {
            EXPECT_EQ(s.newest()->gain(), 0.0f) << c.opcodes;
        } else {
            EXPECT_NEAR(s.newest()->gain() / full, c.gain, 1e-5) << c.opcodes;
        }
    }

    Sampler s;
    s.wav("v.wav", constantFrames(1000, 100));
    ASSERT_TRUE(s.instrument("pan.sfz", "<region> sample=v.wav key=60\n<region> sample=v.wav key=61 pan=100\n"
                                        "<region> sample=v.wav key=62 pan=-100\n"));
    s.note(0, 60, 127);
    // Full velocity with the defaults: +1 dB region volume, +4.5 dB.
    EXPECT_NEAR(s.newest()->gain(), 100 * 0.005 * std::pow(10.0, 1.0 / 20) * 1.6788040181225603, 1e-5);
    s.off(0, 60);
    // Lets the earlier note die away, so that the peaks measured next belong to the panned note
    // alone.
    s.render(20000);
    s.note(0, 61, 127);
    std::vector<float> out = s.render(500);
    EXPECT_EQ(peakOf(out, 0, 0, 500), 0.0f);
    EXPECT_GT(peakOf(out, 1, 0, 500), 0.0f);
    s.z.allNotesOff(-1);
    s.render(20000);
    s.note(0, 62, 127);
    out = s.render(500);
    EXPECT_GT(peakOf(out, 0, 0, 500), 0.0f);
    EXPECT_EQ(peakOf(out, 1, 0, 500), 0.0f);
}

// One period of a sine over 100 frames.
std::vector<int16_t> sinePeriod()
{
    std::vector<int16_t> period(100);
    // The period starts at 0 and stops one step before returning there, so copies placed end to
    // end join smoothly.
    for (int i = 0; i < 100; ++i) {
        period[size_t(i)] = int16_t(std::lround(16000.0 * std::sin(2.0 * M_PI * i / 100.0)));
    }
    return period;
}

TEST(SfzVoice, ContinuousLoopWrapsWithoutASeam)
{
    const std::vector<int16_t> period = sinePeriod();
    // One period between loud frames that a loop of 100..199 must never read once it wraps.
    std::vector<int16_t> looped;
    std::vector<int16_t> reference;
    // Frames 0 to 99 are loud negative, 100 to 199 hold the sine, and the rest is loud positive.
    // Playback starts at frame 0, and as the lead-in is one period long, both voices are at the
    // same point of the sine from frame 100 on.
    for (int i = 0; i < 400; ++i) {
        looped.push_back(i < 100 ? -30000 : i < 200 ? period[size_t(i % 100)] : 32000);
    }
    // 5000 output frames at 37 cents up use about 5110 sample frames, so the reference does not
    // run out.
    for (int i = 0; i < 6000; ++i) {
        reference.push_back(period[size_t(i % 100)]);
    }
    // A fractional speed, so that interpolation reads neighbours across the wrap.
    Sampler a;
    a.wav("looped.wav", looped);
    ASSERT_TRUE(a.instrument("loop.sfz", "<region> sample=looped.wav loop_mode=loop_continuous loop_start=100 loop_end=199 "
                                         "tune=37\n"));
    Sampler b;
    b.wav("straight.wav", reference);
    ASSERT_TRUE(b.instrument("straight.sfz", "<region> sample=straight.wav tune=37\n"));
    a.note(0, 60, 127);
    b.note(0, 60, 127);
    ASSERT_EQ(a.newest()->phaseIncr(), b.newest()->phaseIncr());
    // A whole-numbered step would never land between frames and would leave the interpolation
    // across the wrap untested.
    ASSERT_NE(a.newest()->phaseIncr() % 256, 0);
    const std::vector<float> outA = a.render(5000);
    const std::vector<float> outB = b.render(5000);
    // Once the first frames have left the filter, the loop sounds like the endless sine.
    for (size_t i = 2 * 1000; i < outA.size(); ++i) {
        ASSERT_NEAR(outA[i], outB[i], 1e-5) << i / 2;
    }
    EXPECT_LE(a.newest()->phase() >> 8, 199);
}

// Played far above its key centre, a voice steps over more frames than a short
// loop holds; it still reads nothing past the loop.
TEST(SfzVoice, LoopShorterThanAStepStaysInside)
{
    struct Case {
        int channels;
        int loopStart, loopEnd;
        int key;
    };
    // Key 127 is 67 semitones above the centre of 60, a step of about 48 frames, against loops of
    // 1, 2 and 31 frames. Key 120 steps 32 frames over a loop of 4. The loop end belongs to the
    // loop.
    const Case cases[] = { { 1, 100, 100, 127 }, { 1, 100, 103, 120 }, { 2, 100, 101, 127 }, { 1, 100, 130, 127 } };
    for (const Case& c : cases) {
        // loud only past the loop, and the same sample quiet throughout
        std::vector<int16_t> looped;
        for (int i = 0; i < 5000 * c.channels; ++i) {
            // The data is interleaved, so dividing by the channel count turns the index into a
            // frame number.
            looped.push_back(i / c.channels > c.loopEnd ? 32000 : 1000);
        }
        const QString sfz = QString("<region> sample=%1.wav loop_mode=loop_continuous loop_start=%2 loop_end=%3\n");
        Sampler a;
        a.sound("short.wav", looped, c.channels, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        ASSERT_TRUE(a.instrument("short.sfz", sfz.arg("short").arg(c.loopStart).arg(c.loopEnd)));
        Sampler b;
        b.sound("quiet.wav", std::vector<int16_t>(looped.size(), 1000), c.channels, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        ASSERT_TRUE(b.instrument("quiet.sfz", sfz.arg("quiet").arg(c.loopStart).arg(c.loopEnd)));
        a.note(0, c.key, 127);
        b.note(0, c.key, 127);
        Voice* v = a.newest();
        // Makes sure that the case really tests a step longer than the loop.
        ASSERT_GT(v->phaseIncr() >> 8, c.loopEnd - c.loopStart + 1) << c.loopEnd;
        for (int i = 0; i < 64; ++i) {
            const std::vector<float> outA = a.render(1);
            const std::vector<float> outB = b.render(1);
            // Both samples are equal up to the loop end, so a single loud frame read past it would
            // make the outputs differ.
            ASSERT_EQ(outA, outB) << c.loopEnd << " frame " << i;
            // the next frame wraps the phase back into the loop before it reads
            ASSERT_LE(v->phase() >> 8, c.loopEnd + (v->phaseIncr() >> 8) + 1) << c.loopEnd << " frame " << i;
        }
        EXPECT_EQ(v->state(), VoiceState::PLAYING);
    }
}

TEST(SfzVoice, LoopModesDecideWhatHappensAfterRelease)
{
    struct Case {
        const char* mode;
        int loopEnd;
        bool soundsOn;  // still sounding well after the end of the data
    };
    const Case cases[] = {
        { "loop_sustain", 199, false },
        { "loop_continuous", 199, true },
        { "loop_continuous", 999, true },  // the last frame of the sample
        { "no_loop", 199, false },
    };
    for (const Case& c : cases) {
        Sampler s;
        // 1000 frames, so a voice that does not loop is finished before the 1500 frames rendered
        // below are over.
        s.wav("l.wav", constantFrames(1000, 1000));
        // The release of 10 s is far longer than what is rendered, so a voice that stops has
        // reached the end of its data and has not merely faded out.
        ASSERT_TRUE(s.instrument("modes.sfz", QString("<region> sample=l.wav loop_start=100 loop_end=%1 ampeg_release=10 "
                                                      "loop_mode=%2\n")
                                                  .arg(c.loopEnd)
                                                  .arg(c.mode)));
        s.note(0, 60, 127);
        Voice* v = s.newest();
        s.render(1500);
        EXPECT_EQ(v->state(), std::string(c.mode) == "no_loop" ? VoiceState::OFF : VoiceState::PLAYING)
            << c.mode << " " << c.loopEnd;
        s.off(0, 60);
        // After release, loop_sustain leaves its loop and plays on from there: at most 900 frames
        // remain, fewer than the 2000 rendered. newest() is null once no voice sounds.
        s.render(2000);
        EXPECT_EQ(s.newest() != nullptr, c.soundsOn) << c.mode << " " << c.loopEnd;
    }
}

TEST(SfzVoice, ReleaseRegionsLoseTheirDecayPerSecondHeld)
{
    Sampler s;
    writeLongSample(s);
    ASSERT_TRUE(s.instrument("rt.sfz", "<region> sample=long.wav\n<region> sample=long.wav trigger=release rt_decay=10\n"));
    s.note(0, 60, 100);
    Voice* attack = s.newest();
    // The release region must stay silent until the key goes up.
    ASSERT_EQ(s.voices().size(), 1u);
    s.render(22050);
    s.off(0, 60);
    ASSERT_EQ(s.voices().size(), 2u);
    Voice* release = s.newest();
    ASSERT_NE(release, attack);
    EXPECT_EQ(release->trigger(), Trigger::RELEASE);
    // Held for 22050 frames, or 0.5 s, at 10 dB per second, the release voice starts 5 dB down.
    // Both voices have the same velocity and volume, so the rest cancels out in the ratio.
    EXPECT_NEAR(20.0 * std::log10(release->gain() / attack->gain()), -5.0, 1e-3);
    // The release region runs its own course: its sustain ends so that it fades with the sample.
    EXPECT_EQ(release->state(), VoiceState::ATTACK);
}

TEST(SfzVoice, ZeroLengthStagesEndAtOnce)
{
    Sampler s;
    writeLongSample(s);
    ASSERT_TRUE(s.instrument("zero.sfz", "<region> sample=long.wav ampeg_attack=0 ampeg_hold=0 ampeg_decay=0 "
                                         "ampeg_release=0\n"
                                         "<region> sample=long.wav trigger=release ampeg_release=0 ampeg_attack=0\n"));
    s.note(0, 60, 127);
    Voice* v = s.newest();
    const std::vector<float> on = s.render(1, 1);
    // A single frame is enough to pass through attack, hold and decay when each has no length.
    EXPECT_EQ(v->state(), VoiceState::PLAYING);
    EXPECT_GT(on[0], 0.0f);
    s.off(0, 60);
    const std::vector<float> off = s.render(512);
    for (float x : off) {
        // A stage without steps must not lead to a division by zero that would spread through the
        // output.
        ASSERT_TRUE(std::isfinite(x));
    }
    EXPECT_EQ(v->state(), VoiceState::OFF);
    EXPECT_EQ(s.voices().size(), 1u);  // the release region, which plays its sample out
}

TEST(SfzVoice, FilterCutoffFollowsTheZoneAndVelocity)
{
    struct Case {
        const char* opcodes;
        int velocity;
        float cutoff;
        float limited;
    };
    // Tracking is in cents scaled by velocity: 1200 at full velocity doubles 1000 Hz, and at
    // velocity 1 it gives 1000 * 2^(1/127), about 1005.47. The limited value is held between 5 Hz
    // and 0.45 of the sample rate, which is 19845 Hz here.
    const Case cases[] = {
        { "", 127, 19912.1f, 19845.0f },
        { "cutoff=1000 fil_veltrack=1200", 127, 2000.0f, 2000.0f },
        { "cutoff=1000 fil_veltrack=1200", 1, 1005.47f, 1005.47f },
        { "cutoff=2", 100, 2.0f, 5.0f },
    };
    for (const Case& c : cases) {
        Sampler s;
        s.wav("f.wav", constantFrames(1000, 100));
        ASSERT_TRUE(s.instrument("cutoff.sfz", QString("<region> sample=f.wav %1\n").arg(c.opcodes)));
        s.note(0, 60, c.velocity);
        EXPECT_NEAR(s.newest()->filter().cutoff(), c.cutoff, 0.1f) << c.opcodes;
        // The limited cutoff is worked out while rendering, so it can be checked only after at
        // least one frame.
        s.render(1);
        EXPECT_NEAR(s.newest()->filter().lastCutoff(), c.limited, 0.1f) << c.opcodes;
    }
}

TEST(SfzVoice, FilterTypesPassAndStopTheirBands)
{
    Ziraduvu z;
    z.init(44100.0f);
    // RMS gain of the filter for a sine, after it settles.
    auto response = [&](int type, double hz) {
        Zone zone;
        zone.filType = type;
        zone.isCutoffDefined = true;
        zone.cutoff = 1000.0f;
        ZFilter f;
        // The filter takes its type and cutoff from the zone here, so the zone must be filled in
        // first.
        f.initialize(&z, &zone, 127);
        f.update();
        double in = 0.0, out = 0.0;
        for (int i = 0; i < 44100; ++i) {
            const float x = float(std::sin(2.0 * M_PI * hz * i / 44100.0));
            const float y = f.apply(x, true);
            // The first half second is left out, because the filter's start-up would distort the
            // measured gain.
            if (i >= 22050) {
                in += double(x) * x;
                out += double(y) * y;
            }
        }
        return std::sqrt(out / in);
    };
    struct Case {
        const char* name;
        int type;
        double low;   // gain at 100 Hz
        double mid;   // at the cutoff
        double high;  // at 10 kHz
    };
    // 100 Hz and 10 kHz lie a decade either side of the cutoff. Over a decade a one-pole filter
    // falls to about 0.1 and a two-pole one to about 0.01; at the cutoff itself one pole leaves
    // about 0.7.
    const Case cases[] = {
        { "lpf_2p", 0, 1.0, 1.0, 0.01 }, { "lpf_1p", 1, 1.0, 0.7, 0.1 }, { "hpf_2p", 2, 0.01, 1.0, 1.0 },
        { "hpf_1p", 3, 0.1, 0.7, 1.0 },  { "bpf_2p", 4, 0.1, 1.0, 0.1 }, { "brf_2p", 5, 1.0, 0.0, 1.0 },
    };
    for (const Case& c : cases) {
        // The tolerance is 15 percent but at least 0.1, since a share of 0.01 would be too strict.
        EXPECT_NEAR(response(c.type, 100.0), c.low, std::max(0.1, c.low * 0.15)) << c.name;
        EXPECT_NEAR(response(c.type, 1000.0), c.mid, 0.15) << c.name;
        EXPECT_NEAR(response(c.type, 10000.0), c.high, std::max(0.1, c.high * 0.15)) << c.name;
    }
}

TEST(SfzVoice, InterpolationUsesTheCubicWeights)
{
    const short a = 1000, b = -2000, c = 3000, d = 4000;
    // The first argument is the position between b and c in 1/256 of a frame; at 0 the result is b
    // itself, scaled to the range of -1 to 1.
    EXPECT_FLOAT_EQ(ZFilter::interpolate(0, a, b, c, d), b / 32768.0f);
    // Halfway the weights are -1, 9, 9 and -1 sixteenths: (-1000 - 18000 + 27000 - 4000) / 16 =
    // 250, before scaling.
    EXPECT_FLOAT_EQ(ZFilter::interpolate(128, a, b, c, d), (-a + 9.0f * b + 9.0f * c - d) / 16.0f / 32768.0f);
    // A symmetric neighbourhood interpolates symmetrically.
    EXPECT_FLOAT_EQ(ZFilter::interpolate(64, 0, 32767, 32767, 0), ZFilter::interpolate(192, 0, 32767, 32767, 0));
}

}  // namespace tst_sfzvoice
