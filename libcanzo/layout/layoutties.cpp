#include "layout/layoutties.h"

#include <algorithm>
#include <vector>

#include "bend.h"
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

namespace {

// The bends of a chord whose ties rise from it stand over the highest of
// those arcs, tips and releases: else their arrows come down onto them.
void keepBendsOverTies(Chord* ch)
{
    double top = 0.0;
    bool any = false;
    for (const Note* note : ch->notes()) {
        const Tie* t = note->tieFor();
        const SpannerSegment* ts = t ? t->frontSegment() : nullptr;
        if (!ts || !ts->visible()) {
            continue;
        }
        const QRectF arc = ts->pageBoundingRect();
        if (!arc.isEmpty() && arc.center().y() < note->pagePos().y()) {
            top = any ? std::min(top, arc.top()) : arc.top();
            any = true;
        }
    }
    if (!any) {
        return;
    }
    // the grace notes' bends, which reach over the chord, then the chord's
    // from the lowest note up: a bend keeps clear of the amounts below it
    std::vector<Chord*> chords;
    if (!ch->isGrace()) {
        for (Chord* g : ch->graceNotesBefore()) {
            chords.push_back(g);
        }
    }
    chords.push_back(ch);
    for (Chord* c : chords) {
        for (Note* note : c->notes()) {
            for (Element* e : note->el()) {
                if (e->type() == ElementType::BEND && e->visible()) {
                    static_cast<Bend*>(e)->layoutOver(top - note->pagePos().y() - 0.25 * note->spatium());
                }
            }
        }
    }
}

}  // namespace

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
    keepBendsOverTies(ch);
}

}  // namespace Cv
