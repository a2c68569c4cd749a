#ifndef CV_NOEFFECTGUI_H
#define CV_NOEFFECTGUI_H

#include "effects/effectgui.h"

namespace Cv {

// The panel of the pass-through effect: a label and nothing to set.
class NoEffectGui : public EffectGui
{
    Q_OBJECT

public:
    explicit NoEffectGui(Effect* effect, QWidget* parent = nullptr);
    void updateValues() override {}
};

}  // namespace Cv

#endif
