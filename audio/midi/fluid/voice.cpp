/*
 * Renders one sounding note: it turns generators and modulators into playing parameters, plans
 * each block's amplitude, pitch and filter, and mixes the filtered result into stereo buffers. A
 * note goes through init, gen_set, gen_incr and add_mod, then voice_start, after which write or
 * render is called block by block. Each block is planned by generateDataForDSPChain, interpolated
 * into dspBuf and passed through effects. Controller changes arrive through modulate and end in
 * update_param. Frames made beyond a block's need stay in dspBuf, counted by pending, and go out
 * first in the next one.
 */
#include "midi/fluid/voice.h"

#include <algorithm>
#include <cmath>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "midi/fluid/channel.h"
#include "midi/fluid/conv.h"
#include "midi/fluid/fluid.h"
#include "midi/fluid/sample.h"

namespace FluidS {

namespace {

// 2^e, through the last exponent asked and its power.
double powerOfTwo(double e, double& lastExponent, double& lastPower)
{
    // Pitch and cutoff each keep their own pair, so a note with steady values skips the costly pow
    // in most blocks.
    if (e != lastExponent) {
        lastExponent = e;
        lastPower = std::pow(2.0, e);
    }
    return lastPower;
}

// Callers rely on this to bound generator values before they reach exponentials or table lookups.
float clampf(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// Value of the modulation LFO's triangle (period p) at position x.
float voiceTriangle(int p, long long x)
{
    // The quarter-period shift makes the wave start at zero and rise. With p = 100, positions 0,
    // 25, 50 and 75 give 0, 1, 0 and -1.
    const double y = std::fmod(double(x) + p / 4.0, double(p));
    const double t = y / (p / 2.0);
    return float(y <= p / 2.0 ? (t - 0.5) * 2.0 : (0.5 - (t - 1.0)) * 2.0);
}

// Frames to the next turning point of the triangle from position pos.
int voiceTurningDistance(int p, long long pos)
{
    // Peaks and troughs lie half a period apart, the first a quarter in. With p = 100, position 0
    // gives 25 and position 25 gives 0, being a turning point itself. The maximum guards the
    // modulo against zero.
    const int half = std::max(1, p / 2);
    return int((half - (pos + p / 4) % half) % half);
}

// Moves an envelope by many frames at once. That equals single steps because the stages here use a
// factor of 1, or 0 to hold silence. An attack of 100 frames has an increment of 0.01, so 40
// frames add 0.4; the result is then held between min and max.
void advanceEnvelope(const EnvData& d, float& value, unsigned frames)
{
    value = d.coeff * value + float(frames) * d.incr;
    if (value < d.min) {
        value = d.min;
    } else if (value > d.max) {
        value = d.max;
    }
}

}  // namespace

// Fills the two stages whose data no generator changes; update_param computes the others for each
// note. The fields are count, factor, increment, minimum and maximum. The huge count keeps sustain
// going until a release, and the factor 0 forces a finished envelope to zero.
Voice::Voice(Fluid* s)
    : synth(s)
{
    EnvData& vs = volenvData[FLUID_VOICE_ENVSUSTAIN];
    vs = { 0xffffffff, 1.0f, 0.0f, -1.0f, 2.0f };
    EnvData& vf = volenvData[FLUID_VOICE_ENVFINISHED];
    vf = { 0xffffffff, 0.0f, 0.0f, -1.0f, 1.0f };
    modenvData[FLUID_VOICE_ENVSUSTAIN] = vs;
    modenvData[FLUID_VOICE_ENVFINISHED] = vf;
}

// Resets the voice for a new note and must come before gen_set, gen_incr and add_mod, as it
// empties the modulator array. The voice is not yet playing afterwards; voice_start does that.
// Without a channel it gets NO_CHANNEL and interpolation method 4.
void Voice::init(Sample* s, Channel* c, int k, int v, unsigned noteId, double tun)
{
    sample = s;
    channel = c;
    chan = c ? (unsigned char)c->getNum() : NO_CHANNEL;
    key = (unsigned char)k;
    vel = (unsigned char)v;
    id = noteId;
    tuning = tun;
    modCount = 0;
    ticks = 0;
    hasLooped = false;
    pending = 0;
    generated = 0;
    volenvCount = 0;
    volenvSection = FLUID_VOICE_ENVDELAY;
    volenvVal = 0.0f;
    modenvCount = 0;
    modenvSection = FLUID_VOICE_ENVDELAY;
    modenvVal = 0.0f;
    amp = 0.0f;
    modlfoVal = 0.0f;
    modlfoPos = 0;
    modlfoPeriod = 0;
    viblfoVal = 0.0f;
    hist1 = 0.0f;
    hist2 = 0.0f;
    portamentoOffset = 0.0f;
    portamentoIncr = 0.0f;
    // No cutoff can be negative, so this value forces the first block to compute the filter
    // coefficients.
    lastFres = -1.0f;
    filterStartup = true;
    filterCoeffIncrCount = 0;
    interpMethod = c ? c->getInterpMethod() : 4;
    positionToTurnOff = -1;
    fluid_gen_init(gen, c);
    noiseFloorNonLoop = 3e-5f;
    noiseFloorLoop = 3e-5f;
}

// Replaces the value and just stores it. On a playing voice update_param has to follow before it
// is heard.
void Voice::gen_set(int n, double value)
{
    gen[n].val = value;
    gen[n].flags = GEN_SET;
}

// Adds to whatever the voice holds, be it a default or an instrument's value, and so needs that
// value in place first.
void Voice::gen_incr(int n, double value)
{
    gen[n].val += value;
    gen[n].flags = GEN_SET;
}

// Adds a modulator or merges it with an identical one. FLUID_VOICE_ADD sums the amounts, so 960
// and 100 give 1060, while FLUID_VOICE_OVERWRITE keeps the new amount; other modes append without
// looking for a match. The modulator is cloned, and it is dropped silently when the array is full.
void Voice::add_mod(const Mod* mod, int mode)
{
    // Only the known direct sources are accepted.
    if (!(mod->flags1 & FLUID_MOD_CC)) {
        switch (mod->src1) {
        case FLUID_MOD_NONE:
        case FLUID_MOD_VELOCITY:
        case FLUID_MOD_KEY:
        case FLUID_MOD_KEYPRESSURE:
        case FLUID_MOD_CHANNELPRESSURE:
        case FLUID_MOD_PITCHWHEEL:
        case FLUID_MOD_PITCHWHEELSENS:
            break;
        default:
            return;
        }
    }
    if (mode == FLUID_VOICE_ADD || mode == FLUID_VOICE_OVERWRITE) {
        for (int i = 0; i < modCount; ++i) {
            if (test_identity(&mods[i], mod)) {
                if (mode == FLUID_VOICE_ADD) {
                    mods[i].amount += mod->amount;
                } else {
                    mods[i].amount = mod->amount;
                }
                return;
            }
        }
    }
    if (modCount < FLUID_NUM_MOD) {
        mod->clone(&mods[modCount++]);
    }
}

// Makes the configured voice playable. Modulator values are summed into the generators first,
// because update_param derives the playing parameters from them.
void Voice::voice_start()
{
    for (int i = 0; i < modCount; ++i) {
        if (mods[i].dest < GEN_LAST) {
            gen[mods[i].dest].mod += mods[i].get_value(channel, this);
        }
    }
    // The order matters near the end: GEN_KEYNUM may change the key, GEN_OVERRIDEROOTKEY turns
    // that key into the value of GEN_PITCH, and GEN_PITCH then reads it.
    static const int list_of_generators_to_initialize[] = {
        GEN_STARTADDROFS, GEN_ENDADDROFS, GEN_STARTLOOPADDROFS, GEN_ENDLOOPADDROFS,
        GEN_MODLFOTOPITCH, GEN_VIBLFOTOPITCH, GEN_MODENVTOPITCH, GEN_FILTERFC, GEN_FILTERQ,
        GEN_MODLFOTOFILTERFC, GEN_MODENVTOFILTERFC, GEN_MODLFOTOVOL, GEN_CHORUSSEND, GEN_REVERBSEND,
        GEN_PAN, GEN_MODLFODELAY, GEN_MODLFOFREQ, GEN_VIBLFODELAY, GEN_VIBLFOFREQ, GEN_MODENVDELAY,
        GEN_MODENVATTACK, GEN_MODENVHOLD, GEN_MODENVDECAY, GEN_MODENVRELEASE, GEN_VOLENVDELAY,
        GEN_VOLENVATTACK, GEN_VOLENVHOLD, GEN_VOLENVDECAY, GEN_VOLENVRELEASE, GEN_KEYNUM,
        GEN_VELOCITY, GEN_ATTENUATION, GEN_OVERRIDEROOTKEY, GEN_PITCH
    };
    for (int g : list_of_generators_to_initialize) {
        update_param(g);
    }
    // The glide needs rootPitch, which the loop above has just set; a fromKey of -1 means there is
    // no note to glide from.
    if (synth->fromKey != -1) {
        setupPortamento(synth->fromKey);
    }

    // The lowest attenuation that controllers can reach.
    float possibleReduction = 0.0f;
    // A voice may be dropped only if no controller could make it audible again, so this sums how
    // far they could still lower the attenuation. With attenuation 300 and a controller now
    // contributing 200 that can fall to 0, minAttenuation becomes 100.
    for (int i = 0; i < modCount; ++i) {
        const Mod& m = mods[i];
        if (m.dest != GEN_ATTENUATION || !((m.flags1 & FLUID_MOD_CC) || (m.flags2 & FLUID_MOD_CC))) {
            continue;
        }
        const float current = m.get_value(channel, this);
        float lowerBound = 0.0f;
        // Sources that can swing below zero, or a negative amount, may reach down to minus the
        // full amount; others stop at zero.
        if ((m.src1 == FLUID_MOD_PITCHWHEEL && !(m.flags1 & FLUID_MOD_CC)) || (m.flags1 & FLUID_MOD_BIPOLAR)
            || (m.flags2 & FLUID_MOD_BIPOLAR) || m.amount < 0) {
            lowerBound = -float(std::fabs(m.amount));
        }
        if (current > lowerBound) {
            possibleReduction += current - lowerBound;
        }
    }
    minAttenuation = std::max(0.0f, attenuation - possibleReduction);

    // Set after the update_param calls, which leave the weaker check flag. The startup flag makes
    // check_sample_sanity place the read position at the sample's start.
    sanityFlag = FLUID_SAMPLESANITY_STARTUP;
    positionToTurnOff = -1;
    status = FLUID_VOICE_ON;
}

// Lets the pitch start at the previous key and slide to the new one. Controllers 5 and 37 give the
// time in milliseconds as coarse and fine parts: 3 and 116 make 3 * 128 + 116 = 500.
void Voice::setupPortamento(int fromKey)
{
    if (!channel) {
        return;
    }
    const int t = channel->getCC(5) * 128 + channel->getCC(37);
    if (t == 0) {
        return;
    }
    const double scale = gen[GEN_SCALETUNE].val;
    // The root terms cancel in the difference, leaving key distance times scale. From key 60 to 64
    // at scale 100 the offset is -400 cents, and over 500 ms at 48000 Hz each frame takes back
    // 1/60 cent.
    auto q = [&](int k) { return (k - rootPitch / 100.0) * scale + rootPitch; };
    const float c = float(q(fromKey) - q(key));
    portamentoOffset += c;
    portamentoIncr = float(c / (t * 0.001 * synth->sampleRate()));
}

// Converts a hold time in timecents to frames, where 0 is one second and -1200 halves it. Key 60
// is neutral: with 100 per key, key 72 shifts by -1200, so one second becomes 0.5 s, or 24000
// frames at 48000 Hz.
unsigned Voice::holdFrames(int holdGen, int keyGen) const
{
    float tc = gen_value(holdGen) + gen_value(keyGen) * (60.0f - key);
    if (tc > 5000.0f) {
        tc = 5000.0f;
    }
    // This low a value means no hold at all, unlike values just below -12000, which are raised to
    // that limit.
    if (tc <= -32768.0f) {
        return 0;
    }
    if (tc < -12000.0f) {
        tc = -12000.0f;
    }
    return unsigned(std::pow(2.0, tc / 1200.0) * synth->getSampleRate());
}

// Key scaling works as in holdFrames, but there is no value for zero time: the shortest decay is
// that of -12000 timecents, about a millisecond.
unsigned Voice::decayFrames(int decayGen, int keyGen) const
{
    const float tc = clampf(gen_value(decayGen) + gen_value(keyGen) * (60.0f - key), -12000.0f, 8000.0f);
    return unsigned(std::pow(2.0, tc / 1200.0) * synth->getSampleRate());
}

// Recomputes the parameters that depend on generator g from its present value. Generators that act
// together share a case, so a change to either part recalculates the whole. Ids without a case are
// ignored.
void Voice::update_param(int g)
{
    const double rate = synth->getSampleRate();
    switch (g) {
    case GEN_STARTADDROFS:
    case GEN_STARTADDRCOARSEOFS:
        if (sample) {
            // The coarse part counts steps of 32768 frames: coarse 1 and fine 100 start 32868
            // frames after the sample's start. The flag has the next block check the new position
            // against the sample's limits.
            start = int(gen_value(GEN_STARTADDROFS)) + int(sample->start) + int(gen_value(GEN_STARTADDRCOARSEOFS)) * 32768;
            sanityFlag = FLUID_SAMPLESANITY_CHECK;
        }
        break;
    case GEN_ENDADDROFS:
    case GEN_ENDADDRCOARSEOFS:
        if (sample) {
            end = int(gen_value(GEN_ENDADDROFS)) + int(sample->end) + int(gen_value(GEN_ENDADDRCOARSEOFS)) * 32768;
            sanityFlag = FLUID_SAMPLESANITY_CHECK;
        }
        break;
    case GEN_STARTLOOPADDROFS:
    case GEN_STARTLOOPADDRCOARSEOFS:
        if (sample) {
            loopStart = int(gen_value(GEN_STARTLOOPADDROFS)) + int(sample->loopstart)
                        + int(gen_value(GEN_STARTLOOPADDRCOARSEOFS)) * 32768;
            sanityFlag = FLUID_SAMPLESANITY_CHECK;
        }
        break;
    case GEN_ENDLOOPADDROFS:
    case GEN_ENDLOOPADDRCOARSEOFS:
        if (sample) {
            loopEnd = int(gen_value(GEN_ENDLOOPADDROFS)) + int(sample->loopend) + int(gen_value(GEN_ENDLOOPADDRCOARSEOFS)) * 32768;
            sanityFlag = FLUID_SAMPLESANITY_CHECK;
        }
        break;
    case GEN_MODLFOTOPITCH:
        modlfoToPitch = clampf(gen_value(g), -12000.0f, 12000.0f);
        break;
    case GEN_VIBLFOTOPITCH:
        viblfoToPitch = clampf(gen_value(g), -12000.0f, 12000.0f);
        break;
    case GEN_MODENVTOPITCH:
        modenvToPitch = clampf(gen_value(g), -12000.0f, 12000.0f);
        break;
    case GEN_FILTERFC:
        fres = gen_value(g);
        // Invalidates the remembered cutoff so that the next block recomputes the coefficients.
        // GEN_FILTERQ needs this too, because the resonance can change while the cutoff stays the
        // same.
        lastFres = -1.0f;
        break;
    case GEN_FILTERQ: {
        // The generator is in tenths of a decibel. Taking off 3.01 dB makes a value of 30.1 give
        // qLin = 1, and filterGain lowers the level as the resonance grows.
        const float q = clampf(gen_value(g) / 10.0f, 0.0f, 96.0f);
        qLin = float(std::pow(10.0, (q - 3.01) / 20.0));
        filterGain = float(1.0 / std::sqrt(qLin));
        lastFres = -1.0f;
        break;
    }
    case GEN_MODLFOTOFILTERFC:
        modlfoToFc = clampf(gen_value(g), -12000.0f, 12000.0f);
        break;
    case GEN_MODENVTOFILTERFC:
        modenvToFc = clampf(gen_value(g), -12000.0f, 12000.0f);
        break;
    case GEN_MODLFOTOVOL:
        modlfoToVol = clampf(gen_value(g), -960.0f, 960.0f);
        break;
    case GEN_CHORUSSEND:
        chorusSend = clampf(gen_value(g) / 1000.0f, 0.0f, 1.0f);
        ampChorus = chorusSend / 32768.0f;
        break;
    case GEN_REVERBSEND:
        // Follows the channel's reverb controller, whatever the SoundFont says.
        reverbSend = channel ? channel->getCC(91) / 128.0f : 0.0f;
        ampReverb = reverbSend / 32768.0f;
        break;
    case GEN_PAN:
        pan = gen_value(g);
        ampLeft = fluid_pan(pan, 1) / 32768.0f;
        ampRight = fluid_pan(pan, 0) / 32768.0f;
        break;
    case GEN_MODLFODELAY:
        modlfoDelay = unsigned(rate * fluid_tc2sec_delay(clampf(gen_value(g), -12000.0f, 5000.0f)));
        break;
    case GEN_MODLFOFREQ: {
        const float hz = fluid_act2hz(clampf(gen_value(g), -16000.0f, 4500.0f));
        // The lower bound keeps the period from becoming zero, by which voiceTriangle would
        // divide.
        const int period = std::max(2, int(rate / hz));
        if (modlfoPeriod > 0) {
            modlfoPos = unsigned((modlfoPos / unsigned(modlfoPeriod)) * unsigned(period));
        }
        modlfoPeriod = period;
        break;
    }
    case GEN_VIBLFODELAY:
        viblfoDelay = unsigned(rate * fluid_tc2sec_delay(clampf(gen_value(g), -12000.0f, 5000.0f)));
        break;
    case GEN_VIBLFOFREQ:
        // One cycle goes from 0 to 1, to -1 and back, a distance of 4 units; at 5 Hz and 48000
        // frames a second the step is 20 / 48000.
        viblfoIncr = float(4.0 * fluid_act2hz(clampf(gen_value(g), -16000.0f, 4500.0f)) / rate);
        break;
    case GEN_MODENVDELAY:
    case GEN_VOLENVDELAY: {
        EnvData& d = (g == GEN_MODENVDELAY ? modenvData : volenvData)[FLUID_VOICE_ENVDELAY];
        // The factor 0 holds the envelope at zero for the length of the delay.
        d = { unsigned(rate * fluid_tc2sec_delay(clampf(gen_value(g), -12000.0f, 5000.0f))), 0.0f, 0.0f, -1.0f, 1.0f };
        break;
    }
    case GEN_MODENVATTACK:
    case GEN_VOLENVATTACK: {
        EnvData& d = (g == GEN_MODENVATTACK ? modenvData : volenvData)[FLUID_VOICE_ENVATTACK];
        // The extra frame keeps count above zero, so that 1 / count is defined even for the
        // shortest attack. The releases below do the same.
        const unsigned count = 1 + unsigned(rate * fluid_tc2sec_attack(clampf(gen_value(g), -12000.0f, 8000.0f)));
        d = { count, 1.0f, 1.0f / count, -1.0f, 1.0f };
        break;
    }
    case GEN_MODENVHOLD:
    case GEN_KEYTOMODENVHOLD:
        modenvData[FLUID_VOICE_ENVHOLD] = { holdFrames(GEN_MODENVHOLD, GEN_KEYTOMODENVHOLD), 1.0f, 0.0f, -1.0f, 2.0f };
        break;
    case GEN_VOLENVHOLD:
    case GEN_KEYTOVOLENVHOLD:
        volenvData[FLUID_VOICE_ENVHOLD] = { holdFrames(GEN_VOLENVHOLD, GEN_KEYTOVOLENVHOLD), 1.0f, 0.0f, -1.0f, 2.0f };
        break;
    case GEN_MODENVDECAY:
    case GEN_MODENVSUSTAIN:
    case GEN_KEYTOMODENVDECAY: {
        const unsigned count = decayFrames(GEN_MODENVDECAY, GEN_KEYTOMODENVDECAY);
        // The slope would cross the full range in count frames, but the sustain level is its
        // floor. A sustain generator of 300 gives 0.7, which is reached after 30 percent of the
        // count.
        const float y = clampf(1.0f - 0.001f * gen_value(GEN_MODENVSUSTAIN), 0.0f, 1.0f);
        modenvData[FLUID_VOICE_ENVDECAY] = { count, 1.0f, count ? -1.0f / count : 0.0f, y, 2.0f };
        break;
    }
    case GEN_VOLENVDECAY:
    case GEN_VOLENVSUSTAIN:
    case GEN_KEYTOVOLENVDECAY: {
        const unsigned count = decayFrames(GEN_VOLENVDECAY, GEN_KEYTOVOLENVDECAY);
        const float y = clampf(1.0f - 0.001f * gen_value(GEN_VOLENVSUSTAIN), 0.0f, 1.0f);
        volenvData[FLUID_VOICE_ENVDECAY] = { count, 1.0f, count ? -1.0f / count : 0.0f, y, 2.0f };
        break;
    }
    case GEN_MODENVRELEASE: {
        const unsigned count = 1 + unsigned(rate * fluid_tc2sec_release(clampf(gen_value(g), -12000.0f, 8000.0f)));
        modenvData[FLUID_VOICE_ENVRELEASE] = { count, 1.0f, -1.0f / count, 0.0f, 2.0f };
        break;
    }
    case GEN_VOLENVRELEASE: {
        // The volume release has a higher lower limit than the modulation release: -7200 timecents
        // is 1/64 second, about 16 ms.
        const unsigned count = 1 + unsigned(rate * fluid_tc2sec_release(clampf(gen_value(g), -7200.0f, 8000.0f)));
        volenvData[FLUID_VOICE_ENVRELEASE] = { count, 1.0f, -1.0f / count, 0.0f, 1.0f };
        break;
    }
    case GEN_KEYNUM: {
        const float x = gen_value(g);
        // A negative value leaves the played key in force.
        if (x >= 0) {
            key = (unsigned char)std::min(int(x), 127);
        }
        break;
    }
    case GEN_VELOCITY: {
        const float x = gen_value(g);
        if (x > 0) {
            vel = (unsigned char)std::min(int(x), 127);
        }
        break;
    }
    case GEN_ATTENUATION:
        // Only the SoundFont's own value is scaled.
        attenuation = clampf(float(0.4 * gen[g].val + gen[g].mod + gen[g].nrpn), 0.0f, 1440.0f);
        break;
    case GEN_COARSETUNE:
    case GEN_FINETUNE:
    case GEN_PITCH:
        // Everything is in cents here; the coarse tuning counts semitones and is multiplied by
        // 100.
        pitch = gen_value(GEN_COARSETUNE) * 100.0f + gen_value(GEN_PITCH) + gen_value(GEN_FINETUNE);
        break;
    case GEN_OVERRIDEROOTKEY: {
        if (!sample) {
            break;
        }
        // Values of 0 and above replace the sample's own root key; -1 means it is not overridden.
        if (gen[GEN_OVERRIDEROOTKEY].val > -1) {
            rootPitch = float(gen[GEN_OVERRIDEROOTKEY].val * 100.0) - sample->pitchadj;
        } else {
            rootPitch = sample->origpitch * 100.0f - sample->pitchadj;
        }
        const float r = clampf(rootPitch, 1500.0f, 13500.0f);
        // The pitch that would sound if one sample frame were read per output frame. A root of
        // 6900 cents recorded at 44100 Hz and played at 48000 Hz gives about 479 Hz, so a 440 Hz
        // note advances by about 0.919 frames.
        rootPitchHz = float(8.176 * std::pow(2.0, r / 1200.0) * (rate / double(sample->samplerate ? sample->samplerate : 44100)));
        const int root = int(rootPitch / 100.0f);
        const double pr = synth->pitchOf(root);
        // Scale tuning stretches the distance from the root: 100 gives the key's normal pitch and
        // 0 gives the root's pitch for every key. The pitch member changes only when GEN_PITCH is
        // updated afterwards.
        gen[GEN_PITCH].val = pr + (synth->pitchOf(key) - pr) * gen[GEN_SCALETUNE].val / 100.0 + tuning;
        break;
    }
    default:
        break;
    }
}

// Stores an offset set from outside next to the SoundFont's value and the modulators' sum, then
// applies it at once.
void Voice::set_param(int g, float value, int abs)
{
    gen[g].nrpn = value;
    gen[g].flags = abs ? GEN_ABS_NRPN : GEN_SET;
    update_param(g);
}

// Applies a changed controller, or another source when cc is false, to the generators it feeds.
// Numbers of the two kinds overlap, so both the number and the kind have to match.
void Voice::modulate(bool cc, int ctrl)
{
    // Breath, foot and expression controllers no longer affect a note in release, so moves meant
    // for the next note leave its fading tail alone.
    if (volenvSection == FLUID_VOICE_ENVRELEASE && cc && (ctrl == 2 || ctrl == 4 || ctrl == 11)) {
        return;
    }
    for (int i = 0; i < modCount; ++i) {
        const Mod& m = mods[i];
        const bool hit1 = m.src1 == ctrl && bool(m.flags1 & FLUID_MOD_CC) == cc;
        const bool hit2 = m.src2 == ctrl && bool(m.flags2 & FLUID_MOD_CC) == cc;
        if (!(hit1 || hit2) || m.dest >= GEN_LAST) {
            continue;
        }
        remodulate(m.dest);
    }
}

void Voice::modulate_all()
{
    for (int i = 0; i < modCount; ++i) {
        if (mods[i].dest < GEN_LAST) {
            remodulate(mods[i].dest);
        }
    }
}

// Sums all modulators of the generator anew, since several may feed it and the old share of the
// changed one is not stored.
void Voice::remodulate(int g)
{
    double modval = 0.0;
    for (int k = 0; k < modCount; ++k) {
        if (mods[k].dest == g) {
            modval += mods[k].get_value(channel, this);
        }
    }
    gen[g].mod = modval;
    update_param(g);
}

// The envelope values are left as they are, so the release falls from the level reached and not
// from full level.
void Voice::releaseEnvelopes()
{
    volenvSection = FLUID_VOICE_ENVRELEASE;
    volenvCount = 0;
    modenvSection = FLUID_VOICE_ENVRELEASE;
    modenvCount = 0;
}

// With the sustain pedal (controller 64) down, the voice is just marked and its envelopes run on.
// Otherwise the release begins.
void Voice::noteoff()
{
    if (channel && channel->getCC(64) > 63) {
        status = FLUID_VOICE_SUSTAINED;
        return;
    }
    if (volenvSection == FLUID_VOICE_ENVATTACK && volenvVal > 0.0f) {
        // Start the release from the loudness reached, not from the attack's linear value.
        const float lfo = -modlfoToVol * modlfoVal;
        const float a = volenvVal * float(std::pow(10.0, lfo / -200.0));
        // The attack uses volenvVal as a linear amplitude, the release as a position on a 960
        // centibel scale. Without LFO, 0.5 is about 60 centibels down and becomes 1 - 60 / 960, or
        // about 0.94, which sounds equally loud. The test for a value above zero keeps log10
        // defined.
        const float v = float(-((-200.0 * std::log10(a) - lfo) / 960.0 - 1.0));
        volenvVal = clampf(v, 0.0f, 1.0f);
    }
    releaseEnvelopes();
}

// Ends a note that another of its exclusive class replaces, by a release with its own time instead
// of an abrupt stop.
void Voice::kill_excl()
{
    if (!isPlaying()) {
        return;
    }
    gen_set(GEN_EXCLUSIVECLASS, 0);
    if (volenvSection != FLUID_VOICE_ENVRELEASE) {
        releaseEnvelopes();
    }
    // gen_set just stores the time; update_param turns it into the release stage's count and
    // slope.
    gen_set(GEN_VOLENVRELEASE, -200);
    update_param(GEN_VOLENVRELEASE);
    gen_set(GEN_MODENVRELEASE, -200);
    update_param(GEN_MODENVRELEASE);
}

// Stops the voice at once and hands it back to the synthesizer. Since check_sample_sanity can call
// this in the middle of a block, callers test the status before going on.
void Voice::off()
{
    volenvSection = FLUID_VOICE_ENVFINISHED;
    volenvCount = 0;
    modenvSection = FLUID_VOICE_ENVFINISHED;
    modenvCount = 0;
    status = FLUID_VOICE_OFF;
    chan = NO_CHANNEL;
    pending = 0;
    generated = 0;
    synth->freeVoice(this);
}

// The mode FLUID_LOOP_UNTIL_RELEASE stops looping as soon as the volume envelope enters release,
// after which the sample plays on to its end.
bool Voice::isLooping() const
{
    const int mode = sampleMode();
    return mode == FLUID_LOOP_DURING_RELEASE || (mode == FLUID_LOOP_UNTIL_RELEASE && volenvSection < FLUID_VOICE_ENVRELEASE);
}

// Forces start, end and loop into the sample after generators have moved them, so that the reader
// stays inside the data. It does nothing unless a flag is set, and it may turn the voice off when
// no frames are left.
void Voice::check_sample_sanity()
{
    if (!sanityFlag || !sample) {
        return;
    }
    const int minIndex = int(sample->start);
    const int maxIndex = int(sample->end);
    start = std::clamp(start, minIndex, maxIndex);
    end = std::clamp(end, minIndex, maxIndex);
    if (end < start) {
        std::swap(start, end);
    }
    if (start == end) {
        off();
        return;
    }
    const int mode = sampleMode();
    if (mode == FLUID_LOOP_DURING_RELEASE || mode == FLUID_LOOP_UNTIL_RELEASE) {
        loopStart = std::clamp(loopStart, minIndex, maxIndex);
        loopEnd = std::clamp(loopEnd, minIndex, maxIndex);
        if (loopStart > loopEnd) {
            std::swap(loopStart, loopEnd);
        }
        // A loop shorter than two frames cannot be played, so the note goes on without one.
        if (loopStart + 1 >= loopEnd) {
            gen[GEN_SAMPLEMODE].val = FLUID_UNLOOPED;
        }
        // The measured floor holds for the sample's own loop, so it is used only while the voice's
        // loop lies within that range.
        if (loopStart >= int(sample->loopstart) && loopEnd <= int(sample->loopend)) {
            noiseFloorLoop = sample->noiseFloorValid ? float(sample->noiseFloor) : noiseFloorNonLoop;
        }
    }
    if (sanityFlag == FLUID_SAMPLESANITY_STARTUP) {
        // The upper 32 bits of phase are the frame index and the lower 32 the fraction between
        // frames.
        phase = uint64_t(start) << 32;
        if (maxIndex - minIndex < 2 && (sampleMode() == FLUID_LOOP_DURING_RELEASE || sampleMode() == FLUID_LOOP_UNTIL_RELEASE)) {
            gen[GEN_SAMPLEMODE].val = FLUID_UNLOOPED;
            sanityFlag = FLUID_SAMPLESANITY_NONE;
            return;
        }
    }
    // A loop end that moved behind the read position would no longer be met, so playing resumes at
    // the loop's start.
    if (isLooping() && int(phase >> 32) >= loopEnd) {
        phase = uint64_t(loopStart) << 32;
    }
    sanityFlag = FLUID_SAMPLESANITY_NONE;
}

// Plans the next n frames: amplitude segments in ampIncrements, the pitch step and the filter
// coefficients. Volume is followed exactly to its corner points, while the modulation envelope and
// vibrato move once per block. Returns false when there is nothing to render, either because the
// voice ended or because the whole block lies in the delay.
bool Voice::generateDataForDSPChain(unsigned n)
{
    check_sample_sanity();
    ampIncrements.clear();
    if (status == FLUID_VOICE_OFF) {
        return false;
    }
    if (volenvSection > FLUID_VOICE_ENVRELEASE) {
        off();
        return false;
    }

    // Where the volume envelope's stages end inside this block.
    sectionEnds.clear();
    breakpoints.clear();
    {
        unsigned remaining = n;
        unsigned elapsed = volenvCount;
        int stage = volenvSection;
        // Each stage that ends within the block is recorded with its end frame. For n = 64, a
        // delay of 10 and an attack of 20 frames give ends at 10 and 30, and the hold takes the
        // rest up to 64. The sum is 64 bits wide because the sustain count is the largest 32-bit
        // value.
        while (stage < FLUID_VOICE_ENVFINISHED && uint64_t(remaining) + elapsed >= volenvData[stage].count) {
            remaining -= volenvData[stage].count - elapsed;
            sectionEnds.emplace_back(n - remaining, stage);
            breakpoints.push_back(n - remaining);
            ++stage;
            elapsed = 0;
        }
        sectionEnds.emplace_back(n, stage);
        breakpoints.push_back(n);
    }

    // Modulation envelope, once per block.
    if ((modenvSection == FLUID_VOICE_ENVDELAY || modenvSection == FLUID_VOICE_ENVATTACK)
        && modenvData[FLUID_VOICE_ENVDELAY].count <= 99 && modenvData[FLUID_VOICE_ENVATTACK].count <= 99) {
        modenvSection = FLUID_VOICE_ENVHOLD;
        modenvVal = 1.0f;
        modenvCount = 0;
    }
    if (modenvSection < FLUID_VOICE_ENVFINISHED && modenvCount >= modenvData[modenvSection].count) {
        // Stages of zero length are passed over in the same step, so they do not cost a block
        // each.
        do {
            ++modenvSection;
        } while (modenvSection < FLUID_VOICE_ENVFINISHED && modenvData[modenvSection].count == 0);
        modenvCount = 0;
    }
    {
        const EnvData& d = modenvData[modenvSection];
        const float x = d.coeff * modenvVal + float(n) * d.incr;
        // Crossing a limit ends the stage early, for example when the decay reaches the sustain
        // level before its count runs out.
        if (x < d.min || x > d.max) {
            modenvVal = x < d.min ? d.min : d.max;
            if (modenvSection < FLUID_VOICE_ENVFINISHED) {
                ++modenvSection;
            }
            modenvCount = n;
        } else {
            modenvVal = x;
            modenvCount += n;
        }
    }

    // Turning points of the modulation LFO, when it moves the volume.
    bool lfoRuns = false;
    unsigned lfoStart = 0;
    if (modlfoToVol != 0.0f && modlfoPeriod > 0) {
        if (ticks >= modlfoDelay) {
            lfoRuns = true;
        } else if (modlfoDelay <= n) {
            lfoRuns = true;
            lfoStart = modlfoDelay;
            breakpoints.push_back(lfoStart);
        }
        if (lfoRuns) {
            const int half = std::max(1, modlfoPeriod / 2);
            // The triangle is straight between its turning points, so putting breakpoints there
            // lets few segments follow it closely.
            for (long long p = lfoStart + voiceTurningDistance(modlfoPeriod, modlfoPos); p < n; p += half) {
                breakpoints.push_back(unsigned(p));
            }
        }
    }

    // Vibrato LFO, once per block.
    if (ticks >= viblfoDelay) {
        viblfoVal += float(n) * viblfoIncr;
        // The overshoot is reflected and the direction reversed: 1.1 becomes 0.9 and then falls.
        if (viblfoVal > 1.0f) {
            viblfoVal = 2.0f - viblfoVal;
            viblfoIncr = -viblfoIncr;
        } else if (viblfoVal < -1.0f) {
            viblfoVal = -2.0f - viblfoVal;
            viblfoIncr = -viblfoIncr;
        }
    }

    // The whole block lies before the attack, so the count moves on and nothing is rendered. The
    // LFOs and the modulation envelope have already advanced above.
    if (sectionEnds.back().second == FLUID_VOICE_ENVDELAY) {
        volenvCount += n;
        return false;
    }

    // The LFO's points were appended after the envelope's; sorting merges the two, and removing
    // duplicates avoids segments without length.
    std::sort(breakpoints.begin(), breakpoints.end());
    breakpoints.erase(std::unique(breakpoints.begin(), breakpoints.end()), breakpoints.end());

    // The block's amplitude curve, segment by segment.
    const float attenAmp = fluid_atten2amp(attenuation);
    const float minAttenAmp = fluid_atten2amp(minAttenuation);
    size_t idx = 0;
    unsigned w = 0;
    // The curve continues from amp, which is zero for a new note, so its first segment rises from
    // silence.
    float a0 = amp;
    for (unsigned bp : breakpoints) {
        // A stage that ends at frame 0 still needs a segment, so its breakpoint moves to frame 1;
        // the test below then drops a real breakpoint at 1.
        unsigned k = bp == 0 ? 1 : bp;
        if (k <= w) {
            continue;
        }
        if (lfoRuns && k >= lfoStart) {
            modlfoVal = voiceTriangle(modlfoPeriod, (long long)k + modlfoPos - lfoStart);
        } else {
            modlfoVal = 0.0f;
        }
        // Move the envelope through the stages up to k.
        unsigned pos = w;
        // Several stages may end before k when some are very short, so this goes on until the
        // stage that contains k is current.
        for (;;) {
            const unsigned segEnd = sectionEnds[idx].first;
            const int stage = sectionEnds[idx].second;
            const unsigned upto = std::min(segEnd, k);
            if (upto > pos) {
                advanceEnvelope(volenvData[stage], volenvVal, upto - pos);
                volenvCount += upto - pos;
                pos = upto;
            }
            volenvSection = stage;
            if (segEnd < k && idx + 1 < sectionEnds.size()) {
                // The decay's floor is the sustain level, and setting it directly removes rounding
                // left over from the slope.
                if (stage == FLUID_VOICE_ENVDECAY) {
                    volenvVal = volenvData[FLUID_VOICE_ENVDECAY].min;
                }
                volenvCount = 0;
                ++idx;
                continue;
            }
            break;
        }
        const int stage = volenvSection;
        float target;
        // After the attack volenvVal counts in decibels: 1 is full level and 0.5 is 480 centibels
        // down. In the attack it multiplies the amplitude directly.
        if (stage > FLUID_VOICE_ENVATTACK) {
            target = attenAmp * fluid_cb2amp(960.0f * (1.0f - volenvVal) - modlfoToVol * modlfoVal);
            const float floor = hasLooped ? noiseFloorLoop : noiseFloorNonLoop;
            // If even the lowest attenuation within reach leaves the note under the noise floor,
            // it may stop at k. The break below then ends the plan there.
            if (floor > minAttenAmp * volenvVal) {
                positionToTurnOff = int(k);
            }
        } else {
            target = attenAmp * fluid_cb2amp(-modlfoToVol * modlfoVal) * volenvVal;
        }
        // The stage ends exactly here: the next one becomes current.
        if (sectionEnds[idx].first == k && idx + 1 < sectionEnds.size()) {
            if (stage == FLUID_VOICE_ENVDECAY) {
                volenvVal = volenvData[FLUID_VOICE_ENVDECAY].min;
            }
            volenvCount = 0;
            ++idx;
            volenvSection = sectionEnds[idx].second;
        }
        // Each entry holds the frame where a segment ends and the change per frame up to it: from
        // 0 to 0.5 in 50 frames is 0.01.
        ampIncrements.emplace_back(int(k), (double(target) - a0) / double(k - w));
        if (positionToTurnOff >= 0) {
            break;
        }
        a0 = target;
        w = k;
    }
    if (lfoRuns) {
        modlfoPos += n - lfoStart;
        modlfoVal = voiceTriangle(modlfoPeriod, modlfoPos);
    }

    // Pitch and glide.
    const double octaves = (pitch + portamentoOffset + modlfoVal * modlfoToPitch + viblfoVal * viblfoToPitch
                            + modenvVal * modenvToPitch - 6900.0)
                           / 1200.0;
    phaseIncr = float(powerOfTwo(octaves, pitchExponent, pitchPower) * synth->masterTuning() / rootPitchHz);
    // A step of zero would keep the read position from moving.
    if (phaseIncr == 0.0f) {
        phaseIncr = 1.0f;
    }
    if (portamentoOffset != 0.0f) {
        const float before = portamentoOffset;
        portamentoOffset -= float(n) * portamentoIncr;
        // A change of sign means the glide has passed its target, so it ends exactly on the pitch.
        if ((before > 0.0f) != (portamentoOffset > 0.0f)) {
            portamentoOffset = 0.0f;
        }
    }

    // Filter coefficients.
    const double rate = synth->getSampleRate();
    const double cutoffOctaves = (modlfoVal * modlfoToFc + fres + modenvVal * modenvToFc - 6900.0) / 1200.0;
    float fc = float(synth->masterTuning() * powerOfTwo(cutoffOctaves, cutoffExponent, cutoffPower));
    // The upper limit keeps the cutoff below half the sample rate, where these filter formulas
    // stop working.
    fc = std::max(5.0f, std::min(fc, float(0.45 * rate)));
    // A cutoff that moved by no more than 0.01 Hz keeps its coefficients, which saves the sine and
    // cosine.
    if (std::fabs(fc - lastFres) > 0.01f) {
        const double omega = 2.0 * M_PI * fc / rate;
        const double sinc = std::sin(omega);
        const double cosc = std::cos(omega);
        const double alpha = sinc / (2.0 * qLin);
        const double a0inv = 1.0 / (1.0 + alpha);
        const float na1 = float(-2.0 * cosc * a0inv);
        const float na2 = float((1.0 - alpha) * a0inv);
        const float nb1 = float((1.0 - cosc) * a0inv * filterGain);
        const float nb02 = nb1 * 0.5f;
        // A new note takes the coefficients directly, as it has no earlier ones to start from.
        // Later changes are spread over 64 frames, because a jump would be heard as a click;
        // effectsRamp applies those steps.
        if (filterStartup) {
            a1 = na1;
            a2 = na2;
            b1 = nb1;
            b02 = nb02;
            filterCoeffIncrCount = 0;
            filterStartup = false;
        } else {
            a1Incr = (na1 - a1) / 64.0f;
            a2Incr = (na2 - a2) / 64.0f;
            b1Incr = (nb1 - b1) / 64.0f;
            b02Incr = (nb02 - b02) / 64.0f;
            filterCoeffIncrCount = 64;
        }
        lastFres = fc;
    }
    return true;
}

// Filters count frames of dspBuf and adds them to the interleaved stereo buffers. The three parts
// run in this order, each starting at the frame where the one before stopped and passing the
// filter's memory on in hist1 and hist2.
void Voice::effects(int startBufIdx, int count, float* out, float* reverb, float* chorus)
{
    const float* buf = dspBuf.data() + startBufIdx;
    int i = effectsRamp(buf, count, out, reverb, chorus);
    i = effectsBlocks(buf, i, count, out, reverb, chorus);
    effectsTail(buf, i, count, out, reverb, chorus);
}

namespace {

// One frame through the filter of the given state.
struct FilterState {
    float h1, h2, a1, a2, b1, b02;
    float operator()(float x)
    {
        // h1 is the latest centre value and h2 the one before it. The first and third output
        // weights are equal, so one multiplication by b02 covers both.
        const float centre = (x - a2 * h2) - a1 * h1;
        const float y = b02 * (centre + h2) + b1 * h1;
        h2 = h1;
        h1 = centre;
        return y;
    }
};

}  // namespace

int Voice::effectsRamp(const float* buf, int count, float* out, float* reverb, float* chorus)
{
    // A vanishing remainder is set to zero, since arithmetic on extremely small floats can be very
    // slow.
    if (std::fabs(hist1) < 1e-20f) {
        hist1 = 0.0f;
    }
    // A ramp can span blocks: with 64 steps left and 40 frames to do, 24 remain for the next call.
    // Returning the frames done lets effectsBlocks begin with steady coefficients.
    const int ramp = std::min(filterCoeffIncrCount, count);
    if (ramp <= 0) {
        return 0;
    }
    // Locals keep the filter in registers: the output buffers could alias the members.
    FilterState f { hist1, hist2, a1, a2, b1, b02 };
    const float left = ampLeft;
    const float right = ampRight;
    const bool toReverb = reverb && ampReverb != 0.0f;
    const bool toChorus = chorus && ampChorus != 0.0f;
    const float revLeft = left * ampReverb;
    const float revRight = right * ampReverb;
    const float choLeft = left * ampChorus;
    const float choRight = right * ampChorus;
    for (int i = 0; i < ramp; ++i) {
        const float y = f(buf[i]);
        f.a1 += a1Incr;
        f.a2 += a2Incr;
        f.b1 += b1Incr;
        f.b02 += b02Incr;
        out[2 * i] += y * left;
        out[2 * i + 1] += y * right;
        if (toReverb) {
            reverb[2 * i] += y * revLeft;
            reverb[2 * i + 1] += y * revRight;
        }
        if (toChorus) {
            chorus[2 * i] += y * choLeft;
            chorus[2 * i + 1] += y * choRight;
        }
    }
    filterCoeffIncrCount -= ramp;
    hist1 = f.h1;
    hist2 = f.h2;
    a1 = f.a1;
    a2 = f.a2;
    b1 = f.b1;
    b02 = f.b02;
    return ramp;
}

int Voice::effectsBlocks(const float* buf, int i, int count, float* out, float* reverb, float* chorus)
{
#if defined(__SSE2__)
    // Four frames a step, as vectors: each centre value c_k of the step is
    // the inputs weighted by the filter's impulse response g plus the two
    // centre values before the step (h1, h2) weighted by g_(k+1) and
    // -a2 g_k, so the four wait only for the step before.
    if (i + 4 <= count) {
        const float ca1 = a1;
        const float ca2 = a2;
        const float left = ampLeft;
        const float right = ampRight;
        const bool toReverb = reverb && ampReverb != 0.0f;
        const bool toChorus = chorus && ampChorus != 0.0f;
        const float revLeft = left * ampReverb;
        const float revRight = right * ampReverb;
        const float choLeft = left * ampChorus;
        const float choRight = right * ampChorus;
        float g[5] = { 1.0f, -ca1, 0.0f, 0.0f, 0.0f };
        // For a1 = -1 and a2 = 0.5 this gives 1, 1, 0.5, 0 and -0.25. The fifth value is needed
        // because the older centre value h1 lies one frame further back than the first input.
        for (int k = 2; k < 5; ++k) {
            g[k] = -ca1 * g[k - 1] - ca2 * g[k - 2];
        }
        // Row k is the response shifted by k lanes, as input k can affect only its own frame and
        // those after it.
        const __m128 g0 = _mm_setr_ps(g[0], g[1], g[2], g[3]);
        const __m128 g1 = _mm_setr_ps(0.0f, g[0], g[1], g[2]);
        const __m128 g2 = _mm_setr_ps(0.0f, 0.0f, g[0], g[1]);
        const __m128 g3 = _mm_setr_ps(0.0f, 0.0f, 0.0f, g[0]);
        const __m128 fromH1 = _mm_setr_ps(g[1], g[2], g[3], g[4]);
        const __m128 fromH2 = _mm_mul_ps(_mm_set1_ps(-ca2), g0);
        const __m128 vb02 = _mm_set1_ps(b02);
        const __m128 vb1 = _mm_set1_ps(b1);
        const __m128 outLR = _mm_setr_ps(left, right, left, right);
        const __m128 revLR = _mm_setr_ps(revLeft, revRight, revLeft, revRight);
        const __m128 choLR = _mm_setr_ps(choLeft, choRight, choLeft, choRight);
        // the centre values before the step in lanes 2 (h2) and 3 (h1)
        __m128 before = _mm_setr_ps(0.0f, 0.0f, hist2, hist1);
        auto add = [](float* to, __m128 lo, __m128 hi) {
            _mm_storeu_ps(to, _mm_add_ps(_mm_loadu_ps(to), lo));
            _mm_storeu_ps(to + 4, _mm_add_ps(_mm_loadu_ps(to + 4), hi));
        };
        for (; i + 4 <= count; i += 4) {
            const __m128 x = _mm_loadu_ps(buf + i);
            const __m128 fromX = _mm_add_ps(
                _mm_add_ps(_mm_mul_ps(_mm_shuffle_ps(x, x, _MM_SHUFFLE(0, 0, 0, 0)), g0),
                           _mm_mul_ps(_mm_shuffle_ps(x, x, _MM_SHUFFLE(1, 1, 1, 1)), g1)),
                _mm_add_ps(_mm_mul_ps(_mm_shuffle_ps(x, x, _MM_SHUFFLE(2, 2, 2, 2)), g2),
                           _mm_mul_ps(_mm_shuffle_ps(x, x, _MM_SHUFFLE(3, 3, 3, 3)), g3)));
            const __m128 fromH
                = _mm_add_ps(_mm_mul_ps(_mm_shuffle_ps(before, before, _MM_SHUFFLE(3, 3, 3, 3)), fromH1),
                             _mm_mul_ps(_mm_shuffle_ps(before, before, _MM_SHUFFLE(2, 2, 2, 2)), fromH2));
            const __m128 c = _mm_add_ps(fromX, fromH);
            // (h1, c0, c1, c2) and (h2, h1, c0, c1)
            const __m128 t = _mm_shuffle_ps(before, c, _MM_SHUFFLE(0, 0, 3, 3));
            const __m128 back1 = _mm_shuffle_ps(t, c, _MM_SHUFFLE(2, 1, 2, 0));
            const __m128 back2 = _mm_shuffle_ps(before, c, _MM_SHUFFLE(1, 0, 3, 2));
            const __m128 y = _mm_add_ps(_mm_mul_ps(vb02, _mm_add_ps(c, back2)), _mm_mul_ps(vb1, back1));
            // Doubling each value gives y0, y0, y1, y1, which matches the left and right gains of
            // interleaved frames.
            const __m128 ylo = _mm_unpacklo_ps(y, y);
            const __m128 yhi = _mm_unpackhi_ps(y, y);
            add(out + 2 * i, _mm_mul_ps(ylo, outLR), _mm_mul_ps(yhi, outLR));
            if (toReverb) {
                add(reverb + 2 * i, _mm_mul_ps(ylo, revLR), _mm_mul_ps(yhi, revLR));
            }
            if (toChorus) {
                add(chorus + 2 * i, _mm_mul_ps(ylo, choLR), _mm_mul_ps(yhi, choLR));
            }
            before = c;
        }
        alignas(16) float last[4];
        _mm_store_ps(last, before);
        // The last two centre values go back to the members, where effectsTail picks them up.
        hist2 = last[2];
        hist1 = last[3];
    }
#endif
    return i;
}

// Mixes two voices in one pass if they can share it. False means that nothing was done and the
// caller must run effects on each voice.
bool Voice::effectsPair(Voice& first, int firstStart, Voice& second, int secondStart, int count, float* out,
                        float* reverb, float* chorus)
{
#if defined(__x86_64__)
    const int ramp = std::min(first.filterCoeffIncrCount, count);
    auto sends = [&](const Voice& v) { return (reverb && v.ampReverb != 0.0f) || (chorus && v.ampChorus != 0.0f); };
    // Both voices share one frame index, so their ramps must be equally long and leave at least
    // four frames. Voices that feed reverb or chorus are refused because the paired loop writes to
    // out alone.
    if (!dsp_avx2() || count - std::max(ramp, 0) < 4 || std::min(second.filterCoeffIncrCount, count) != ramp
        || sends(first) || sends(second)) {
        return false;
    }
    const float* firstBuf = first.dspBuf.data() + firstStart;
    const float* secondBuf = second.dspBuf.data() + secondStart;
    int i = first.effectsRamp(firstBuf, count, out, reverb, chorus);
    second.effectsRamp(secondBuf, count, out, reverb, chorus);
    i = effectsBlocksPair(first, firstBuf, second, secondBuf, i, count, out);
    first.effectsTail(firstBuf, i, count, out, reverb, chorus);
    second.effectsTail(secondBuf, i, count, out, reverb, chorus);
    return true;
#else
    return false;
#endif
}

#if defined(__x86_64__)
// The steps of effectsBlocks for two voices at once, the first in the low
// half of each register and the second in the high half, every lane
// computed as effectsBlocks computes it; the first voice's frames are added
// to the output before the second's.
__attribute__((target("avx2"))) int Voice::effectsBlocksPair(Voice& first, const float* firstBuf, Voice& second,
                                                             const float* secondBuf, int i, int count, float* out)
{
    auto response = [](float ca1, float ca2, float* g) {
        g[0] = 1.0f;
        g[1] = -ca1;
        for (int k = 2; k < 5; ++k) {
            g[k] = -ca1 * g[k - 1] - ca2 * g[k - 2];
        }
    };
    float f[5];
    float s[5];
    response(first.a1, first.a2, f);
    response(second.a1, second.a2, s);
    // The 256-bit shuffles below work inside each half, so the masks of effectsBlocks apply to
    // both voices without mixing them.
    const __m256 g0 = _mm256_setr_ps(f[0], f[1], f[2], f[3], s[0], s[1], s[2], s[3]);
    const __m256 g1 = _mm256_setr_ps(0.0f, f[0], f[1], f[2], 0.0f, s[0], s[1], s[2]);
    const __m256 g2 = _mm256_setr_ps(0.0f, 0.0f, f[0], f[1], 0.0f, 0.0f, s[0], s[1]);
    const __m256 g3 = _mm256_setr_ps(0.0f, 0.0f, 0.0f, f[0], 0.0f, 0.0f, 0.0f, s[0]);
    const __m256 fromH1 = _mm256_setr_ps(f[1], f[2], f[3], f[4], s[1], s[2], s[3], s[4]);
    const float fa2 = -first.a2;
    const float sa2 = -second.a2;
    const __m256 fromH2 = _mm256_mul_ps(_mm256_setr_ps(fa2, fa2, fa2, fa2, sa2, sa2, sa2, sa2), g0);
    const __m256 vb02 = _mm256_setr_ps(first.b02, first.b02, first.b02, first.b02, second.b02, second.b02, second.b02,
                                       second.b02);
    const __m256 vb1
        = _mm256_setr_ps(first.b1, first.b1, first.b1, first.b1, second.b1, second.b1, second.b1, second.b1);
    const __m256 outLR = _mm256_setr_ps(first.ampLeft, first.ampRight, first.ampLeft, first.ampRight, second.ampLeft,
                                        second.ampRight, second.ampLeft, second.ampRight);
    __m256 before = _mm256_setr_ps(0.0f, 0.0f, first.hist2, first.hist1, 0.0f, 0.0f, second.hist2, second.hist1);
    for (; i + 4 <= count; i += 4) {
        const __m256 x
            = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(firstBuf + i)), _mm_loadu_ps(secondBuf + i), 1);
        const __m256 fromX = _mm256_add_ps(
            _mm256_add_ps(_mm256_mul_ps(_mm256_shuffle_ps(x, x, _MM_SHUFFLE(0, 0, 0, 0)), g0),
                          _mm256_mul_ps(_mm256_shuffle_ps(x, x, _MM_SHUFFLE(1, 1, 1, 1)), g1)),
            _mm256_add_ps(_mm256_mul_ps(_mm256_shuffle_ps(x, x, _MM_SHUFFLE(2, 2, 2, 2)), g2),
                          _mm256_mul_ps(_mm256_shuffle_ps(x, x, _MM_SHUFFLE(3, 3, 3, 3)), g3)));
        const __m256 fromH
            = _mm256_add_ps(_mm256_mul_ps(_mm256_shuffle_ps(before, before, _MM_SHUFFLE(3, 3, 3, 3)), fromH1),
                            _mm256_mul_ps(_mm256_shuffle_ps(before, before, _MM_SHUFFLE(2, 2, 2, 2)), fromH2));
        const __m256 c = _mm256_add_ps(fromX, fromH);
        const __m256 t = _mm256_shuffle_ps(before, c, _MM_SHUFFLE(0, 0, 3, 3));
        const __m256 back1 = _mm256_shuffle_ps(t, c, _MM_SHUFFLE(2, 1, 2, 0));
        const __m256 back2 = _mm256_shuffle_ps(before, c, _MM_SHUFFLE(1, 0, 3, 2));
        const __m256 y = _mm256_add_ps(_mm256_mul_ps(vb02, _mm256_add_ps(c, back2)), _mm256_mul_ps(vb1, back1));
        const __m256 lo = _mm256_mul_ps(_mm256_unpacklo_ps(y, y), outLR);
        const __m256 hi = _mm256_mul_ps(_mm256_unpackhi_ps(y, y), outLR);
        float* o = out + 2 * i;
        // Adding the halves one after the other keeps the rounding of two separate calls.
        _mm_storeu_ps(o, _mm_add_ps(_mm_add_ps(_mm_loadu_ps(o), _mm256_castps256_ps128(lo)), _mm256_extractf128_ps(lo, 1)));
        _mm_storeu_ps(o + 4,
                      _mm_add_ps(_mm_add_ps(_mm_loadu_ps(o + 4), _mm256_castps256_ps128(hi)), _mm256_extractf128_ps(hi, 1)));
        before = c;
    }
    alignas(32) float last[8];
    _mm256_store_ps(last, before);
    first.hist2 = last[2];
    first.hist1 = last[3];
    second.hist2 = last[6];
    second.hist1 = last[7];
    return i;
}
#endif

// Finishes the frames that effectsBlocks left, at most three with SSE2 and otherwise all that
// follow the ramp.
void Voice::effectsTail(const float* buf, int i, int count, float* out, float* reverb, float* chorus)
{
    FilterState f { hist1, hist2, a1, a2, b1, b02 };
    const float left = ampLeft;
    const float right = ampRight;
    const bool toReverb = reverb && ampReverb != 0.0f;
    const bool toChorus = chorus && ampChorus != 0.0f;
    const float revLeft = left * ampReverb;
    const float revRight = right * ampReverb;
    const float choLeft = left * ampChorus;
    const float choRight = right * ampChorus;
    auto sends = [&](int k, float y) {
        if (toReverb) {
            reverb[2 * k] += y * revLeft;
            reverb[2 * k + 1] += y * revRight;
        }
        if (toChorus) {
            chorus[2 * k] += y * choLeft;
            chorus[2 * k + 1] += y * choRight;
        }
    };
    // Two frames a step: the second centre value is found from the same two
    // earlier ones as the first (c1 = x1 - a1 x0 + (a1² - a2) h1 + a1 a2 h2),
    // so the two do not wait for each other.
    const float k1 = f.a1 * f.a1 - f.a2;
    const float k2 = f.a1 * f.a2;
    for (; i + 2 <= count; i += 2) {
        const float x0 = buf[i];
        const float x1 = buf[i + 1];
        const float c0 = (x0 - f.a2 * f.h2) - f.a1 * f.h1;
        const float c1 = ((x1 - f.a1 * x0) + k1 * f.h1) + k2 * f.h2;
        const float y0 = f.b02 * (c0 + f.h2) + f.b1 * f.h1;
        const float y1 = f.b02 * (c1 + f.h1) + f.b1 * c0;
        out[2 * i] += y0 * left;
        out[2 * i + 1] += y0 * right;
        out[2 * i + 2] += y1 * left;
        out[2 * i + 3] += y1 * right;
        sends(i, y0);
        sends(i + 1, y1);
        f.h2 = c0;
        f.h1 = c1;
    }
    for (; i < count; ++i) {
        const float y = f(buf[i]);
        out[2 * i] += y * left;
        out[2 * i + 1] += y * right;
        sends(i, y);
    }
    hist1 = f.h1;
    hist2 = f.h2;
}

// Adds n frames of the voice to the buffers; reverb and chorus may be null. If the block can come
// from one stretch of dspBuf, render supplies it; otherwise the kept frames and new ones are
// joined here.
void Voice::write(unsigned n, float* out, float* reverb, float* chorus)
{
    if (rendersAlone(n)) {
        int start = 0;
        const int count = render(n, start);
        if (count >= 0) {
            effects(start, count, out, reverb, chorus);
        }
        return;
    }
    // Part of the block was made with the one before: it goes out before the
    // new part is made.
    const unsigned kept = pending;
    // The kept frames are the last ones in dspBuf. They must be mixed before planning, which may
    // start a new filter ramp, and before dspBuf is filled again.
    effects(int(generated - pending), int(kept), out, reverb, chorus);
    pending = 0;
    const unsigned want = n - kept;
    // More may be made than is wanted. With n = 256, 100 frames kept and a delay count of 48, 156
    // are wanted and 336 made, so 180 stay pending.
    const unsigned m = std::max(want, 7 * volenvData[FLUID_VOICE_ENVDELAY].count);
    if (generateDataForDSPChain(m)) {
        const int rendered = interpolateGeneratedDSPData(m);
        const unsigned got = unsigned(std::max(rendered, 0));
        const unsigned used = std::min(got, want);
        effects(0, int(used), out + 2 * kept, reverb ? reverb + 2 * kept : nullptr, chorus ? chorus + 2 * kept : nullptr);
        // If the voice has ended, off has cleared these counters, and they must stay zero.
        if (isPlaying()) {
            generated = got;
            pending = got - used;
        }
    }
    ticks += n;
}

// True if render can serve the block by itself, which includes voices with nothing to play. It is
// false just when some frames are kept, but fewer than n.
bool Voice::rendersAlone(unsigned n) const
{
    return !isPlaying() || !sample || !sample->data || pending == 0 || pending >= n;
}

void Voice::prefetch(unsigned n) const
{
    if (!isPlaying() || !sample || !sample->data || pending >= n) {
        return;
    }
    // Covers the frames the next block will probably read, judged by the last pitch step, with a
    // few neighbours for interpolation. A wrong guess costs time but does not change the sound.
    const long first = std::max(long(sample->start), long(phase >> 32) - 3);
    const long last = std::min(long(sample->end), long(phase >> 32) + long(float(n) * phaseIncr) + 4);
    // a cache line holds 32 frames
    for (long k = first; k <= last; k += 32) {
        __builtin_prefetch(sample->data + k);
    }
}

// Provides a block in one piece and returns its length, with start as its place in dspBuf, or -1
// when there is nothing to mix. Call it only when rendersAlone(n) is true: with fewer than n
// frames kept, making new ones would lose them. The caller still has to run effects.
int Voice::render(unsigned n, int& start)
{
    if (!isPlaying()) {
        return -1;
    }
    if (!sample || !sample->data) {
        off();
        return -1;
    }
    int count = -1;
    // Enough frames are left from an earlier call, so no planning is needed.
    if (pending >= n) {
        start = int(generated - pending);
        count = int(n);
        pending -= n;
    } else {
        const unsigned m = std::max(n, 7 * volenvData[FLUID_VOICE_ENVDELAY].count);
        if (generateDataForDSPChain(m)) {
            const int rendered = interpolateGeneratedDSPData(m);
            const unsigned got = unsigned(std::max(rendered, 0));
            const unsigned used = std::min(got, n);
            start = 0;
            count = int(used);
            if (isPlaying()) {
                generated = got;
                pending = got - used;
            }
        }
    }
    // Time advances even if nothing was rendered, so the LFO delays keep running during the
    // envelope's delay.
    ticks += n;
    return count;
}

}  // namespace FluidS
