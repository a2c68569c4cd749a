/*
 * Copies the stereo input to the output, offers no parameters, and makes its panel on the first
 * request for which synthesizerPanels has a maker.
 */
#include "effects/noeffect.h"

#include <cstring>

#include "synthesizerpanels.h"

namespace Cv {

void NoEffect::process(int frames, float* in, float* out)
{
    if (frames > 0) {
        std::memcpy(out, in, sizeof(float) * 2 * size_t(frames));
    }
}

const std::vector<ParDescr>& NoEffect::parDescr() const
{
    static const std::vector<ParDescr> none;
    return none;
}

EffectGui* NoEffect::gui()
{
    if (!_gui && synthesizerPanels.noEffect) {
        _gui = synthesizerPanels.noEffect(this);
    }
    return _gui;
}

}  // namespace Cv
