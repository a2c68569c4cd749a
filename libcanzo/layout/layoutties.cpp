#include "layout/layoutties.h"

#include "chord.h"
#include "note.h"
#include "shape.h"
#include "system.h"
#include "tie.h"
#include "tiesegment.h"

namespace Cv {

static void addTieSegmentToSkyline(TieSegment* ts, SysStaff* staff)
{
    if (ts && ts->visible() && !ts->flag(ElementFlag::NO_AUTOPLACE)) {
        staff->skyline().add(ts->shape().translated(ts->pos()));
    }
}

void layoutTies(Chord* ch, System* system, const Fraction& stick)
{
    SysStaff* staff = system->staff(ch->staffIdx());
    if (!staff || !staff->show()) {
        return;
    }
    for (Note* note : ch->notes()) {
        if (Tie* t = note->tieFor()) {
            addTieSegmentToSkyline(t->layoutFor(system), staff);
        }
        Tie* t = note->tieBack();
        if (t && t->startNote() && t->startNote()->tick() < stick) {
            addTieSegmentToSkyline(t->layoutBack(system), staff);
        }
    }
}

}  // namespace Cv
