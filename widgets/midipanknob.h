#ifndef RIR_MIDIPANKNOB_H
#define RIR_MIDIPANKNOB_H

#include "knob.h"

namespace Rir {

// A pan knob over the MIDI range, with a centre mark.
class MidiPanKnob : public Knob
{
    Q_OBJECT

public:
    explicit MidiPanKnob(QWidget* parent = nullptr) : Knob(parent)
    {
        setCenter(true);
        setMinValue(-64.0);
        setMaxValue(63.0);
        setLineStep(1.0);
        setPageStep(10.0);
    }
};

}  // namespace Rir

#endif
