/*
 * Computes how much a modulator adds to its destination generator. Mod::get_value reads the raw
 * value of each source from the channel or voice, maps it through the curve that the flags select,
 * and multiplies both results by the amount. The tables of default modulators are built at
 * start-up through the same setters that other code can use.
 */
#include "midi/fluid/mod.h"

#include <cstdio>

#include "midi/fluid/channel.h"
#include "midi/fluid/conv.h"
#include "midi/fluid/gen.h"
#include "midi/fluid/voice.h"

namespace FluidS {

namespace {

Mod makeDefaultMod(int src1, int flags1, int src2, int flags2, int dest, double amount)
{
    Mod m;
    m.set_source1(src1, flags1);
    m.set_source2(src2, flags2);
    m.set_dest(dest);
    m.set_amount(amount);
    return m;
}

// Raw value and range of one source slot.
float modSourceValue(int src, int flags, Channel* chan, const Voice* voice, float* range)
{
    *range = 127.0f;
    // The CC flag decides what the number means: with it, src is a MIDI controller; without it,
    // one of the FLUID_MOD_ sources below. It must be tested before the switch because the two
    // numberings overlap.
    if (flags & FLUID_MOD_CC) {
        return chan->cc[src];
    }
    switch (src) {
    case FLUID_MOD_VELOCITY:
        return voice->vel;
    case FLUID_MOD_KEY:
        return voice->key;
    case FLUID_MOD_KEYPRESSURE:
        return chan->keyPressure[voice->key];
    case FLUID_MOD_CHANNELPRESSURE:
        return chan->channelPressure;
    case FLUID_MOD_PITCHWHEEL:
        *range = 16384.0f;
        // With a range of 16384, the wheel's centre 8192 maps to exactly 0 in the bipolar linear
        // case.
        return chan->pitchBendValue;
    case FLUID_MOD_PITCHWHEELSENS:
        return chan->pitchWheelSensitivity;
    default:
        return 0.0f;
    }
}

// The low four flag bits pick the case: bit 0 reverses the direction, bit 1 makes the result
// bipolar, and the upper two choose linear, concave, convex or switch. Only the linear cases read
// r; the others take v on the 0..127 scale.
float modMapValue(float v, float r, int flags)
{
    switch (flags & 15) {
    case 0:
        return v / r;
    case 1:
        return 1.0f - v / r;
    case 2:
        return 2.0f * v / r - 1.0f;
    case 3:
        return 1.0f - 2.0f * v / r;
    case 4:
        return fluid_concave(v);
    case 5:
        return fluid_concave(127.0f - v);
    case 6:
        // Each half doubles its distance from 64 to span the whole curve: 96 gives
        // fluid_concave(64) and 32 gives -fluid_concave(64).
        return v > 64.0f ? fluid_concave(2.0f * (v - 64.0f)) : -fluid_concave(2.0f * (64.0f - v));
    case 7:
        return v > 64.0f ? -fluid_concave(2.0f * (v - 64.0f)) : fluid_concave(2.0f * (64.0f - v));
    case 8:
        return fluid_convex(v);
    case 9:
        return fluid_convex(127.0f - v);
    case 10:
        return v > 64.0f ? fluid_convex(2.0f * (v - 64.0f)) : -fluid_convex(2.0f * (64.0f - v));
    case 11:
        return v > 64.0f ? -fluid_convex(2.0f * (v - 64.0f)) : fluid_convex(2.0f * (64.0f - v));
    case 12:
        return v >= 64.0f ? 1.0f : 0.0f;
    case 13:
        return v >= 64.0f ? 0.0f : 1.0f;
    case 14:
        return v >= 64.0f ? 1.0f : -1.0f;
    default:
        return v >= 64.0f ? -1.0f : 1.0f;
    }
}

}  // namespace

// Controller 10 at 96 maps to 2 * 96 / 127 - 1 = 0.512 and adds about 256 to GEN_PAN. In the last
// row, a wheel at 12288 gives 0.5 and a sensitivity of 2 gives 2 / 127, so GEN_PITCH gains 12700 *
// 0.5 * 2 / 127 = 100.
const Mod defaultModulators[10] = {
    makeDefaultMod(FLUID_MOD_VELOCITY, FLUID_MOD_NEGATIVE | FLUID_MOD_CONCAVE, FLUID_MOD_NONE, 0, GEN_ATTENUATION, 960.0),
    makeDefaultMod(FLUID_MOD_VELOCITY, FLUID_MOD_NEGATIVE, FLUID_MOD_VELOCITY, FLUID_MOD_SWITCH, GEN_FILTERFC, -2400.0),
    makeDefaultMod(FLUID_MOD_CHANNELPRESSURE, 0, FLUID_MOD_NONE, 0, GEN_VIBLFOTOPITCH, 50.0),
    makeDefaultMod(1, FLUID_MOD_CC, FLUID_MOD_NONE, 0, GEN_VIBLFOTOPITCH, 50.0),
    makeDefaultMod(7, FLUID_MOD_CC | FLUID_MOD_NEGATIVE | FLUID_MOD_CONCAVE, FLUID_MOD_NONE, 0, GEN_ATTENUATION, 960.0),
    makeDefaultMod(10, FLUID_MOD_CC | FLUID_MOD_BIPOLAR, FLUID_MOD_NONE, 0, GEN_PAN, 500.0),
    makeDefaultMod(11, FLUID_MOD_CC | FLUID_MOD_NEGATIVE | FLUID_MOD_CONCAVE, FLUID_MOD_NONE, 0, GEN_ATTENUATION, 960.0),
    makeDefaultMod(91, FLUID_MOD_CC, FLUID_MOD_NONE, 0, GEN_REVERBSEND, 200.0),
    makeDefaultMod(93, FLUID_MOD_CC, FLUID_MOD_NONE, 0, GEN_CHORUSSEND, 200.0),
    makeDefaultMod(FLUID_MOD_PITCHWHEEL, FLUID_MOD_BIPOLAR, FLUID_MOD_PITCHWHEELSENS, 0, GEN_PITCH, 12700.0),
};

// Same sources, flags and destination as the default pan row with twice the amount, so
// test_identity treats the two as equal.
const Mod customPanModulator = makeDefaultMod(10, FLUID_MOD_CC | FLUID_MOD_BIPOLAR, FLUID_MOD_NONE, 0, GEN_PAN, 1000.0);

void Mod::set_source1(int src, int flags)
{
    // Stored in one byte each, so only numbers and flags in 0..255 survive the cast.
    src1 = (unsigned char)src;
    flags1 = (unsigned char)flags;
}

void Mod::set_source2(int src, int flags)
{
    src2 = (unsigned char)src;
    flags2 = (unsigned char)flags;
}

// The voice must not be null when a source is velocity, key or key pressure, as those are read
// from it.
float Mod::get_value(Channel* chan, Voice* voice) const
{
    if (!chan) {
        return 0.0f;
    }
    // The velocity-to-filter default modulator is switched off.
    if (src1 == FLUID_MOD_VELOCITY && src2 == FLUID_MOD_VELOCITY && flags1 == (FLUID_MOD_GC | FLUID_MOD_UNIPOLAR | FLUID_MOD_NEGATIVE | FLUID_MOD_LINEAR)
        && flags2 == (FLUID_MOD_GC | FLUID_MOD_UNIPOLAR | FLUID_MOD_POSITIVE | FLUID_MOD_SWITCH) && dest == GEN_FILTERFC) {
        return 0.0f;
    }
    // Source number 0 disables the modulator when it comes first, whatever its flags; as second
    // source it just leaves the factor at 1.
    if (src1 == 0) {
        return 0.0f;
    }
    float range1 = 127.0f;
    const float v1 = modSourceValue(src1, flags1, chan, voice, &range1);
    const float m1 = modMapValue(v1, range1, flags1);
    // A zero first factor makes the product zero, so the second source need not be read.
    if (m1 == 0.0f) {
        return 0.0f;
    }
    float m2 = 1.0f;
    if (src2 != 0) {
        float range2 = 127.0f;
        const float v2 = modSourceValue(src2, flags2, chan, voice, &range2);
        m2 = modMapValue(v2, range2, flags2);
    }
    return float(amount * double(m1) * double(m2));
}

// The amount is deliberately outside the comparison: modulators that differ only in strength count
// as the same one.
bool test_identity(const Mod* a, const Mod* b)
{
    return a->dest == b->dest && a->src1 == b->src1 && a->src2 == b->src2 && a->flags1 == b->flags1
           && a->flags2 == b->flags2;
}

// Writes one line to standard output, naming the first source in words and the second only by its
// raw number and flags.
void Mod::dump() const
{
    printf("Src: ");
    if (flags1 & FLUID_MOD_CC) {
        printf("MIDI CC=%i", src1);
    } else {
        switch (src1) {
        case FLUID_MOD_NONE: printf("None"); break;
        case FLUID_MOD_VELOCITY: printf("note-on velocity"); break;
        case FLUID_MOD_KEY: printf("Key nr"); break;
        case FLUID_MOD_KEYPRESSURE: printf("Poly pressure"); break;
        case FLUID_MOD_CHANNELPRESSURE: printf("Chan pressure"); break;
        case FLUID_MOD_PITCHWHEEL: printf("Pitch Wheel"); break;
        case FLUID_MOD_PITCHWHEELSENS: printf("Pitch Wheel sens"); break;
        default: printf("(unknown: %i)", src1); break;
        }
    }
    printf("%s", (flags1 & FLUID_MOD_NEGATIVE) ? "- " : "+ ");
    printf("%s", (flags1 & FLUID_MOD_BIPOLAR) ? "bip " : "unip ");
    printf("-> ");
    switch (dest) {
    case GEN_MODLFOTOPITCH: printf("ModLFO-to-pitch"); break;
    case GEN_VIBLFOTOPITCH: printf("VibLFO-to-pitch"); break;
    case GEN_MODENVTOPITCH: printf("ModEnv-to-pitch"); break;
    case GEN_FILTERFC: printf("fc"); break;
    case GEN_FILTERQ: printf("Q"); break;
    case GEN_CHORUSSEND: printf("Chorus send"); break;
    case GEN_REVERBSEND: printf("Reverb send"); break;
    case GEN_PAN: printf("pan"); break;
    case GEN_ATTENUATION: printf("att"); break;
    default: printf("dest %i", dest); break;
    }
    printf(", amount %f flags %i src2 %i flags2 %i\n", amount, flags1, src2, flags2);
}

}  // namespace FluidS
