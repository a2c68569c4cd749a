#ifndef CV_MIDISWING_H
#define CV_MIDISWING_H

#include <QString>

#include "midioperationenums.h"

namespace Cv {

class Staff;

// Swing and shuffle in imported staves.
namespace Swing {

// "Swing" for 1, "Shuffle" for 2, else empty.
QString swingCaption(MidiOperations::Swing swingType);
// Writes swung beats of the staff as straight eighths and names the swing at the start.
void detectSwing(Staff* staff, MidiOperations::Swing swingType);

}  // namespace Swing
}  // namespace Cv

#endif
