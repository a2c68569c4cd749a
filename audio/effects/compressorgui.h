#ifndef CV_COMPRESSORGUI_H
#define CV_COMPRESSORGUI_H

#include "effects/effectgui.h"

class QDoubleSpinBox;

namespace Rir {
class Knob;
}

namespace Cv {

class Compressor;

// The compressor's panel: per parameter a knob over a spin box, the two
// mirroring each other; the knob writes the real value into the compressor.
class CompressorGui : public EffectGui
{
    Q_OBJECT

public:
    explicit CompressorGui(Compressor* compressor, QWidget* parent = nullptr);
    void updateValues() override;

private:
    Rir::Knob* _knobs[7];
    QDoubleSpinBox* _spinBoxes[7];
};

}  // namespace Cv

#endif
