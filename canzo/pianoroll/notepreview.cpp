/*
 * Sounds and silences single pitches through the global sequencer. Each start looks up the staff's
 * channel afresh; stopping passes -1 for the channel, so it needs neither the staff nor the pitch.
 */
#include "notepreview.h"

#include "appglobals.h"
#include "instruments/channel.h"
#include "instruments/instrument.h"
#include "model/part.h"
#include "seq.h"
#include "model/staff.h"

namespace Cv {

void startNotePreview(const Staff* staff, int pitch)
{
    const Instrument* instrument = staff ? staff->part()->instrument(Fraction(-1, 1)) : nullptr;
    const Channel* channel = instrument ? instrument->channel(0) : nullptr;
    if (seq && channel && pitch >= 0 && pitch < 128) {
        seq->startNote(channel->channel(), pitch, 80, 0, 0.0);
    }
}

void stopNotePreviews()
{
    if (seq) {
        seq->stopNotes(-1, false);
    }
}

}  // namespace Cv
