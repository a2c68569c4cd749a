#ifndef CV_MIDISWING_H
#define CV_MIDISWING_H

#include "midioperationenums.h"

namespace Cv {

class Staff;

// Swing and shuffle in imported staves.
namespace Swing {

void detectSwing(Staff* staff, MidiOperations::Swing swingType);

}  // namespace Swing
}  // namespace Cv

#endif
