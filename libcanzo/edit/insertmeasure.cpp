// Inserting measures and frames.

#include "model/score.h"

#include "signatures/clef.h"
#include "edit/edithelpers.h"
#include "model/excerpt.h"
#include "signatures/keysig.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "signatures/sigevent.h"
#include "model/staff.h"
#include "frames/tbox.h"
#include "text/text.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"
#include "undo/measurecommands.h"
#include "undo/undo.h"
#include "undo/undocommands.h"

namespace Cv {

namespace {

// The signatures and header clefs at the start of a part's new measure are
// linked to those of the score's new measure on the staff they copy.
void linkMovedSignatures(Measure* mainMeasure, const std::vector<Measure*>& partMeasures)
{
    // Header clefs are listed along with the two signatures because
    // moveSignaturesToInsertedMeasure puts clefs there when the insertion is at tick 0. A segment
    // type left out here would still be moved in each score, but the copies would stay unlinked.
    const SegmentType types = SegmentType::TimeSig | SegmentType::KeySig | SegmentType::HeaderClef;
    for (Measure* pm : partMeasures) {
        const Excerpt* ex = pm->score()->excerpt();
        if (!ex) {
            continue;
        }
        // The segments come in order of time, so the walk ends at the first one past offset 0 and
        // a signature change later in the measure is left alone.
        for (Segment* s = pm->first(types); s && s->rtick().isZero(); s = s->next(types)) {
            Segment* ms = mainMeasure->findSegmentR(s->segmentType(), Fraction(0, 1));
            for (int track = 0; ms && track < pm->score()->ntracks(); track += VOICES) {
                Element* e = s->element(track);
                // tracks() maps score tracks to part tracks, so key() reads it backwards: with an
                // entry from 8 to 0, part track 0 gives score track 8. A part track without an
                // entry gives -1 and is not linked.
                const int mtrack = ex->tracks().key(track, -1);
                Element* me = mtrack < 0 ? nullptr : ms->element(mtrack);
                if (e && me && !e->generated() && !me->generated() && e->type() == me->type()) {
                    joinLinks(me, e);
                }
            }
        }
    }
}

}  // namespace

// Measures and frames go in before the same position in every score; a new
// measure takes over the signatures at the start of the one it pushes back.
MeasureBase* Score::insertMeasure(ElementType type, MeasureBase* pos, bool leaveEmpty, bool moveSigns)
{
    // The position is turned into a tick before any score is touched, since pos belongs to one
    // score and the others find their own measure by that tick. A null pos appends at the end, and
    // an empty score starts at 0/1.
    Fraction tick;
    if (pos) {
        // A multi-measure rest stands for a run of measures, so the new one goes before the first
        // measure of that run.
        if (pos->type() == ElementType::MEASURE && static_cast<Measure*>(pos)->mmRestCount() > 0) {
            pos = static_cast<Measure*>(pos)->mmRestFirst();
            deselectAll();
        }
        tick = pos->tick();
    } else {
        tick = last() ? last()->endTick() : Fraction(0, 1);
    }
    // The new measure takes the time signature in force at tick: where 3/4 holds, both its
    // signature and its length become 3/4. It is read once, so all scores get the same value.
    const Fraction f = sigmap()->timesig(tick.ticks()).nominal();

    Measure* mainMeasure = nullptr;
    std::vector<Measure*> partMeasures;
    MeasureBase* mainFrame = nullptr;
    MeasureBase* own = nullptr;
    Fraction inserted;
    for (Score* score : masterScore()->scoreList()) {
        MeasureBase* nextBase = nullptr;
        if (pos && pos->type() == ElementType::MEASURE) {
            // Looking up by tick works inside the loop because a score whose turn has not come yet
            // still has its old measure at that tick.
            nextBase = score->tick2measure(tick);
        } else if (pos && pos->links()) {
            // A frame is found through its links instead, taking the copy of pos that lies in the
            // score at hand.
            for (ScoreElement* se : pos->linkList()) {
                if (static_cast<MeasureBase*>(se)->score() == score) {
                    nextBase = static_cast<MeasureBase*>(se);
                }
            }
        } else if (pos && pos->score() == score) {
            nextBase = pos;
        }

        MeasureBase* newBase = static_cast<MeasureBase*>(Element::create(type, score));
        newBase->setTick(tick);
        if (nextBase) {
            nextBase = nextBase->top();
            newBase->setNext(nextBase);
            newBase->setPrev(nextBase->prev());
        } else {
            // With nothing to stand before, the new one goes behind the last measure or frame of
            // that score.
            newBase->setNext(nullptr);
            newBase->setPrev(score->last());
        }
        if (type == ElementType::MEASURE) {
            Measure* m = static_cast<Measure*>(newBase);
            m->setTimesig(f);
            m->setTicks(f);
        }
        score->undo(new InsertMeasures(newBase, newBase));
        if (score == this) {
            own = newBase;
        }

        // The links need mainFrame, so the master score has to come before the parts in scoreList.
        // The text of a TBox is an element of its own and is linked separately.
        if (type != ElementType::MEASURE) {
            if (score->isMaster()) {
                mainFrame = newBase;
            } else if (mainFrame && mainFrame != newBase) {
                newBase->linkTo(mainFrame);
                if (type == ElementType::TBOX) {
                    static_cast<TBox*>(newBase)->text()->linkTo(static_cast<TBox*>(mainFrame)->text());
                }
            }
            continue;
        }

        Measure* newMeasure = static_cast<Measure*>(newBase);
        inserted = newMeasure->ticks();
        if (score->isMaster()) {
            mainMeasure = newMeasure;
        }
        Measure* pushedBar = nullptr;
        if (nextBase) {
            // When pos is a frame, the signatures come from the measure at the frame's tick.
            pushedBar = nextBase->type() == ElementType::MEASURE ? static_cast<Measure*>(nextBase)
                                                                  : score->tick2measure(nextBase->tick());
        }
        if (!pushedBar || !moveSigns || !score->nstaves()) {
            continue;
        }
        score->moveSignaturesToInsertedMeasure(newMeasure, pushedBar, tick);
        if (!score->isMaster()) {
            partMeasures.push_back(newMeasure);
        }
    }
    // each score moved its own signatures: a part's are copies of the score's again
    if (mainMeasure) {
        linkMovedSignatures(mainMeasure, partMeasures);
    }

    undoInsertTime(tick, inserted);

    // One full-measure rest per staff goes into the master score alone; undoAddCR carries each to
    // the linked staves, so adding rests per part as well would double them. The length is in the
    // staff's own time: a 4/4 measure with a stretch of 3/2 gives 6/4, reduced to 3/2.
    if (mainMeasure && !leaveEmpty) {
        Score* ms = mainMeasure->score();
        for (int staffIdx = 0; staffIdx < ms->nstaves(); ++staffIdx) {
            Staff* st = ms->staff(staffIdx);
            Rest* rest = new Rest(ms, TDuration(TDuration::DurationType::V_MEASURE));
            rest->setTicks((mainMeasure->ticks() * st->timeStretch(mainMeasure->tick())).reduced());
            rest->setTrack(staffIdx * VOICES);
            ms->undoAddCR(rest, mainMeasure, mainMeasure->tick());
        }
    }
    deselectAll();
    return own;
}

// The time and key signatures at the start of pushedBar, its clefs when the
// insertion is at tick 0, and a clef change just before it, move into the
// new measure (the clef change to the end of the measure before it).
void Score::moveSignaturesToInsertedMeasure(Measure* newMeasure, Measure* pushedBar, const Fraction& tick)
{
    // Works in two passes: everything that moves is first taken out of the staves into four lists,
    // then clones are put in their new places. The removed originals are left to their undo
    // commands and are not reused.
    std::vector<Element*> timeSigs;
    std::vector<Element*> keySigs;
    std::vector<Element*> headerClefs;
    std::vector<Element*> clefChanges;
    // RemoveElement acts on e alone and not on its linked copies, because insertMeasure calls this
    // method for each score in turn. A segment that has lost its last element is removed as well.
    auto take = [this](Segment* s, Element* e, std::vector<Element*>& into) {
        into.push_back(e);
        undo(new RemoveElement(e));
        if (s->empty()) {
            undoRemoveElement(s);
        }
    };
    for (int staffIdx = 0; staffIdx < nstaves(); ++staffIdx) {
        const int track = staffIdx * VOICES;
        if (Measure* prevBar = newMeasure->prevMeasure()) {
            // The offset counts from the start of the previous measure: if that starts at 3/4 and
            // tick is 6/4, the clef is looked for at 3/4, which is that measure's end.
            Segment* s = prevBar->findSegmentR(SegmentType::Clef, tick - prevBar->tick());
            if (s && s->enabled() && s->element(track)) {
                take(s, s->element(track), clefChanges);
            }
        }
        for (Segment* s = pushedBar->first(); s && s->rtick().isZero(); s = s->next()) {
            Element* e = s->element(track);
            if (!s->enabled() || !e || e->generated()) {
                continue;
            }
            if (e->type() == ElementType::KEY_SIG) {
                take(s, e, keySigs);
            } else if (e->type() == ElementType::TIME_SIG) {
                take(s, e, timeSigs);
            } else if (e->type() == ElementType::CLEF && tick.isZero()) {
                take(s, e, headerClefs);
            }
        }
    }
    auto addInto = [this](const std::vector<Element*>& elements, Measure* m, SegmentType st, const Fraction& rtick) {
        for (Element* e : elements) {
            // undoGetSegmentR supplies the segment of the wanted type, so clones from several
            // staves share one segment, each on its own track.
            Element* ne = e->clone();
            ne->setScore(this);
            ne->setParent(m->undoGetSegmentR(st, rtick));
            undoAddElement(ne);
        }
    };
    addInto(timeSigs, newMeasure, SegmentType::TimeSig, Fraction(0, 1));
    addInto(keySigs, newMeasure, SegmentType::KeySig, Fraction(0, 1));
    addInto(headerClefs, newMeasure, SegmentType::HeaderClef, Fraction(0, 1));
    if (Measure* before = newMeasure->prevMeasure()) {
        addInto(clefChanges, before, SegmentType::Clef, tick - before->tick());
    }
}

}  // namespace Cv
