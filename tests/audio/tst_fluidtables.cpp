/*
 * Checks the unit conversions, generator scaling and modulator arithmetic of the synth against
 * values worked out by hand. No font is loaded and no audio rendered: the tests build channels and
 * voices directly on an initialised Fluid and set their fields before asking for a result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "midi/fluid/channel.h"
#include "midi/fluid/conv.h"
#include "midi/fluid/fluid.h"
#include "midi/fluid/gen.h"
#include "midi/fluid/mod.h"
#include "midi/fluid/voice.h"

namespace tst_fluidtables {

using namespace FluidS;

class FluidTables : public ::testing::Test
{
protected:
    // Runs before each test body on a new Fluid, so no test sees the state of another.
    void SetUp() override { fluid.init(44100.0f); }
    Fluid fluid;
};

TEST_F(FluidTables, Conversions)
{
    // Attenuation below 0 is held at full level, and above 960 centibels it is silence.
    EXPECT_FLOAT_EQ(fluid_cb2amp(-5), 1.0f);
    EXPECT_FLOAT_EQ(fluid_cb2amp(961), 0.0f);
    // The fraction is dropped: 200 centibels is 10^(-200/200) = 0.1, while 200.7 would give about
    // 0.0992.
    EXPECT_NEAR(fluid_cb2amp(200.7f), 0.1f, 1e-6);
    EXPECT_FLOAT_EQ(fluid_atten2amp(1441), 0.0f);
    // The pan curve is a quarter sine over about 1000 steps, so the centre is slightly below the
    // equal-power value of 0.7071.
    const float centre = float(std::sin(500 * M_PI / 2002));
    EXPECT_NEAR(centre, 0.7066f, 1e-4);
    EXPECT_FLOAT_EQ(fluid_pan(0, 1), centre);
    EXPECT_FLOAT_EQ(fluid_pan(0, 0), centre);
    EXPECT_FLOAT_EQ(fluid_pan(500, 0), float(std::sin(1000 * M_PI / 2002)));
    EXPECT_FLOAT_EQ(fluid_pan(500, 1), 0.0f);
    EXPECT_FLOAT_EQ(fluid_concave(127), 1.0f);
    EXPECT_FLOAT_EQ(fluid_convex(0), 0.0f);
    EXPECT_FLOAT_EQ(fluid_tc2sec_delay(-32768), 0.0f);
    // Times outside the allowed range are clamped, here to -12000 and below to 8000. Only -32768
    // means no delay at all.
    EXPECT_FLOAT_EQ(fluid_tc2sec_delay(-20000), fluid_tc2sec(-12000));
    EXPECT_FLOAT_EQ(fluid_tc2sec_attack(9000), fluid_tc2sec(8000));
    // 6900 cents is key 69, the A at 440 Hz.
    EXPECT_NEAR(fluid_act2hz(6900), 440.0f, 0.1f);
}

TEST_F(FluidTables, GeneratorScaling)
{
    EXPECT_FLOAT_EQ(fluid_gen_scale_nrpn(GEN_FILTERFC, 16383), 16382.0f);
    // The NRPN centre is 8192 and each generator has its own factor: (0 - 8192) * 4 = -32768 here,
    // (16383 - 8192) * 2 = 16382 above.
    EXPECT_FLOAT_EQ(fluid_gen_scale_nrpn(GEN_MODLFOFREQ, 0), -32768.0f);
    EXPECT_FLOAT_EQ(fluid_gen_scale_nrpn(GEN_PAN, 8192), 0.0f);
    // A fraction is spread over the range of the generator: -500 + 0.75 * 1000 = 250.
    EXPECT_FLOAT_EQ(fluid_gen_scale(GEN_PAN, 0.75f), 250.0f);
    Generator gens[GEN_LAST];
    fluid_gen_set_default_values(gens);
    EXPECT_EQ(gens[GEN_FILTERFC].val, 13500.0);
    EXPECT_EQ(gens[GEN_MODLFOFREQ].val, 0.0);
    EXPECT_EQ(gens[GEN_OVERRIDEROOTKEY].val, -1.0);
}

TEST_F(FluidTables, DefaultModulatorValues)
{
    Channel channel(&fluid, 0);
    Voice voice(&fluid);
    voice.init(nullptr, &channel, 60, 127, 0, 0.0);
    // Velocity 127 adds no attenuation; velocity 1 adds 960 × concave(126).
    EXPECT_FLOAT_EQ(defaultModulators[0].get_value(&channel, &voice), 0.0f);
    voice.vel = 1;
    EXPECT_FLOAT_EQ(defaultModulators[0].get_value(&channel, &voice), float(960.0 * fluid_concave(126)));
    // The velocity-to-filter modulator is always off.
    EXPECT_FLOAT_EQ(defaultModulators[1].get_value(&channel, &voice), 0.0f);
    EXPECT_FLOAT_EQ(defaultModulators[1].get_value(nullptr, &voice), 0.0f);

    // A centred pitch wheel mapped bipolar is 0 in either slot; full up is about 1.
    Mod wheel1;
    wheel1.set_source1(FLUID_MOD_PITCHWHEEL, FLUID_MOD_BIPOLAR);
    wheel1.set_source2(FLUID_MOD_NONE, 0);
    wheel1.amount = 1.0;
    Mod wheel2;
    wheel2.set_source1(FLUID_MOD_VELOCITY, 0);
    wheel2.set_source2(FLUID_MOD_PITCHWHEEL, FLUID_MOD_BIPOLAR);
    wheel2.amount = 1.0;
    // Full velocity makes the first factor of wheel2 equal to 1, so its result shows the wheel
    // alone.
    voice.vel = 127;
    channel.pitchBendValue = 8192;
    EXPECT_FLOAT_EQ(wheel1.get_value(&channel, &voice), 0.0f);
    EXPECT_FLOAT_EQ(wheel2.get_value(&channel, &voice), 0.0f);
    channel.pitchBendValue = 16383;
    // The top wheel value is one step short of the full 16384, hence the tolerance.
    EXPECT_NEAR(wheel1.get_value(&channel, &voice), 1.0f, 1e-3);
    EXPECT_NEAR(wheel2.get_value(&channel, &voice), 1.0f, 1e-3);
    // A wheel sensitivity of 12 out of 127 turns 12700 cents into 1200, one octave.
    EXPECT_NEAR(defaultModulators[9].get_value(&channel, &voice), 12700.0f * 12 / 127, 2.0);
}

TEST_F(FluidTables, AddModulatorModes)
{
    Voice voice(&fluid);
    voice.init(nullptr, nullptr, 60, 100, 0, 0.0);
    Mod m;
    m.set_source1(1, FLUID_MOD_CC);
    m.set_dest(GEN_FILTERFC);
    m.amount = 100.0;
    voice.add_mod(&m, FLUID_VOICE_DEFAULT);
    // Source and destination equal those of the stored modulator, so the amounts are summed into
    // one entry: 100 + 100.
    voice.add_mod(&m, FLUID_VOICE_ADD);
    ASSERT_EQ(voice.modCount, 1);
    EXPECT_EQ(voice.mods[0].amount, 200.0);
    Mod other = m;
    other.amount = 30.0;
    voice.add_mod(&other, FLUID_VOICE_OVERWRITE);
    ASSERT_EQ(voice.modCount, 1);
    EXPECT_EQ(voice.mods[0].amount, 30.0);
    // Default mode always appends, up to 64.
    voice.add_mod(&m, FLUID_VOICE_DEFAULT);
    EXPECT_EQ(voice.modCount, 2);
    for (int i = 2; i < 70; ++i) {
        Mod d;
        // Every source number is new, so nothing merges and each call needs a slot. Two are taken,
        // so 2 to 63 fill the table and the later ones are dropped.
        d.set_source1(i, FLUID_MOD_CC);
        d.set_dest(GEN_PAN);
        d.amount = i;
        voice.add_mod(&d, FLUID_VOICE_ADD);
    }
    EXPECT_EQ(voice.modCount, FLUID_NUM_MOD);
    EXPECT_EQ(voice.mods[FLUID_NUM_MOD - 1].src1, 63);
    // An unknown direct source is ignored.
    Mod bad;
    bad.set_source1(5, 0);
    // A new voice is needed, as the full one would refuse any modulator.
    Voice fresh(&fluid);
    fresh.init(nullptr, nullptr, 60, 100, 0, 0.0);
    fresh.add_mod(&bad, FLUID_VOICE_DEFAULT);
    EXPECT_EQ(fresh.modCount, 0);
}

}  // namespace tst_fluidtables
