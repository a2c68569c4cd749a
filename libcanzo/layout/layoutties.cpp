#include "layout/layoutties.h"

#include <algorithm>
#include <vector>

#include "marks/bend.h"
#include "notes/chord.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/segment.h"
#include "shape.h"
#include "model/system.h"
#include "spanners/tie.h"
#include "spanners/tiesegment.h"

namespace Cv {

static void addTieSegmentToSkyline(TieSegment* ts, SysStaff* staff)
{
    if (ts && ts->visible() && !ts->flag(ElementFlag::NO_AUTOPLACE)) {
        staff->skyline().add(ts->shape().translated(ts->pos()));
    }
}

namespace {

// Calls f with each visible bend of the chord's notes and its note.
template<class F>
void forEachBend(Chord* c, F f)
{
    for (Note* note : c->notes()) {
        for (Element* e : note->el()) {
            if (e->type() == ElementType::BEND && e->visible()) {
                f(note, static_cast<Bend*>(e));
            }
        }
    }
}

// The bends of a chord whose ties rise from it stand over the highest of
// those arcs, tips and releases: else their arrows come down onto them.
// Without such ties, the chord's bends are laid out again over the amounts
// of its grace notes' bends where those are now. Either way they enter the
// skyline of the staff the chord shows on, which held them where they stood
// before.
void keepBendsOverTies(Chord* ch, System* system)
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
    // the grace notes' bends, which reach over the chord, then the chord's
    // from the lowest note up: a bend keeps clear of the amounts below it
    std::vector<Chord*> chords;
    bool graceBends = false;
    if (!ch->isGrace()) {
        for (Chord* g : ch->graceNotesBefore()) {
            chords.push_back(g);
            forEachBend(g, [&graceBends](Note*, Bend*) { graceBends = true; });
        }
    }
    if (!any && !graceBends) {
        return;
    }
    chords.push_back(ch);
    SysStaff* staff = ch->segment() ? system->staff(ch->vStaffIdx()) : nullptr;
    // in the system's coordinates, a grace chord's from its chord's
    QPointF at = staff ? ch->pos() + ch->segment()->pos() + ch->measure()->pos() : QPointF();
    if (ch->isGrace() && ch->parent()) {
        at += ch->parent()->pos();
    }
    for (Chord* c : chords) {
        if (!any && c != ch) {
            continue;
        }
        const QPointF chordAt = c == ch ? at : at + c->pos();
        forEachBend(c, [&](Note* note, Bend* b) {
            if (any) {
                b->layoutOver(top - note->pagePos().y() - 0.25 * note->spatium());
            } else {
                b->layoutAgain();
            }
            if (staff && b->addToSkyline()) {
                staff->skyline().add(b->shape().translated(b->pos() + note->pos() + chordAt));
            }
        });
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
    keepBendsOverTies(ch, system);
}

}  // namespace Cv
