// Chords and rests added to, and lengthened or shortened in, every linked
// staff.

#include "model/score.h"

#include <QtDebug>

#include "notes/chord.h"
#include "notes/chordrest.h"
#include "notes/durationtype.h"
#include "model/excerpt.h"
#include "text/lyrics.h"
#include "model/measure.h"
#include "model/part.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "model/staff.h"
#include "notes/tuplet.h"
#include "undo/undo.h"
#include "undo/undocommands.h"

namespace Cv {

namespace {

// The tuplet of t's link list that lies on staff, or null.
Tuplet* linkedTupletOnStaff(Tuplet* t, const Staff* staff)
{
    if (!t) {
        return nullptr;
    }
    for (ScoreElement* se : t->linkList()) {
        Tuplet* lt = static_cast<Tuplet*>(se);
        if (lt->staff() == staff) {
            return lt;
        }
    }
    return nullptr;
}

}  // namespace

void Score::undoAddCR(ChordRest* cr, Measure* measure, const Fraction& tick)
{
    // Lyrics are taken off first and added one by one afterwards, so that undoAddElement makes and
    // links their copies on each staff. The inner call finds the list empty and goes straight on
    // to adding the chord or rest.
    if (!cr->lyrics().empty()) {
        const std::vector<Lyrics*> lyrics = cr->lyrics();
        cr->lyrics().clear();
        undoAddCR(cr, measure, tick);
        for (Lyrics* l : lyrics) {
            undoAddElement(l);
        }
        return;
    }

    Staff* ostaff = cr->staff();
    const int strack = linkedSourceTrack(cr);
    Tuplet* tuplet = cr->tuplet();

    for (Staff* s : ostaff->staffList()) {
        Score* sc = s->score();
        const Part* part = s->part();
        for (int t : linkedDestinationTracks(s, ostaff, strack, false)) {
            if (part && (t < part->startTrack() || t >= part->endTrack())) {
                continue;
            }
            // The caller's measure is valid for this score alone; another score looks up its own
            // by tick.
            Measure* m = sc == this ? measure : sc->tick2measure(tick);
            if (!m) {
                break;
            }
            Segment* seg = m->undoGetSegmentR(SegmentType::ChordRest, tick - m->tick());
            ChordRest* ncr = s == ostaff ? cr : static_cast<ChordRest*>(cr->linkedClone());
            ncr->setScore(sc);
            ncr->setTrack(t);
            ncr->setParent(seg);

            if (tuplet && s != ostaff) {
                Tuplet* outer = linkedTupletOnStaff(tuplet->tuplet(), ncr->staff());
                Tuplet* nt = linkedTupletOnStaff(tuplet, ncr->staff());
                // The first member of a tuplet to reach a staff makes the tuplet's copy there, and
                // the later ones find it through the link list. Of a triplet's three notes, the
                // second and third reuse the first one's copy.
                if (!nt) {
                    nt = static_cast<Tuplet*>(tuplet->linkedClone());
                    nt->setTuplet(outer);
                    nt->setScore(sc);
                    nt->setTrack(t);
                    nt->setParent(m);
                }
                ncr->setTuplet(nt);
            }
            // A rest in a staff's first voice is not kept as a gap, even if the source rest was
            // one in another voice.
            if (ncr->type() == ElementType::REST && t % VOICES == 0) {
                static_cast<Rest*>(ncr)->setGap(false);
            }
            sc->undo(new AddElement(ncr));
        }
    }
}

// Type and length are separate properties and are changed together: a dotted quarter also sets the
// length to 3/8. A staff without a counterpart is logged and skipped, and the others are still
// changed.
void Score::undoChangeChordRestLen(ChordRest* cr, const TDuration& d)
{
    Staff* ostaff = cr->staff();
    for (Staff* s : ostaff->staffList()) {
        ChordRest* lcr = s == ostaff ? cr : chordInLinkedStaff(cr, s);
        if (!lcr) {
            qWarning("undoChangeChordRestLen: no linked chord or rest on staff %d", s->idx());
            continue;
        }
        lcr->undoChangeProperty(Pid::DURATION_TYPE, QVariant::fromValue(d));
        lcr->undoChangeProperty(Pid::DURATION, QVariant::fromValue(d.fraction()));
    }
}

}  // namespace Cv
