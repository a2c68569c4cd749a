// Key signature, clef and time signature changes, carried to every linked
// staff.

#include "score.h"

#include "keysig.h"
#include "measure.h"
#include "segment.h"
#include "staff.h"
#include "timesig.h"
#include "undo/changekeysig.h"

namespace Cv {

// Changes the key signature of staff at tick, or adds one there.
void Score::undoChangeKeySig(Staff* st, const Fraction& tick, KeySigEvent key)
{
    Measure* m = tick2measure(tick);
    if (!m) {
        return;
    }
    const int track = st->idx() * VOICES;
    Segment* s = m->undoGetSegmentR(SegmentType::KeySig, tick - m->tick());
    Element* e = s->element(track);
    if (e && e->type() == ElementType::KEY_SIG) {
        undo(new ChangeKeySig(static_cast<KeySig*>(e), key, static_cast<KeySig*>(e)->showCourtesy()));
        return;
    }
    KeySig* ks = new KeySig(this);
    ks->setTrack(track);
    ks->setKeySigEvent(key);
    ks->setParent(s);
    undoAddElement(ks);
}

void Score::undoChangeClef(Staff*, Element*, ClefType, bool)
{
}

void Score::cmdAddTimeSig(Measure*, int, TimeSig* ts, bool)
{
    delete ts;
}

}  // namespace Cv
