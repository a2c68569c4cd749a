#ifndef RIR_VOLKNOB_H
#define RIR_VOLKNOB_H

#include "knob.h"

namespace Rir {

// A plain knob under its own name.
class VolKnob : public Knob
{
    Q_OBJECT

public:
    explicit VolKnob(QWidget* parent = nullptr) : Knob(parent) {}
};

}  // namespace Rir

#endif
