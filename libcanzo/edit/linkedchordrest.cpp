// Chords and rests added to, and lengthened or shortened in, every linked
// staff.

#include "score.h"
#include "chordrest.h"
#include "measure.h"
#include "segment.h"
#include "durationtype.h"
#include "undo/undo.h"

namespace Cv {

void Score::undoAddCR(ChordRest* cr, Measure* measure, const Fraction& tick)
{
    Segment* seg = measure->undoGetSegment(SegmentType::ChordRest, tick);
    cr->setParent(seg);
    undoAddElement(cr);
}

void Score::undoChangeChordRestLen(ChordRest* cr, const TDuration& d)
{
    cr->undoChangeProperty(Pid::DURATION_TYPE, QVariant::fromValue(d));
    cr->undoChangeProperty(Pid::DURATION, QVariant::fromValue(d.fraction()));
}

}  // namespace Cv
