/*
 * Ignores parameter writes and reads a value by index as 0.
 */
#ifndef CV_NOEFFECT_H
#define CV_NOEFFECT_H

#include "effects/effect.h"

namespace Cv {

// The pass-through effect of an empty slot.
class NoEffect : public Effect
{
    Q_OBJECT

public:
    using Effect::value;

    void setNValue(int, double) override {}
    void process(int frames, float* in, float* out) override;
    const char* name() const override { return "NoEffect"; }
    const std::vector<ParDescr>& parDescr() const override;
    // This override would hide the lookup by name, so the using line above brings it back.
    double value(int) const override { return 0.0; }
    EffectGui* gui() override;
};

}  // namespace Cv

#endif
