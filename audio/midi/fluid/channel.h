/*
 * Declares the per-channel state that Fluid reads and writes directly as well as through the
 * methods. The channel points to its synth and its preset and deletes neither.
 */
#ifndef FLUIDS_CHANNEL_H
#define FLUIDS_CHANNEL_H

#include <cstdint>

#include "midi/fluid/gen.h"

namespace FluidS {

class Fluid;
class Preset;

// One MIDI channel of the SoundFont engine.
class Channel
{
public:
    Channel(Fluid* synth, int num);

    void init();
    void initCtrl();
    void reset();

    void setcc(int ctrl, int val);
    int getCC(int num) const;
    void pitchBend(int val);
    void setChannelPressure(int val);
    void setKeyPressure(int key, int val);
    void pitchWheelSens(int val);
    void setPreset(Preset* p);
    Preset* getPreset() const { return preset; }
    int getFromKeyPortamento() const;

    int getNum() const { return channum; }
    void setSfontnum(unsigned v) { sfontnum = v; }
    unsigned getSfontnum() const { return sfontnum; }
    // Changes the number alone; the sounding preset stays until setPreset or a program change.
    void setBanknum(unsigned v) { banknum = v; }
    unsigned getBanknum() const { return banknum; }
    void setPrognum(unsigned v) { prognum = v; }
    unsigned getPrognum() const { return prognum; }
    int getInterpMethod() const { return interpMethod; }
    void setInterpMethod(int m) { interpMethod = m; }

    Fluid* synth;
    unsigned sfontnum = 0;
    unsigned banknum = 0;
    unsigned prognum = 0;
    Preset* preset = nullptr;
    int channum;
    int16_t channelPressure = 0;
    int16_t pitchBendValue = 8192;
    int16_t pitchWheelSensitivity = 12;
    int16_t cc[128];
    int16_t keyPressure[128];
    unsigned char bankMSB = 0;
    int interpMethod = 4;
    // Sum of the CC 98 steps since it was last cleared; CC 6 uses it as the generator index.
    int16_t nrpnSelect = 0;
    float gen[GEN_LAST];
    // 1 where the gen value was set as absolute, otherwise 0.
    char genAbs[GEN_LAST];
};

}  // namespace FluidS

#endif
