#ifndef FLUIDS_MOD_H
#define FLUIDS_MOD_H

namespace FluidS {

class Channel;
class Voice;

enum ModFlags : unsigned char {
    FLUID_MOD_POSITIVE = 0,
    FLUID_MOD_NEGATIVE = 1,
    FLUID_MOD_UNIPOLAR = 0,
    FLUID_MOD_BIPOLAR = 2,
    FLUID_MOD_LINEAR = 0,
    FLUID_MOD_CONCAVE = 4,
    FLUID_MOD_CONVEX = 8,
    FLUID_MOD_SWITCH = 12,
    FLUID_MOD_GC = 0,
    FLUID_MOD_CC = 16
};

// Direct (non-controller) modulator sources.
enum ModSrc : unsigned char {
    FLUID_MOD_NONE = 0,
    FLUID_MOD_VELOCITY = 2,
    FLUID_MOD_KEY = 3,
    FLUID_MOD_KEYPRESSURE = 10,
    FLUID_MOD_CHANNELPRESSURE = 13,
    FLUID_MOD_PITCHWHEEL = 14,
    FLUID_MOD_PITCHWHEELSENS = 16
};

// Ways of adding a modulator to a voice.
enum ModMode { FLUID_VOICE_OVERWRITE, FLUID_VOICE_ADD, FLUID_VOICE_DEFAULT };

constexpr int FLUID_NUM_MOD = 64;

class Mod
{
public:
    unsigned char dest = 0;
    unsigned char src1 = 0;
    unsigned char flags1 = 0;
    unsigned char src2 = 0;
    unsigned char flags2 = 0;
    double amount = 0.0;

    void clone(Mod* to) const { *to = *this; }
    void set_source1(int src, int flags);
    void set_source2(int src, int flags);
    void set_dest(int d) { dest = (unsigned char)d; }
    void set_amount(double a) { amount = a; }
    float get_value(Channel* chan, Voice* voice) const;
    void dump() const;
};

// Same destination, sources and flags; the amount is not compared.
bool test_identity(const Mod* a, const Mod* b);

// The modulators every new voice receives, in order.
extern const Mod defaultModulators[10];
// Replaces the default pan modulator's amount.
extern const Mod customPanModulator;

}  // namespace FluidS

#endif
