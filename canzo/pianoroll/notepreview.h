#ifndef CV_NOTEPREVIEW_H
#define CV_NOTEPREVIEW_H

namespace Cv {

class Staff;

// The keyboards' previews: a pitch sounded on the first channel of the
// staff's main instrument, velocity 80, until all are silenced. The
// sequencer silences what sounds before it starts one; a pitch outside
// 0-127, a missing staff or sequencer start nothing.
void startNotePreview(const Staff* staff, int pitch);
// Silences every channel, whatever started the sound.
void stopNotePreviews();

}  // namespace Cv

#endif
