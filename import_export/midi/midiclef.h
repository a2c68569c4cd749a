#ifndef CV_MIDICLEF_H
#define CV_MIDICLEF_H

namespace Cv {

class Staff;

// Clefs of imported staves.
namespace MidiClef {

void createClefs(Staff* staff, int indexOfOperation, bool isDrumTrack);

}  // namespace MidiClef
}  // namespace Cv

#endif
