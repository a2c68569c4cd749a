#ifndef RIR_PANKNOB_H
#define RIR_PANKNOB_H

#include "knob.h"

namespace Rir {

// A plain knob under its own name.
class PanKnob : public Knob
{
    Q_OBJECT

public:
    explicit PanKnob(QWidget* parent = nullptr) : Knob(parent) {}
};

}  // namespace Rir

#endif
