#ifndef FLUIDS_VOICE_H
#define FLUIDS_VOICE_H

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "midi/fluid/gen.h"
#include "midi/fluid/mod.h"

namespace FluidS {

class Channel;
class Fluid;
class Sample;

enum VoiceStatus : unsigned char {
    FLUID_VOICE_OFF,
    FLUID_VOICE_ON,
    FLUID_VOICE_SUSTAINED
};

enum EnvStage : int {
    FLUID_VOICE_ENVDELAY,
    FLUID_VOICE_ENVATTACK,
    FLUID_VOICE_ENVHOLD,
    FLUID_VOICE_ENVDECAY,
    FLUID_VOICE_ENVSUSTAIN,
    FLUID_VOICE_ENVRELEASE,
    FLUID_VOICE_ENVFINISHED,
    FLUID_VOICE_ENVLAST
};

enum SanityCheck : int {
    FLUID_SAMPLESANITY_NONE,
    FLUID_SAMPLESANITY_CHECK,
    FLUID_SAMPLESANITY_STARTUP
};

enum SampleMode : int {
    FLUID_UNLOOPED = 0,
    FLUID_LOOP_DURING_RELEASE = 1,
    FLUID_LOOP_UNTIL_RELEASE = 3
};

constexpr unsigned char NO_CHANNEL = 0xff;

struct EnvData {
    unsigned count = 0;
    float coeff = 0.0f;
    float incr = 0.0f;
    float min = 0.0f;
    float max = 0.0f;
};

// Builds the interpolation coefficient tables; done once per process.
void dsp_float_config();
// Whether the processor runs the AVX2 kernels.
bool dsp_avx2();

// One sounding sample of one zone for one note.
class Voice
{
public:
    explicit Voice(Fluid* synth);

    void init(Sample* sample, Channel* channel, int key, int vel, unsigned id, double tuning);
    void gen_set(int n, double value);
    void gen_incr(int n, double value);
    double gen_get(int n) const { return gen[n].val; }
    float gen_value(int n) const { return float(gen[n].val + gen[n].mod + gen[n].nrpn); }
    void add_mod(const Mod* mod, int mode);
    void voice_start();
    void noteoff();
    void off();
    void kill_excl();
    void modulate(bool cc, int ctrl);
    void modulate_all();
    void set_param(int gen, float value, int abs);
    void update_param(int gen);
    void write(unsigned n, float* out, float* reverb, float* chorus);

    bool isPlaying() const { return status == FLUID_VOICE_ON || status == FLUID_VOICE_SUSTAINED; }
    bool isOn() const { return status == FLUID_VOICE_ON; }
    bool isSustained() const { return status == FLUID_VOICE_SUSTAINED; }
    bool isAvailable() const { return status == FLUID_VOICE_OFF; }
    int getChan() const { return chan; }
    int getKey() const { return key; }
    unsigned getId() const { return id; }
    int sampleMode() const { return int(gen[GEN_SAMPLEMODE].val); }
    bool isLooping() const;

    // Block rendering, in the order write uses them.
    void check_sample_sanity();
    bool generateDataForDSPChain(unsigned n);
    int interpolateGeneratedDSPData(unsigned n);
    void effects(int startBufIdx, int count, float* out, float* reverb, float* chorus);
    // write in two halves, for a block that needs none of the samples made
    // before it: render makes the samples and returns how many from start go
    // out (-1 none, not even an empty effects call); effects adds them.
    bool rendersAlone(unsigned n) const;
    int render(unsigned n, int& start);
    // Asks the cache for the part of the sample the next n frames read.
    void prefetch(unsigned n) const;
    // The effects of two voices' frames at once, the first voice's added to
    // each output frame before the second's, as two effects calls do; false,
    // doing nothing, when the two cannot go together.
    static bool effectsPair(Voice& first, int firstStart, Voice& second, int secondStart, int count, float* out,
                            float* reverb, float* chorus);

    int dsp_float_interpolate_none(unsigned n);
    int dsp_float_interpolate_linear(unsigned n);
    int dsp_float_interpolate_4th_order(unsigned n);
    int dsp_float_interpolate_7th_order(unsigned n);

    Fluid* synth;
    double tuning = 0.0;
    unsigned pending = 0;
    unsigned generated = 0;
    unsigned id = 0;
    unsigned char status = FLUID_VOICE_OFF;
    unsigned char chan = NO_CHANNEL;
    unsigned char key = 0;
    unsigned char vel = 0;
    Channel* channel = nullptr;
    Generator gen[GEN_LAST];
    Mod mods[FLUID_NUM_MOD];
    int modCount = 0;
    bool hasLooped = false;
    Sample* sample = nullptr;
    int sanityFlag = FLUID_SAMPLESANITY_NONE;
    unsigned ticks = 0;
    float amp = 0.0f;
    uint64_t phase = 0;
    float phaseIncr = 0.0f;
    // the exponents of the pitch's and the cutoff's last powers of two, and
    // the powers: most voices ask the same ones block after block
    double pitchExponent = std::nan("");
    double pitchPower = 0.0;
    double cutoffExponent = std::nan("");
    double cutoffPower = 0.0;
    double ampIncr = 0.0;
    std::vector<float> dspBuf;

    float pitch = 0.0f;
    float attenuation = 0.0f;
    float minAttenuation = 0.0f;
    float rootPitch = 0.0f;
    float rootPitchHz = 0.0f;
    int start = 0;
    int end = 0;
    int loopStart = 0;
    int loopEnd = 0;
    float portamentoOffset = 0.0f;
    float portamentoIncr = 0.0f;

    EnvData volenvData[FLUID_VOICE_ENVLAST];
    unsigned volenvCount = 0;
    int volenvSection = FLUID_VOICE_ENVDELAY;
    // The block's amplitude curve: (end frame, increment per frame) by
    // ascending end.
    std::vector<std::pair<int, double>> ampIncrements;
    float volenvVal = 0.0f;
    float noiseFloorNonLoop = 3e-5f;
    float noiseFloorLoop = 3e-5f;
    int positionToTurnOff = -1;

    EnvData modenvData[FLUID_VOICE_ENVLAST];
    unsigned modenvCount = 0;
    int modenvSection = FLUID_VOICE_ENVDELAY;
    float modenvVal = 0.0f;
    float modenvToFc = 0.0f;
    float modenvToPitch = 0.0f;

    float modlfoVal = 0.0f;
    unsigned modlfoDelay = 0;
    unsigned modlfoPos = 0;
    int modlfoPeriod = 0;
    float modlfoToFc = 0.0f;
    float modlfoToPitch = 0.0f;
    float modlfoToVol = 0.0f;

    float viblfoVal = 0.0f;
    unsigned viblfoDelay = 0;
    float viblfoIncr = 0.0f;
    float viblfoToPitch = 0.0f;

    float fres = 0.0f;
    float lastFres = -1.0f;
    float qLin = 0.0f;
    float filterGain = 1.0f;
    float hist1 = 0.0f;
    float hist2 = 0.0f;
    float b02 = 0.0f, b1 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float b02Incr = 0.0f, b1Incr = 0.0f, a1Incr = 0.0f, a2Incr = 0.0f;
    int filterCoeffIncrCount = 0;
    bool filterStartup = true;

    float pan = 0.0f;
    float ampLeft = 0.0f;
    float ampRight = 0.0f;
    float reverbSend = 0.0f;
    float ampReverb = 0.0f;
    float chorusSend = 0.0f;
    float ampChorus = 0.0f;
    int interpMethod = 4;

private:
    // Scratch of generateDataForDSPChain, kept for its capacity.
    std::vector<std::pair<unsigned, int>> sectionEnds;
    std::vector<unsigned> breakpoints;

    template <int Order>
    int interpolate(unsigned n);
    // The parts of effects, in order: the frames whose filter coefficients
    // still move, four frames a step, the rest; the first two return where
    // they stopped.
    int effectsRamp(const float* buf, int count, float* out, float* reverb, float* chorus);
    int effectsBlocks(const float* buf, int i, int count, float* out, float* reverb, float* chorus);
    void effectsTail(const float* buf, int i, int count, float* out, float* reverb, float* chorus);
    static int effectsBlocksPair(Voice& first, const float* firstBuf, Voice& second, const float* secondBuf, int i,
                                 int count, float* out);
    // Sums the modulators of one generator and updates what depends on it.
    void remodulate(int gen);
    void setupPortamento(int fromKey);
    unsigned holdFrames(int holdGen, int keyGen) const;
    unsigned decayFrames(int decayGen, int keyGen) const;
    void releaseEnvelopes();
};

}  // namespace FluidS

#endif
