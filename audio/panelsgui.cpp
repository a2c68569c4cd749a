// Fills the table of synthesizer and effect panels as the program starts,
// so that the audio side, which knows no widgets, can have them made.

#include "synthesizerpanels.h"

#include "effects/compressorgui.h"
#include "effects/noeffect.h"
#include "effects/noeffectgui.h"
#include "effects/zitaeffectgui.h"
#include "mastersynthesizer.h"
#include "midi/fluid/fluidgui.h"
#include "synthesizergui.h"
#include "ziraduvu/ziraduvugui.h"

namespace Cv {

namespace {

const bool panelsRegistered = [] {
    synthesizerPanels.fluid = [](FluidS::Fluid* f) -> SynthesizerGui* { return new FluidS::FluidGui(f); };
    synthesizerPanels.ziraduvu = [](Ziraduvu* z) -> SynthesizerGui* { return new ZiraduvuGui(z); };
    synthesizerPanels.noEffect = [](NoEffect* e) -> EffectGui* {
        auto gui = new NoEffectGui(e);
        gui->setGeometry(0, 0, 644, 79);
        return gui;
    };
    synthesizerPanels.zitaReverb = [](ZitaReverb* e) -> EffectGui* {
        auto gui = new ZitaEffectGui(e);
        gui->setGeometry(0, 0, 640, 79);
        return gui;
    };
    synthesizerPanels.compressor = [](Compressor* e) -> EffectGui* { return new CompressorGui(e); };
    synthesizerPanels.connectToMaster = [](SynthesizerGui* gui, MasterSynthesizer* master) {
        QObject::connect(gui, &SynthesizerGui::sfChanged, master, &MasterSynthesizer::sfChanged,
                         Qt::UniqueConnection);
    };
    synthesizerPanels.deletePanel = [](SynthesizerGui* gui) { delete gui; };
    return true;
}();

}  // namespace

}  // namespace Cv
