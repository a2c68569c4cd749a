/*
 * Keeps the state of one MIDI channel and passes changes on to the synth, which applies them to
 * the channel's sounding voices. setcc stores a value first and then acts on it, because several
 * controllers work as a sequence whose later steps read earlier ones back from cc. Calls to the
 * synth use channum to pick the voices. A bank controller changes just the bank number; the preset
 * follows when a program is chosen.
 */
#include "midi/fluid/channel.h"

#include "midi/fluid/fluid.h"
#include "midi/fluid/mod.h"
#include "midi/fluid/preset.h"

namespace FluidS {

Channel::Channel(Fluid* s, int num)
    : synth(s), channum(num)
{
    // These arrays have no initial values of their own, so they are filled before reset can use
    // them.
    for (int i = 0; i < 128; ++i) {
        cc[i] = 0;
        keyPressure[i] = 0;
    }
    for (int i = 0; i < GEN_LAST; ++i) {
        gen[i] = 0.0f;
        genAbs[i] = 0;
    }
    reset();
}

void Channel::init()
{
    sfontnum = 0;
    // Bank and program survive a reset. The lookup is exact, without the fallbacks of
    // Fluid::programPreset, so the preset may become null.
    setPreset(synth ? synth->find_preset(banknum, prognum) : nullptr);
    interpMethod = 4;
    nrpnSelect = 0;
}

void Channel::initCtrl()
{
    channelPressure = 0;
    pitchBendValue = 8192;
    pitchWheelSensitivity = 12;
    bankMSB = 0;
    for (int i = 0; i < GEN_LAST; ++i) {
        gen[i] = 0.0f;
        genAbs[i] = 0;
    }
    for (int i = 0; i < 128; ++i) {
        setKeyPressure(i, 80);
        cc[i] = 0;
    }
    cc[7] = 127;
    cc[10] = 64;
    cc[11] = 127;
    cc[39] = 0;
    cc[42] = 64;
    cc[43] = 127;
}

void Channel::reset()
{
    init();
    initCtrl();
}

void Channel::setPreset(Preset* p)
{
    // Samples are loaded before the preset is stored; setting the current preset again loads
    // nothing.
    if (p != preset) {
        if (p) {
            p->loadSamples();
        }
        preset = p;
    }
}

int Channel::getCC(int num) const
{
    return num >= 0 && num < 128 ? cc[num] : 0;
}

void Channel::setcc(int num, int value)
{
    if (num < 0 || num > 127) {
        return;
    }
    cc[num] = int16_t(value);
    switch (num) {
    case 0:
        bankMSB = (unsigned char)(value & 0x7f);
        // Bank select high then low: CC 0 = 1 gives bank 128, and CC 32 = 3 after it gives 131.
        banknum = unsigned(bankMSB) * 128;
        break;
    case 32:
        banknum = unsigned(value & 0x7f) + unsigned(bankMSB) * 128;
        break;
    case 6:
        // The low seven bits come from CC 38, so it must arrive before CC 6: 64 here with 0 there
        // gives 8192.
        if (cc[99] == 120 && cc[98] <= 99 && nrpnSelect < GEN_LAST) {
            const int data = (value << 7) + cc[38];
            synth->set_gen(channum, nrpnSelect, fluid_gen_scale_nrpn(nrpnSelect, data));
        }
        break;
    case 64:
        if (value <= 63) {
            synth->damp_voices(channum);
        }
        break;
    case 98:
        // Steps add up to a generator number: 100 and then 5 select 105. Data entry needs the last
        // step to be 99 or less.
        if (cc[99] == 120) {
            int add = -1;
            if (value == 100) {
                add = 100;
            } else if (value == 101) {
                add = 1000;
            } else if (value == 102) {
                add = 10000;
            } else if (value <= 99) {
                add = value;
            }
            if (add >= 0) {
                nrpnSelect = int16_t(int(nrpnSelect) + add);
            }
        }
        break;
    case 99:
        cc[98] = 0;
        nrpnSelect = 0;
        break;
    case 100:
        // Choosing a registered parameter ends the generator selection, so a later CC 6 no longer
        // reaches a generator.
        cc[98] = 0;
        cc[99] = 0;
        nrpnSelect = 0;
        break;
    case 101:
        break;
    case 120:
        synth->all_sounds_off(channum);
        break;
    case 121:
        initCtrl();
        synth->modulate_voices_all(channum);
        break;
    case 123:
        synth->all_notes_off(channum);
        break;
    default:
        synth->modulate_voices(channum, true, num);
        break;
    }
}

void Channel::pitchBend(int val)
{
    pitchBendValue = int16_t(val);
    synth->modulate_voices(channum, false, FLUID_MOD_PITCHWHEEL);
}

void Channel::setChannelPressure(int val)
{
    channelPressure = int16_t(val);
    synth->modulate_voices(channum, false, FLUID_MOD_CHANNELPRESSURE);
}

void Channel::setKeyPressure(int key, int val)
{
    if (key < 0 || key > 127) {
        return;
    }
    keyPressure[key] = int16_t(val);
    synth->modulate_voices(channum, false, FLUID_MOD_KEYPRESSURE);
}

void Channel::pitchWheelSens(int val)
{
    pitchWheelSensitivity = int16_t(val);
    synth->modulate_voices(channum, false, FLUID_MOD_PITCHWHEELSENS);
}

int Channel::getFromKeyPortamento() const
{
    return synth ? synth->fromKey : -1;
}

}  // namespace FluidS
