/*
 * Exchanges a key signature's event and courtesy flag with the stored ones, brings the staff's key
 * list and the segment into line, and asks for layout as far as the key holds.
 */
#include "undo/changekeysig.h"

#include "signatures/keysig.h"
#include "model/masterscore.h"
#include "model/measurebase.h"
#include "model/segment.h"
#include "model/staff.h"

namespace Cv {

void ChangeKeySig::flip(EditData*)
{
    Segment* segment = _keysig->segment();
    const Fraction tick = segment->tick();
    Staff* staff = _keysig->staff();
    // Read before the key list is altered below. If no change stood here and one is entered, the
    // stored flag becomes false and the next flip removes it again.
    const bool hadChange = staff->currentKeyTick(tick) == tick;

    const KeySigEvent oldEvent = _keysig->keySigEvent();
    const bool oldCourtesy = _keysig->showCourtesy();
    _keysig->setKeySigEvent(_event);
    _keysig->setShowCourtesy(_showCourtesy);

    if (_evtInStaff) {
        staff->setKey(tick, _event);
        segment->setEnabled(true);
        segment->setHeader(false);
    } else {
        if (hadChange) {
            staff->removeKey(tick);
        }
        segment->setEnabled(false);
        // Only a segment at the very start of its measure counts as a header.
        segment->setHeader(segment->rtick().isZero());
    }

    _event = oldEvent;
    _showCourtesy = oldCourtesy;
    _evtInStaff = hadChange;

    _keysig->triggerLayout();
    // the key holds up to the next change, or to the score's end
    MasterScore* ms = _keysig->masterScore();
    Fraction until = staff->nextKeyTick(tick);
    // A negative tick means that no later key change follows.
    if (until < Fraction(0, 1) && ms->last()) {
        until = ms->last()->endTick();
    }
    ms->setLayout(until, staff->idx(), nullptr);
}

}  // namespace Cv
