#include "effects/effectgui.h"

#include "effects/effect.h"

namespace Cv {

void EffectGui::valueChanged(const QString& name, double v)
{
    // A NaN differs from everything, itself included.
    if (!(v == _effect->value(name))) {
        _effect->setValue(name, v);
        emit valueChanged();
    }
}

void EffectGui::valueChanged(double v, int idx)
{
    if (!(v == _effect->nvalue(idx))) {
        _effect->setNValue(idx, v);
        emit valueChanged();
    }
}

}  // namespace Cv
