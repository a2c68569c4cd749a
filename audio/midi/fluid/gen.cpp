/*
 * Holds the limits and defaults of the generators and turns them into start values and scaled
 * amounts. fluid_gen_init fills a generator array in two passes, first the defaults and then the
 * channel's own offsets, while the two scale functions map a controller value to generator units.
 * The scale functions index fluid_gen_info directly, so a generator number must lie in 0..GEN_LAST
 * - 1.
 */
#include "midi/fluid/gen.h"

#include "midi/fluid/channel.h"

namespace FluidS {

// Indexed by generator number, so the rows must stay in the order of the GEN_ constants. The third
// column is the NRPN scale, followed by minimum, maximum and default. GEN_KEYNUM, GEN_VELOCITY and
// GEN_OVERRIDEROOTKEY default to -1, outside their 0..127 range, which keeps the default distinct
// from a real key or velocity.
const GenInfo fluid_gen_info[GEN_LAST] = {
    { GEN_STARTADDROFS, 1, 1, 0.0f, 1e10f, 0.0f },
    { GEN_ENDADDROFS, 1, 1, -1e10f, 0.0f, 0.0f },
    { GEN_STARTLOOPADDROFS, 1, 1, -1e10f, 1e10f, 0.0f },
    { GEN_ENDLOOPADDROFS, 1, 1, -1e10f, 1e10f, 0.0f },
    { GEN_STARTADDRCOARSEOFS, 0, 1, 0.0f, 1e10f, 0.0f },
    { GEN_MODLFOTOPITCH, 1, 2, -12000.0f, 12000.0f, 0.0f },
    { GEN_VIBLFOTOPITCH, 1, 2, -12000.0f, 12000.0f, 0.0f },
    { GEN_MODENVTOPITCH, 1, 2, -12000.0f, 12000.0f, 0.0f },
    { GEN_FILTERFC, 1, 2, 1500.0f, 13500.0f, 13500.0f },
    { GEN_FILTERQ, 1, 1, 0.0f, 960.0f, 0.0f },
    { GEN_MODLFOTOFILTERFC, 1, 2, -12000.0f, 12000.0f, 0.0f },
    { GEN_MODENVTOFILTERFC, 1, 2, -12000.0f, 12000.0f, 0.0f },
    { GEN_ENDADDRCOARSEOFS, 0, 1, -1e10f, 0.0f, 0.0f },
    { GEN_MODLFOTOVOL, 1, 1, -960.0f, 960.0f, 0.0f },
    { GEN_UNUSED1, 0, 0, 0.0f, 0.0f, 0.0f },
    { GEN_CHORUSSEND, 1, 1, 0.0f, 1000.0f, 0.0f },
    { GEN_REVERBSEND, 1, 1, 0.0f, 1000.0f, 0.0f },
    { GEN_PAN, 1, 1, -500.0f, 500.0f, 0.0f },
    { GEN_UNUSED2, 0, 0, 0.0f, 0.0f, 0.0f },
    { GEN_UNUSED3, 0, 0, 0.0f, 0.0f, 0.0f },
    { GEN_UNUSED4, 0, 0, 0.0f, 0.0f, 0.0f },
    { GEN_MODLFODELAY, 1, 2, -12000.0f, 5000.0f, -12000.0f },
    { GEN_MODLFOFREQ, 1, 4, -16000.0f, 4500.0f, 0.0f },
    { GEN_VIBLFODELAY, 1, 2, -12000.0f, 5000.0f, -12000.0f },
    { GEN_VIBLFOFREQ, 1, 4, -16000.0f, 4500.0f, 0.0f },
    { GEN_MODENVDELAY, 1, 2, -12000.0f, 5000.0f, -12000.0f },
    { GEN_MODENVATTACK, 1, 2, -12000.0f, 8000.0f, -12000.0f },
    { GEN_MODENVHOLD, 1, 2, -12000.0f, 5000.0f, -12000.0f },
    { GEN_MODENVDECAY, 1, 2, -12000.0f, 8000.0f, -12000.0f },
    { GEN_MODENVSUSTAIN, 0, 1, 0.0f, 1000.0f, 0.0f },
    { GEN_MODENVRELEASE, 1, 2, -12000.0f, 8000.0f, -12000.0f },
    { GEN_KEYTOMODENVHOLD, 0, 1, -1200.0f, 1200.0f, 0.0f },
    { GEN_KEYTOMODENVDECAY, 0, 1, -1200.0f, 1200.0f, 0.0f },
    { GEN_VOLENVDELAY, 1, 2, -12000.0f, 5000.0f, -12000.0f },
    { GEN_VOLENVATTACK, 1, 2, -12000.0f, 8000.0f, -12000.0f },
    { GEN_VOLENVHOLD, 1, 2, -12000.0f, 5000.0f, -12000.0f },
    { GEN_VOLENVDECAY, 1, 2, -12000.0f, 8000.0f, -12000.0f },
    { GEN_VOLENVSUSTAIN, 0, 1, 0.0f, 1440.0f, 0.0f },
    { GEN_VOLENVRELEASE, 1, 2, -12000.0f, 8000.0f, -12000.0f },
    { GEN_KEYTOVOLENVHOLD, 0, 1, -1200.0f, 1200.0f, 0.0f },
    { GEN_KEYTOVOLENVDECAY, 0, 1, -1200.0f, 1200.0f, 0.0f },
    { GEN_INSTRUMENT, 0, 0, 0.0f, 0.0f, 0.0f },
    { GEN_RESERVED1, 0, 0, 0.0f, 0.0f, 0.0f },
    { GEN_KEYRANGE, 0, 0, 0.0f, 127.0f, 0.0f },
    { GEN_VELRANGE, 0, 0, 0.0f, 127.0f, 0.0f },
    { GEN_STARTLOOPADDRCOARSEOFS, 0, 1, -1e10f, 1e10f, 0.0f },
    { GEN_KEYNUM, 1, 0, 0.0f, 127.0f, -1.0f },
    { GEN_VELOCITY, 1, 1, 0.0f, 127.0f, -1.0f },
    { GEN_ATTENUATION, 1, 1, 0.0f, 1440.0f, 0.0f },
    { GEN_RESERVED2, 0, 0, 0.0f, 0.0f, 0.0f },
    { GEN_ENDLOOPADDRCOARSEOFS, 0, 1, -1e10f, 1e10f, 0.0f },
    { GEN_COARSETUNE, 0, 1, -120.0f, 120.0f, 0.0f },
    { GEN_FINETUNE, 0, 1, -99.0f, 99.0f, 0.0f },
    { GEN_SAMPLEID, 0, 0, 0.0f, 0.0f, 0.0f },
    { GEN_SAMPLEMODE, 0, 0, 0.0f, 0.0f, 0.0f },
    { GEN_RESERVED3, 0, 0, 0.0f, 0.0f, 0.0f },
    { GEN_SCALETUNE, 0, 1, 0.0f, 1200.0f, 100.0f },
    { GEN_EXCLUSIVECLASS, 0, 0, 0.0f, 0.0f, 0.0f },
    { GEN_OVERRIDEROOTKEY, 1, 0, 0.0f, 127.0f, -1.0f },
    { GEN_PITCH, 1, 0, 0.0f, 127.0f, 0.0f },
};

// The array must have room for GEN_LAST entries; whatever they held before is overwritten.
void fluid_gen_set_default_values(Generator* gen)
{
    for (int i = 0; i < GEN_LAST; ++i) {
        gen[i].flags = GEN_UNUSED;
        gen[i].mod = 0.0;
        gen[i].nrpn = 0.0;
        gen[i].val = fluid_gen_info[i].def;
    }
}

void fluid_gen_init(Generator* gen, Channel* channel)
{
    fluid_gen_set_default_values(gen);
    // Without a channel the plain defaults stand and the NRPN offsets stay 0.
    if (!channel) {
        return;
    }
    for (int i = 0; i < GEN_LAST; ++i) {
        gen[i].nrpn = channel->gen[i];
        // Marks the channel's value as absolute; otherwise the flag remains GEN_UNUSED from the
        // reset above.
        if (channel->genAbs[i]) {
            gen[i].flags = GEN_ABS_NRPN;
        }
    }
}

// Maps 0..1 linearly onto the generator's range: 0.75 for GEN_PAN gives -500 + 0.75 * 1000 = 250.
// The value is not clamped, so input outside 0..1 lands outside the range.
float fluid_gen_scale(int gen, float value)
{
    return fluid_gen_info[gen].min + value * (fluid_gen_info[gen].max - fluid_gen_info[gen].min);
}

// Centres 14-bit data on 8192 and multiplies by the row's scale: 8292 for GEN_FILTERFC gives 100 *
// 2 = 200. Rows with scale 0, such as GEN_KEYNUM, yield 0 for any data.
float fluid_gen_scale_nrpn(int gen, int data)
{
    float value = float(data) - 8192.0f;
    if (value < -8192.0f) {
        value = -8192.0f;
    } else if (value > 8192.0f) {
        value = 8192.0f;
    }
    return value * float(fluid_gen_info[gen].nrpn_scale);
}

}  // namespace FluidS
