#ifndef CV_SYNTHESIZERPANELS_H
#define CV_SYNTHESIZERPANELS_H

class Ziraduvu;

namespace FluidS {
class Fluid;
}

namespace Cv {

class Compressor;
class EffectGui;
class MasterSynthesizer;
class NoEffect;
class SynthesizerGui;
class ZitaReverb;

// The settings panels of the built-in synthesizers and effects are widgets,
// made where the widgets are linked (audio's panel sources fill this table
// as the program starts); a program without them has no panels, and the
// synthesizers' gui() give null.
struct SynthesizerPanels {
    SynthesizerGui* (*fluid)(FluidS::Fluid*) = nullptr;
    SynthesizerGui* (*ziraduvu)(Ziraduvu*) = nullptr;
    EffectGui* (*noEffect)(NoEffect*) = nullptr;
    EffectGui* (*zitaReverb)(ZitaReverb*) = nullptr;
    EffectGui* (*compressor)(Compressor*) = nullptr;
    // Passes the changes of the sound fonts the panel makes on to the
    // master synthesizer's signal.
    void (*connectToMaster)(SynthesizerGui*, MasterSynthesizer*) = nullptr;
    // Deletes a panel the table made.
    void (*deletePanel)(SynthesizerGui*) = nullptr;
};

extern SynthesizerPanels synthesizerPanels;

}  // namespace Cv

#endif
