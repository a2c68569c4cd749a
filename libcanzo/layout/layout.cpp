#include "notes/chord.h"
#include "spanners/glissando.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/score.h"
#include "model/segment.h"
#include "spanners/tie.h"
#include "undo/undo.h"
#include "undo/undocommands.h"
#include "core/utils.h"

namespace Cv {

namespace {

// Inside a command the tie may be one an undo step holds (its adding, or
// the removal of a note that ended it): it goes through undo.
void dropEndlessTie(Score* score, Note* n, Tie* tie)
{
    if (score->undoStack() && score->undoStack()->active()) {
        score->undo(new RemoveElement(tie));
        return;
    }
    n->setTieFor(nullptr);
    delete tie;
}

// The same for a spanner starting at n without an end. No command leaves
// one now (a note's spanners get both ends at once, and the edits that
// clear ends walk the spanner map, which does not hold them); should one,
// the removal goes through undo, which takes it off n's list and puts it
// back.
void dropEndlessSpanner(Score* score, Note* n, Spanner* sp)
{
    if (score->undoStack() && score->undoStack()->active() && sp->parent() == n) {
        score->undo(new RemoveElement(sp));
        return;
    }
    n->removeSpannerFor(sp);
    delete sp;
}

}  // namespace

void Score::connectTies(bool silent)
{
    Measure* m = firstMeasure();
    if (!m) {
        return;
    }
    for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (int track = 0; track < ntracks(); ++track) {
            Element* e = s->element(track);
            if (!e || e->type() != ElementType::CHORD) {
                continue;
            }
            // the grace chords' ties are connected as their chord's
            std::vector<Chord*> chords = static_cast<Chord*>(e)->graceNotes();
            chords.push_back(static_cast<Chord*>(e));
            for (Chord* c : chords) {
                for (Note* n : c->notes()) {
                    Tie* tie = n->tieFor();
                    if (tie && !tie->endNote()) {
                        Note* nnote = cvcVersion() <= 114 ? searchTieNote114(n) : searchTieNote(n);
                        if (nnote) {
                            tie->setEndNote(nnote);
                            nnote->setTieBack(tie);
                        } else if (!silent) {
                            dropEndlessTie(this, n, tie);
                        }
                    }
                    // glissandi of the old format know only their end; only the
                    // reader of that format makes them, never a command, so
                    // nothing but n holds one
                    const std::vector<Spanner*> back = n->spannerBack();
                    for (Spanner* sp : back) {
                        if (sp->type() != ElementType::GLISSANDO || sp->startElement()) {
                            continue;
                        }
                        n->removeSpannerBack(sp);
                        Note* start = Glissando::guessInitialNote(c);
                        if (!start) {
                            delete sp;
                            continue;
                        }
                        sp->setStartElement(start);
                        sp->setEndElement(n);
                        sp->setTick(start->chord()->tick());
                        sp->setTick2(n->chord()->tick());
                        sp->setTrack(n->track());
                        sp->setTrack2(n->track());
                        sp->setParent(start);
                        start->add(sp);
                    }
                    const std::vector<Spanner*> fwd = n->spannerFor();
                    for (Spanner* sp : fwd) {
                        if (!sp->endElement()) {
                            dropEndlessSpanner(this, n, sp);
                        }
                    }
                }
            }
        }
    }
}

}  // namespace Cv
