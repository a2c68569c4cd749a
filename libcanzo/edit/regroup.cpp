// Rewriting the notes and rests of a track by the beats of the time
// signature: rest runs are merged and re-split, tied chains likewise.

#include "model/score.h"

#include <algorithm>
#include <vector>

#include "notes/chord.h"
#include "notes/durationlist.h"
#include "edit/edithelpers.h"
#include "inputstate.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "spanners/tie.h"
#include "maps/timesigmap.h"
#include "notes/tuplet.h"
#include "undo/changespannerelements.h"

namespace Cv {

namespace {

// The rest run from el's segment on, up to a chord, a rest in a tuplet, a
// gap rest or a rest ending after limit; the length it covers.
Fraction restRunLength(Segment* seg, Rest* el, int track, const Fraction& limit)
{
    // The run holds at least el itself, whatever follows it.
    ChordRest* lastR = el;
    for (Segment* s = seg->next(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        Element* e = s->element(track);
        if (!e) {
            // A segment with nothing in this track belongs to another track's rhythm and does not
            // end the run.
            continue;
        }
        if (e->type() != ElementType::REST) {
            break;
        }
        Rest* r = static_cast<Rest*>(e);
        if (r->tuplet() || r->isGap() || r->tick() + r->actualTicks() > limit) {
            break;
        }
        lastR = r;
    }
    // Measured from el's start to the end of the last accepted rest: quarter rests at 0 and 1/4
    // followed by a chord at 1/2 give 1/2.
    return lastR->tick() + lastR->ticks() - el->tick();
}

// Rewrites the tied chain starting with el, up to limit, as beat-split
// chords tied to each other; the segment at el's tick afterwards.
Segment* regroupTiedChain(Score* score, Segment* seg, Chord* el, int track, const Fraction& limit)
{
    // Follows the ties to the last chord that still ends by limit. A quarter tied to an eighth
    // gives a remaining length of 3/8; a chord reaching past limit stays as it is and is joined
    // again through outPartner.
    Chord* chainEnd = el;
    while (Chord* next = chainEnd->nextTiedChord()) {
        if (next->tick() + next->ticks() > limit) {
            break;
        }
        chainEnd = next;
    }
    Fraction remaining = chainEnd->tick() + chainEnd->ticks() - el->tick();

    const size_t n = el->notes().size();
    // The notes tied into and out of the chain are noted before anything is rewritten, since
    // makeGap clears the old chords and the ties could not be read from them afterwards. Partners
    // are matched by note index, and a null entry means there was no tie on that side.
    std::vector<Note*> inPartner(n, nullptr);
    std::vector<Note*> outPartner(n, nullptr);
    for (size_t i = 0; i < n; ++i) {
        Tie* tb = el->notes()[i]->tieBack();
        inPartner[i] = tb ? tb->startNote() : nullptr;
        Tie* tf = i < chainEnd->notes().size() ? chainEnd->notes()[i]->tieFor() : nullptr;
        outPartner[i] = tf ? tf->endNote() : nullptr;
    }

    const Fraction startTick = seg->tick();
    Fraction tick = startTick;
    Segment* pos = seg;
    Element* at = pos->element(track);
    Tuplet* tuplet = at && at->isChordRest() ? static_cast<ChordRest*>(at)->tuplet() : nullptr;
    // the template carries no ties
    Chord* tmpl = new Chord(*el, false);
    for (Note* nt : tmpl->notes()) {
        delete nt->tieFor();
        nt->setTieFor(nullptr);
        nt->setTieBack(nullptr);
    }
    // Each new chord is cloned from the one before it, and the first from the template.
    Chord* prev = tmpl;
    Chord* firstChord = nullptr;
    bool tied = false;

    // A non-zero remainder is a voice other than the first, which may have no rests at this place
    // for makeGap to work on.
    if (track % VOICES) {
        score->expandVoice(pos, track);
    }
    for (;;) {
        Measure* measure = pos->measure();
        const Fraction rtick = pos->rtick();
        const Fraction gap = score->makeGap(pos, track, remaining, tuplet, false);
        // The gap made can be shorter than asked for, so the loop goes on with what remains; a
        // zero gap means there is no room and ends it.
        if (gap.isZero()) {
            break;
        }
        const std::vector<TDuration> splits = toRhythmicDurationList(
            gap, false, rtick, score->sigmap()->timesig(tick.ticks()).nominal(), measure, 1);
        for (const TDuration& d : splits) {
            Chord* c = new Chord(*prev, false);
            if (firstChord) {
                // marks stay on the first chord only
                c->removeMarkings(true);
            }
            c->setDurationType(d);
            c->setTicks(d.fraction());
            c->setTrack(track);
            c->setTuplet(tuplet);
            score->undoAddCR(c, measure, tick);
            if (firstChord) {
                // Joins this piece to the previous one note by note; the bounds hold even if the
                // two chords differ in their number of notes.
                for (size_t j = 0; j < n && j < c->notes().size() && j < prev->notes().size(); ++j) {
                    addTieUndoable(score, prev->notes()[j], c->notes()[j]);
                    tied = true;
                }
            } else {
                firstChord = c;
            }
            tick += c->actualTicks();
            prev = c;
        }
        remaining -= gap;
        if (remaining <= Fraction(0, 1)) {
            break;
        }
        ChordRest* cr = nullptr;
        if (!nextWritingPlace(score, tick, track, pos, cr)) {
            break;
        }
        tuplet = cr->tuplet();
        if (track % VOICES) {
            score->expandVoice(pos, track);
        }
    }
    delete tmpl;

    if (firstChord) {
        // The slur being entered has to end on the last new chord, as the chord it ended on may
        // have been replaced. Its linked copies get the matching chord in their own score.
        if (Slur* slur = score->inputState().slur()) {
            slur->undoChangeProperty(Pid::SPANNER_TICKS, QVariant::fromValue(prev->tick() - slur->tick()));
            for (ScoreElement* se : slur->linkList()) {
                Spanner* ls = static_cast<Spanner*>(se);
                if (Element* end = linkedCopyOnTrack(prev, ls->score(), ls->track2())) {
                    ls->score()->undo(new ChangeSpannerElements(ls, ls->startElement(), end));
                }
            }
        }
        // The outer ties are restored last, when the first and last pieces are known: incoming
        // ones on firstChord, outgoing ones on prev.
        for (size_t i = 0; i < n; ++i) {
            if (inPartner[i] && i < firstChord->notes().size()) {
                addTieUndoable(score, inPartner[i], firstChord->notes()[i]);
                tied = true;
            }
            if (outPartner[i] && i < prev->notes().size()) {
                addTieUndoable(score, prev->notes()[i], outPartner[i]);
                tied = true;
            }
        }
    }
    if (tied) {
        score->connectTies(false);
    }
    // Looked up anew by tick, because the rewriting may have replaced the segment passed in; the
    // caller goes on from the one returned.
    return score->tick2segment(startTick, true, SegmentType::ChordRest);
}

}  // namespace

// Goes bar by bar through one track. Each rest run or tied chain is replaced in place, and the
// loop carries on from the segment that the rewriting hands back, not from the one it started
// with.
void Score::regroupNotesAndRests(const Fraction& startTick, const Fraction& endTick, int track)
{
    // the input segment itself may be rewritten
    Segment* inputSegment = _is.segment();
    const Fraction inputTick = inputSegment ? inputSegment->tick() : Fraction(-1, 1);
    Segment* seg = tick2segment(startTick, true, SegmentType::ChordRest);
    Measure* bar = seg ? seg->measure() : tick2measure(startTick);
    for (; bar && bar->tick() < endTick; bar = bar->nextMeasure()) {
        // Keeps runs and chains from being merged over a bar line or past the range. In 4/4 with
        // endTick at 3/2, the first bar has the limit 1 and the second 3/2.
        const Fraction limit = std::min(endTick, bar->endTick());
        if (!seg || seg->measure() != bar) {
            seg = bar->first(SegmentType::ChordRest);
        }
        for (; seg && seg->measure() == bar; seg = seg->next(SegmentType::ChordRest)) {
            Element* e = seg->element(track);
            if (!e || !e->isChordRest()) {
                continue;
            }
            ChordRest* el = static_cast<ChordRest*>(e);
            // An element that reaches past the limit is left whole, and nothing after it in this
            // bar is in range.
            if (seg->tick() + el->actualTicks() > limit) {
                break;
            }
            if (el->type() == ElementType::REST) {
                Rest* r = static_cast<Rest*>(el);
                // Rests in tuplets and gap rests are passed over here just as they end a run in
                // restRunLength.
                if (r->tuplet() || r->isGap()) {
                    continue;
                }
                const Fraction len = restRunLength(seg, r, track, limit);
                seg = setNoteRest(seg, track, NoteVal(), len, Direction::AUTO, false, true);
            } else if (el->type() == ElementType::CHORD && !el->tuplet()) {
                seg = regroupTiedChain(this, seg, static_cast<Chord*>(el), track, limit);
            }
            if (!seg) {
                break;
            }
        }
        // Makes the next bar start from its own first chord-rest segment.
        seg = nullptr;
    }
    if (inputSegment) {
        _is.setSegment(tick2segment(inputTick, true, SegmentType::ChordRest));
    }
}

}  // namespace Cv
