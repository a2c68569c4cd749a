// Key signature, clef and time signature changes, carried to every linked
// staff.

#include "model/score.h"

#include <memory>

#include "core/canzo.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "edit/edithelpers.h"
#include "model/excerpt.h"
#include "instruments/instrument.h"
#include "signatures/key.h"
#include "signatures/keysig.h"
#include "marks/layoutbreak.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/part.h"
#include "notes/rest.h"
#include "model/scorerange.h"
#include "model/segment.h"
#include "signatures/sigevent.h"
#include "spanners/spanner.h"
#include "maps/spannermap.h"
#include "model/staff.h"
#include "spanners/tie.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"
#include "notes/tremolo.h"
#include "undo/changekeysig.h"
#include "undo/measurecommands.h"
#include "undo/notecommands.h"
#include "undo/undocommands.h"

namespace Cv {

namespace {

// A null segment gives null, so the result of a failed segment search can be passed straight in.
// Callers give the first track of a staff, its index times VOICES, because that is where
// signatures stand.
KeySig* keySigOnTrack(const Segment* s, int track)
{
    Element* e = s ? s->element(track) : nullptr;
    return e && e->type() == ElementType::KEY_SIG ? static_cast<KeySig*>(e) : nullptr;
}

Clef* clefOnTrack(const Segment* s, int track)
{
    Element* e = s ? s->element(track) : nullptr;
    return e && e->type() == ElementType::CLEF ? static_cast<Clef*>(e) : nullptr;
}

// A clef for a chord or rest at the start of a measure stands before the bar
// line, at the end of the previous measure, where a file read back has it
// too; not when the measure starts with a clef of its own on the staff.
bool clefGoesBeforeBarLine(const Staff* staff, const Fraction& tick)
{
    const Measure* m = staff->score()->tick2measure(tick);
    // The first measure has no earlier measure to hold the clef, and a tick inside a measure has
    // no bar line in front of it.
    if (!m || m->tick() != tick || !m->prevMeasure()) {
        return false;
    }
    const int track = staff->idx() * VOICES;
    // Several segments can share the measure's start, so all those at offset zero are looked
    // through. Generated clefs do not count, since the layout makes them and no user placed them
    // there.
    for (const Segment* s = m->first(); s && s->rtick().isZero(); s = s->next()) {
        const Clef* c = s->isType(SegmentType::HeaderClef | SegmentType::Clef) ? clefOnTrack(s, track) : nullptr;
        if (c && !c->generated()) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The concert key goes to every linked staff, written for a transposing
// instrument where the score shows written pitch. The key signatures of
// the staves, made or changed, are linked to each other.
void Score::undoChangeKeySig(Staff* ostaff, const Fraction& tick, KeySigEvent key)
{
    KeySig* first = nullptr;
    for (Staff* st : ostaff->staffList()) {
        // A drum staff has no key and is left as it is, even when it is linked to a pitched one.
        if (st->isDrumStaff(tick)) {
            continue;
        }
        Score* sc = st->score();
        Measure* m = sc->tick2measure(tick);
        if (!m) {
            qWarning("measure for tick %d not found!", tick.ticks());
            continue;
        }
        const Fraction rtick = tick - m->tick();
        const int track = st->idx() * VOICES;
        Segment* s = m->findSegmentR(SegmentType::KeySig, rtick);
        KeySig* ks = keySigOnTrack(s, track);
        if (ks && ks->generated()) {
            // the key a line's start shows is the layout's, which replaces or
            // deletes it as lines change: the history never names it, and
            // the change takes a key signature of its own
            s->remove(ks);
            // With a history the removed element is handed to the undo stack rather than deleted
            // here, so that the stack decides how long it lives. Without one nobody else takes it,
            // and it is deleted at once.
            if (UndoStack* history = sc->undoStack()) {
                history->keepDetached(ks);
            } else {
                delete ks;
            }
            ks = nullptr;
        }

        // Each staff works on its own copy, because the written key may differ from one linked
        // staff to the next while the concert key stays the same.
        KeySigEvent nkey = key;
        Interval interval = st->part()->instrument(tick)->transpose();
        if (interval.chromatic && !sc->styleB(Sid::concertPitch) && !nkey.custom() && !nkey.isAtonal()) {
            // The instrument's interval leads from written to sounding pitch; flipped, it leads
            // from the concert key to the written one. For an instrument sounding a whole tone
            // lower, concert C becomes written D. Custom and atonal signatures have no key to
            // transpose and are kept.
            interval.flip();
            nkey.setKey(transposeKey(key.key(), interval, st->part()->preferSharpFlat()));
        }
        sc->updateInstrumentChangeTranspositions(key, st, tick);
        if (ks) {
            sc->undo(new ChangeKeySig(ks, nkey, ks->showCourtesy()));
            // The first key signature met is the anchor that later ones are linked to. It is still
            // null on the first round, so it is set only after the call.
            joinLinks(first, ks);
            first = first ? first : ks;
            continue;
        }
        // a plain C major at the start needs no element
        if (tick.isZero() && nkey.key() == Key::C && !nkey.custom() && !nkey.isAtonal()) {
            // The test uses the written key. On an instrument sounding a whole tone lower, concert
            // B flat at tick 0 is written as C and so gets no element either.
            continue;
        }
        // the key signatures a line's start shows are laid out in a header
        // segment, turned off (and not written) where the line no longer
        // starts: the change takes a segment of its own
        if (s && s->madeByLayout()) {
            // Clearing s makes the next step ask the measure for a segment again, this time one
            // that belongs to the change and not to the layout.
            sc->undo(new RemoveElement(s));
            s = nullptr;
        }
        if (!s) {
            s = m->undoGetSegmentR(SegmentType::KeySig, rtick);
        }
        KeySig* nks = new KeySig(sc);
        nks->setTrack(track);
        nks->setKeySigEvent(nkey);
        nks->setParent(s);
        sc->undo(new AddElement(nks));
        joinLinks(first, nks);
        first = first ? first : nks;
    }
}

// The key changes after tick that instrument changes made follow key, up to
// the first one that was not made for an instrument change.
void Score::updateInstrumentChangeTranspositions(KeySigEvent& key, Staff* staff, const Fraction& tick)
{
    // A key that was itself made for an instrument change starts no further updates; only a key
    // set in its own right is carried onwards.
    if (key.forInstrumentChange()) {
        return;
    }
    const KeyList* kl = &staff->keyList();
    const int track = staff->idx() * VOICES;
    // nextKeyTick() gives -1 after the last key. Each event is copied, altered and put back
    // through a ChangeKeySig, so the key list is not edited directly here.
    for (int next = kl->nextKeyTick(tick.ticks()); next != -1; next = kl->nextKeyTick(next)) {
        KeySigEvent e = kl->key(next);
        if (!e.forInstrumentChange()) {
            break;
        }
        const Fraction nextTick = Fraction::fromTicks(next);
        Measure* m = tick2measure(nextTick);
        KeySig* ks = m ? keySigOnTrack(m->tick2segment(nextTick, SegmentType::KeySig), track) : nullptr;
        // The key list can name a tick where the staff has no key signature element. Such a tick
        // is passed over with a warning and the later ones are still updated.
        if (!ks) {
            qWarning("updateInstrumentChangeTranspositions: no key signature at tick %d", next);
            continue;
        }
        if (key.isAtonal() && !e.isAtonal()) {
            e.setMode(KeyMode::NONE);
            e.setKey(Key::C);
        } else {
            e.setMode(key.mode());
            Interval later = staff->part()->instrument(nextTick)->transpose();
            later.flip();
            const Key k = transposeKey(key.key(), later);
            e.setKey(transposeKey(k, staff->part()->instrument(tick)->transpose()));
        }
        undo(new ChangeKeySig(ks, e, ks->showCourtesy()));
    }
}

// The clef at e's place on staff and its linked staves: in the header of the
// first measure, else small, at the end of the previous measure for a
// measure start.
void Score::undoChangeClef(Staff* ostaff, Element* e, ClefType ct, bool forInstrumentChange)
{
    bool moveToPrevious = false;
    bool small = true;
    SegmentType st = SegmentType::Clef;
    const Segment* es = e->parent() && e->parent()->type() == ElementType::SEGMENT
                        ? static_cast<const Segment*>(e->parent()) : nullptr;
    // A measure, or the clef in its header, means the start of that measure. Only the first
    // measure keeps the clef in its header at full size; for the others it goes to the end of the
    // measure before.
    if (e->type() == ElementType::MEASURE || (e->type() == ElementType::CLEF && es
                                              && es->segmentType() == SegmentType::HeaderClef)) {
        const Measure* m = e->type() == ElementType::MEASURE ? static_cast<Measure*>(e) : es->measure();
        if (m->prevMeasure()) {
            moveToPrevious = true;
        } else {
            st = SegmentType::HeaderClef;
            small = false;
        }
    } else if (e->type() == ElementType::CLEF && es && es->rtick() == es->measure()->ticks()) {
        // A clef already at the end of a measure has the tick at which the next measure starts.
        // Without this case the search by tick would find that next measure and put the new clef
        // after the bar line.
        moveToPrevious = true;
    } else if (e->isChordRest() && clefGoesBeforeBarLine(ostaff, e->tick())) {
        moveToPrevious = true;
    }
    const Fraction tick = e->tick();
    Clef* firstNew = nullptr;
    for (Staff* staff : ostaff->staffList()) {
        Score* sc = staff->score();
        Measure* m = sc->tick2measure(tick);
        if (!m) {
            qWarning("measure for tick %d not found!", tick.ticks());
            continue;
        }
        // Each linked score has its own measures, so the step back is made afresh in each. It is
        // taken only if the search landed on the measure starting at tick; a score without an
        // earlier measure is skipped.
        if (moveToPrevious && m->tick() == tick) {
            m = m->prevMeasure();
            if (!m) {
                continue;
            }
        }
        // The end of a measure is an offset equal to its length. For a change at the start of the
        // second of two 4/4 measures, m is now the first one and the offset is 4/4.
        const Fraction rtick = moveToPrevious ? m->ticks() : tick - m->tick();
        Segment* seg = m->undoGetSegmentR(st, rtick);
        const int track = staff->idx() * VOICES;
        Clef* clef = clefOnTrack(seg, track);
        if (clef) {
            ClefType concert = ct;
            ClefType transposing = ct;
            // A transposing instrument keeps two clefs, one for concert and one for written pitch.
            // Only the one this score currently shows takes the new type; the other keeps its
            // value. For other instruments both become ct.
            if (staff->part()->instrument(tick)->transpose().chromatic) {
                if (sc->styleB(Sid::concertPitch)) {
                    transposing = clef->transposingClef();
                } else {
                    concert = clef->concertClef();
                }
            }
            clef->setGenerated(false);
            sc->undo(new ChangeClefType(clef, concert, transposing));
            Clef* other = clef->otherClef();
            if (other && !other->generated()) {
                sc->undo(new ChangeClefType(other, concert, transposing));
            }
            // A multi-measure rest is a separate measure with its own clef element at the same
            // tick, so it needs the same change or it would still show the old clef.
            if (const Measure* mm = m->mmRest()) {
                if (Clef* mmClef = clefOnTrack(mm->findSegment(SegmentType::Clef, seg->tick()), track)) {
                    sc->undo(new ChangeClefType(mmClef, concert, transposing));
                }
            }
        } else {
            // The first clef made is a plain one and those for the other staves are clones linked
            // to it. A clone starts out with the first clef's score and track, so both are set
            // anew before it is added.
            if (firstNew) {
                clef = static_cast<Clef*>(firstNew->linkedClone());
                clef->setScore(sc);
            } else {
                clef = new Clef(sc);
                firstNew = clef;
            }
            clef->setTrack(track);
            clef->setClefType(ct);
            clef->setParent(seg);
            sc->undo(new AddElement(clef));
            clef->layout();
        }
        if (forInstrumentChange) {
            clef->setForInstrumentChange(true);
        }
        clef->setSmall(small);
    }
}

namespace {

TimeSig* timeSigOnTrack(const Segment* s, int track)
{
    Element* e = s ? s->element(track) : nullptr;
    return e && e->type() == ElementType::TIME_SIG ? static_cast<TimeSig*>(e) : nullptr;
}

constexpr int errorLocalTimeSigNotEmpty = 19;

bool isLocalTimeSig(const TimeSig* ts)
{
    // The stretch is the local length over the length of the measure. A 3/4 signature on one staff
    // above 4/4 measures has a stretch of 3/4, while an ordinary signature has 1/1.
    return ts->stretch() != Fraction(1, 1);
}

bool hasTimeSigSegment(const Measure* m)
{
    // The segment alone decides, even if only one staff has a signature in it. The rewriting uses
    // this as the stop for a run of measures.
    return m->findSegmentR(SegmentType::TimeSig, Fraction(0, 1)) != nullptr;
}

// ts takes over what a dropped signature brings; it is no longer a drop target.
void takeTimeSigProperties(TimeSig* ts, const TimeSig* from)
{
    // The visible values go through the undo history one by one, so the element on the staff and
    // its links stay in place. The selection and the drop mark below are screen state and are set
    // directly.
    ts->undoChangeProperty(Pid::SHOW_COURTESY, from->showCourtesySig());
    ts->undoChangeProperty(Pid::TIMESIG, QVariant::fromValue(from->sig()));
    ts->undoChangeProperty(Pid::TIMESIG_TYPE, int(from->timeSigType()));
    ts->undoChangeProperty(Pid::TEXT_N, from->numeratorString());
    ts->undoChangeProperty(Pid::TEXT_D, from->denominatorString());
    ts->undoChangeProperty(Pid::TIMESIG_STRETCH, QVariant::fromValue(from->stretch()));
    ts->undoChangeProperty(Pid::GROUPS, QVariant::fromValue(from->groups()));
    ts->setSelected(false);
    ts->setFlag(ElementFlag::DROP_TARGET, false);
}

// The staves of sc that a signature goes to: all, or with local only
// staffIdx of the score the command started in.
std::vector<int> timeSigStaves(const Score* sc, const Score* own, int staffIdx, bool local)
{
    std::vector<int> l;
    // In any other score a local signature has no staff to go to, and the empty list lets the
    // callers skip that score.
    if (local) {
        if (sc == own) {
            l.push_back(staffIdx);
        }
        return l;
    }
    for (int i = 0; i < sc->nstaves(); ++i) {
        l.push_back(i);
    }
    return l;
}

// The old signatures, one per staff, come back at m on every staff that
// has none there.
void restoreRewrittenTimeSigs(Score* score, Measure* m, const std::vector<std::unique_ptr<TimeSig>>& old,
                               bool afterSectionBreak)
{
    // There is nothing to restore when the rewritten run reached the end of the score.
    if (!m) {
        return;
    }
    // Without the old signatures here, the music after the run would be read in the new metre, as
    // the staves find their signature by looking back.
    Segment* s = m->undoGetSegmentR(SegmentType::TimeSig, Fraction(0, 1));
    for (int idx = 0; idx < score->nstaves() && idx < int(old.size()); ++idx) {
        const int track = idx * VOICES;
        if (!old[size_t(idx)] || timeSigOnTrack(s, track)) {
            continue;
        }
        // The vector owns the old signatures and deletes them when the caller is done, so a copy
        // goes into the score.
        TimeSig* t = old[size_t(idx)]->clone();
        t->setTrack(track);
        t->setParent(s);
        t->setGenerated(false);
        if (afterSectionBreak) {
            // After a section break the music starts anew, so the line before it shows no warning
            // of this signature.
            t->setShowCourtesySig(false);
        }
        score->undoAddElement(t);
    }
}

// After a failed run: a local rewrite gives the measure rests their old
// length back; the measures up to the next signature take ns as nominal.
void markFailedRewrite(Score* score, const Fraction& runTick, const Fraction& fmTick, const Fraction& ns, int staffIdx)
{
    // The measures are looked up by tick because a failed run may already have replaced the
    // measure objects it was given.
    Measure* first = score->tick2measure(runTick);
    if (staffIdx >= 0) {
        Canzo::_error = errorLocalTimeSigNotEmpty;
        Staff* st = score->staff(staffIdx);
        const TimeSig* lts = st ? st->timeSig(fmTick) : nullptr;
        for (Measure* m = first; m && lts; m = m->nextMeasure()) {
            Element* e = m->findChordRest(m->tick(), staffIdx * VOICES);
            // The one-staff rewrite stops at the first element that is not a measure rest, so
            // nothing from here on was resized and the repair can stop as well.
            if (!e || e->type() != ElementType::REST || !static_cast<Rest*>(e)->durationType().isMeasure()) {
                break;
            }
            e->undoChangeProperty(Pid::DURATION, QVariant::fromValue(lts->sig()));
        }
    }
    for (Measure* m = first; m; m = m->nextMeasure()) {
        if (m != first && hasTimeSigSegment(m)) {
            break;
        }
        m->undoChangeProperty(Pid::TIMESIG_NOMINAL, QVariant::fromValue(ns));
    }
}

}  // namespace

// The signature ts (taken over) at fm: only its look changes when its value
// stays, else the measures up to the next signature are rewritten.
void Score::cmdAddTimeSig(Measure* fm, int staffIdx, TimeSig* ts, bool local)
{
    // The command owns ts: each way out deletes it, and the staves get copies or only its values.
    // Callers must not use it afterwards.
    deselectAll();
    if (fm->mmRestCount() > 0) {
        // A multi-measure rest stands for several real measures; the signature belongs to the
        // first of these.
        fm = fm->mmRestFirst();
    }
    const Fraction ns = ts->sig();
    const Fraction tick = fm->tick();
    if (local) {
        // The stretch is taken from the measure before anything is rewritten. A local 3/4 in a 4/4
        // measure gives 3/4.
        ts->setStretch((ns / fm->timesig()).reduced());
    }
    Segment* seg = fm->undoGetSegment(SegmentType::TimeSig, tick);
    TimeSig* ots = timeSigOnTrack(seg, staffIdx * VOICES);
    if (ots && *ots == *ts) {
        delete ts;
        return;
    }

    if (ots && ots->sig() == ts->sig() && ots->stretch() == ts->stretch()) {
        // The search starts just after tick, so that it looks past the signature being changed.
        // Without a later one, endTick is -1/1 and the loop below runs to the end of the score.
        const TimeSig* next = staff(staffIdx)->nextTimeSig(tick + Fraction(1, 1920));
        const Fraction endTick = next ? next->tick() : Fraction(-1, 1);
        for (Score* sc : masterScore()->scoreList()) {
            Measure* mf = sc->tick2measure(tick);
            if (!mf) {
                continue;
            }
            // a local signature leaves the measures as they are
            Measure* me = endTick == Fraction(-1, 1) ? nullptr : sc->tick2measure(endTick);
            for (Measure* m = mf; m && m != me && !local; m = m->nextMeasure()) {
                // Read before the nominal length is changed. A measure whose actual length
                // differs, such as a pickup, keeps that length and takes only the new nominal one.
                const bool actualToo = m->ticks() == m->timesig();
                m->undoChangeProperty(Pid::TIMESIG_NOMINAL, QVariant::fromValue(ns));
                if (actualToo) {
                    m->undoChangeProperty(Pid::TIMESIG_ACTUAL, QVariant::fromValue(ns));
                }
            }
            const Segment* s = mf->findSegment(SegmentType::TimeSig, tick);
            for (int idx : timeSigStaves(sc, this, staffIdx, local)) {
                if (TimeSig* t = timeSigOnTrack(s, idx * VOICES)) {
                    takeTimeSigProperties(t, ts);
                }
            }
        }
        delete ts;
        return;
    }

    MasterScore* ms = masterScore();
    Measure* mf = ms->tick2measure(tick);
    const int rewriteStaff = local ? staffIdx : -1;
    bool ok = true;
    // The first measure counts as a pickup when its length differs from its signature. The rewrite
    // then starts at the second measure, unless that one has a signature of its own.
    if (mf == ms->firstMeasure() && mf->nextMeasure() && mf->ticks() != mf->timesig()) {
        // a pickup keeps its length
        mf->undoChangeProperty(Pid::TIMESIG_NOMINAL, QVariant::fromValue(ns));
        if (!hasTimeSigSegment(mf->nextMeasure())) {
            ok = ms->rewriteMeasures(mf->nextMeasure(), ns, rewriteStaff);
        }
    } else if (ms->sigmap()->timesig(tick).nominal().identical(ns)) {
        // The measures already have this metre, so only staves under a local signature have work
        // to do: their measure rests are brought back to ns, one staff at a time.
        for (int i = 0; i < ms->nstaves() && ok; ++i) {
            const TimeSig* lts = ms->staff(i)->timeSig(tick);
            if (lts && isLocalTimeSig(lts)) {
                ok = ms->rewriteMeasures(mf, ns, i);
            }
        }
    } else {
        ok = ms->rewriteMeasures(mf, ns, rewriteStaff);
    }
    if (!ok) {
        // A failed rewrite may have changed part of the score already. Unwinding the current macro
        // takes back what this command has done so far.
        if (UndoMacro* macro = undoStack()->current()) {
            macro->unwind();
        }
        delete ts;
        return;
    }

    // Signatures of the master score by track, filled as the loop passes that score, so that parts
    // visited after it can link theirs.
    std::map<int, TimeSig*> masterSigs;
    for (Score* sc : ms->scoreList()) {
        // The rewrite may have replaced the measures, so fm, seg and ots from above are not used
        // again; everything is looked up by tick.
        Measure* m = sc->tick2measure(tick);
        if (!m) {
            continue;
        }
        const std::vector<int> staves = timeSigStaves(sc, this, staffIdx, local);
        if (staves.empty()) {
            continue;
        }
        Segment* s = m->undoGetSegment(SegmentType::TimeSig, tick);
        for (int idx : staves) {
            const int track = idx * VOICES;
            TimeSig* t = timeSigOnTrack(s, track);
            const bool made = !t;
            if (t) {
                takeTimeSigProperties(t, ts);
            } else {
                t = ts->clone();
                t->setScore(sc);
                t->setTrack(track);
                t->setParent(s);
                t->setSelected(false);
                t->setFlag(ElementFlag::DROP_TARGET, false);
                sc->undoAddElement(t);
            }
            // a part's signature is the copy of the score's, whichever of them stood there before
            if (const Excerpt* ex = sc->excerpt()) {
                // The map leads from score tracks to part tracks and key() searches it backwards.
                // A part track without a source gives -1, which is no key in masterSigs, so
                // nothing is linked.
                const int mtrack = ex->tracks().key(track, -1);
                const auto i = masterSigs.find(mtrack);
                if (i != masterSigs.end()) {
                    // A signature made just now has no partners yet and gets a plain link. One
                    // that stood there before may already belong to a group, so the two groups are
                    // joined.
                    if (made) {
                        sc->undo(new Link(t, i->second));
                    } else {
                        joinLinks(i->second, t);
                    }
                }
            }
            if (sc->isMaster()) {
                masterSigs[track] = t;
            }
        }
    }
    delete ts;
}

// Removes ts from the start of its measure and rewrites the measures to the
// previous signature.
void Score::cmdRemoveTimeSig(TimeSig* ts)
{
    // A local signature means resizing single staves, which rewriteMeasures() refuses once there
    // are parts; this check stops before anything has been removed.
    if (isLocalTimeSig(ts) && !masterScore()->excerpts().isEmpty()) {
        Canzo::_error = errorLocalTimeSigNotEmpty;
        return;
    }
    const Element* p = ts->parent();
    const Segment* ss = p && p->type() == ElementType::SEGMENT ? static_cast<const Segment*>(p) : nullptr;
    if (!ss || ss->rtick().isNotZero()) {
        return;
    }
    MasterScore* ms = masterScore();
    const Fraction tick = ss->tick();
    Measure* m = ms->tick2measure(tick);
    if (!m) {
        return;
    }
    // The whole segment goes, so the signatures of all staves at this tick disappear together, not
    // just ts.
    ms->undoRemoveElement(m->findSegment(SegmentType::TimeSig, tick));
    const Measure* pm = m->prevMeasure();
    // The measures fall back to the metre of the measure before, or to 4/4 at the start of the
    // score.
    const Fraction ns = pm ? pm->timesig() : Fraction(4, 4);
    if (!ms->rewriteMeasures(m, ns, -1)) {
        if (UndoMacro* macro = undoStack()->current()) {
            macro->unwind();
        }
        return;
    }
    // With the signature gone, an earlier local one may be in force again on some staves. Their
    // measure rests now have the plain length ns and need the stretched one, up to where that
    // signature ends.
    for (Staff* st : ms->staves()) {
        const TimeSig* lts = st->timeSig(tick);
        if (!lts || !isLocalTimeSig(lts)) {
            continue;
        }
        const int track = st->idx() * VOICES;
        for (Measure* mm = ms->tick2measure(tick); mm && st->timeSig(mm->tick()) == lts; mm = mm->nextMeasure()) {
            Element* e = mm->findChordRest(mm->tick(), track);
            if (e && e->type() == ElementType::REST && static_cast<Rest*>(e)->durationType().isMeasure()) {
                e->undoChangeProperty(Pid::DURATION, QVariant::fromValue(mm->stretchedLen(st)));
            }
        }
    }
}

// The measures from fm on are rewritten to ns in runs up to the next time
// signature, frame or section break; frames are passed over.
bool Score::rewriteMeasures(Measure* fm, const Fraction& ns, int staffIdx)
{
    // One staff cannot be resized in the score alone while linked parts exist, so this is refused
    // before any change.
    if (staffIdx >= 0 && !masterScore()->excerpts().isEmpty()) {
        Canzo::_error = errorLocalTimeSigNotEmpty;
        return false;
    }
    Measure* runFirst = fm;
    Measure* runLast = fm;
    MeasureBase* x = fm->next();
    for (;;) {
        // The run grows over neighbouring measures and stops at the first obstacle. With measures
        // A, B, C and a signature at C, the run is A to B and x is C. The first measure is not
        // tested, so the signature just placed there does not stop the run.
        if (x && x->type() == ElementType::MEASURE && !runLast->sectionBreak()
            && !hasTimeSigSegment(static_cast<Measure*>(x))) {
            runLast = static_cast<Measure*>(x);
            x = x->next();
            continue;
        }
        LayoutBreak* sectionBreak = nullptr;
        if (const LayoutBreak* lb = runLast->sectionBreakElement()) {
            // The break is an element of the last old measure, which is about to be taken out, so
            // a copy is kept to put on the last new one. Until it is added to the score, this
            // function must delete it when it gives up.
            sectionBreak = lb->clone();
        }
        // the staves forget the signatures of the measures rewritten
        std::vector<std::unique_ptr<TimeSig>> oldSigs;
        for (const Staff* st : staves()) {
            // Taken at the last measure of the run, because that is the signature the music after
            // the run was following.
            const TimeSig* t = st->timeSig(runLast->tick());
            oldSigs.emplace_back(t ? t->clone() : nullptr);
        }
        const Fraction runTick = runFirst->tick();
        if (!rewriteMeasures(runFirst, runLast, ns, staffIdx)) {
            delete sectionBreak;
            markFailedRewrite(this, runTick, fm->tick(), ns, staffIdx);
            return false;
        }
        // The run reached the end of the score, so no later measure needs its signature back; only
        // a break on the last measure has to return.
        if (!x) {
            if (sectionBreak) {
                sectionBreak->setParent(lastMeasure());
                undoAddElement(sectionBreak);
            }
            return true;
        }
        // A frame carries no signature, so what has to be restored goes to the first measure after
        // it.
        Measure* m = x->type() == ElementType::MEASURE ? static_cast<Measure*>(x) : x->nextMeasure();
        if (sectionBreak) {
            // x was outside the run and is still in place, so the measure before it is the last of
            // the new ones.
            if (Measure* pm = x->prevMeasure()) {
                sectionBreak->setParent(pm);
                undoAddElement(sectionBreak);
            } else {
                delete sectionBreak;
            }
            restoreRewrittenTimeSigs(this, m, oldSigs, true);
            return true;
        }
        // The next measure has a signature segment. Staves that have none in it get their old
        // signature, and the rewriting ends here.
        if (x->type() == ElementType::MEASURE) {
            restoreRewrittenTimeSigs(this, m, oldSigs, false);
            return true;
        }
        MeasureBase* y = x;
        // Frames do not end a metre, so they are passed over until a measure turns up or a frame
        // that itself carries a section break.
        while (y && y->type() != ElementType::MEASURE && !y->sectionBreak()) {
            y = y->next();
        }
        if (y && y->type() != ElementType::MEASURE) {
            restoreRewrittenTimeSigs(this, m, oldSigs, true);
            return true;
        }
        // Either only frames follow, or the measure behind them starts with its own signature. In
        // both cases there is no further run.
        if (!y || hasTimeSigSegment(static_cast<Measure*>(y))) {
            restoreRewrittenTimeSigs(this, m, oldSigs, false);
            return true;
        }
        // The measure behind the frames still follows the old metre, so it opens another run. The
        // frames stay between the two runs, each of which is filled up to whole measures on its
        // own.
        runFirst = runLast = static_cast<Measure*>(y);
        x = y->next();
    }
}

// fm to lm become measures of ns with the music written back across the new
// bar lines; on one staff only its measure rests are resized.
bool Score::rewriteMeasures(Measure* fm, Measure* lm, const Fraction& ns, int staffIdx)
{
    if (staffIdx >= 0) {
        const Segment* end = lm->last();
        for (Segment* s = fm->first(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
            if (s->measure()->tick() > lm->tick()) {
                break;
            }
            for (int track = staffIdx * VOICES; track < (staffIdx + 1) * VOICES; ++track) {
                Element* e = s->element(track);
                if (!e) {
                    continue;
                }
                // Music on the staff cannot be stretched here, so the first element that is not a
                // measure rest ends the attempt. Rests before it have already been changed; the
                // caller's failure path sets them back.
                if (e->type() != ElementType::REST || !static_cast<Rest*>(e)->durationType().isMeasure()) {
                    return false;
                }
                e->undoChangeProperty(Pid::DURATION, QVariant::fromValue(ns));
            }
            if (s == end) {
                break;
            }
        }
        return true;
    }

    struct TremoloPlace {
        Fraction tick1;
        Fraction tick2;
        Tremolo* tremolo;
        int track;
    };
    std::vector<TremoloPlace> tremolos;
    bool allRests = true;
    for (Measure* m = fm; m; m = m->nextMeasure()) {
        for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            for (Element* e : s->elist()) {
                if (!e || e->type() != ElementType::CHORD) {
                    continue;
                }
                Tremolo* t = static_cast<Chord*>(e)->tremolo();
                // A two-note tremolo hangs between two chords that are about to be replaced. It is
                // noted once, at its first chord, with the ticks by which the new chords can be
                // found afterwards.
                if (t && t->twoNotes() && t->chord1() == e && t->chord2()) {
                    tremolos.push_back({ t->chord1()->tick(), t->chord2()->tick(), t, e->track() });
                }
            }
        }
        allRests = allRests && m->isFullMeasureRest();
        if (m == lm) {
            break;
        }
    }
    if (!allRests) {
        for (Measure* m = fm; m; m = m->nextMeasure()) {
            for (const Staff* st : staves()) {
                // Notes under a local signature cannot be divided anew across the bar lines.
                // Measures holding nothing but full rests are exempt, as there is no music to
                // divide.
                if (st->timeStretch(m->tick()) != Fraction(1, 1)) {
                    return false;
                }
            }
            if (m == lm) {
                break;
            }
        }
    }

    // a measure never laid out has no end bar line segment to stop at: the
    // range then ends where the next measure starts
    Segment* rangeEnd = lm->last();
    if (!rangeEnd || rangeEnd->tick() < lm->endTick()) {
        Measure* next = lm->nextMeasure();
        rangeEnd = next ? next->first() : nullptr;
    }
    ScoreRange range;
    range.read(fm->first(), rangeEnd);
    const Fraction oldLen = range.ticks();
    const Fraction q = oldLen / ns;
    // The number of measures is rounded up so that no music is cut off. Two 4/4 measures into 3/4:
    // q is 8/3, k is (8 + 3 - 1) / 3 = 3, and newLen is 9/4. The range is then filled up by 1/4.
    const int k = std::max(1, (q.numerator() + q.denominator() - 1) / q.denominator());
    const Fraction newLen = ns * k;
    if (newLen > oldLen) {
        range.fill(newLen - oldLen);
    }

    // These ticks are read now because fm and lm are taken out of the score below.
    const Fraction tick1 = fm->tick();
    const Fraction lmTick = lm->tick();
    const Fraction oldEnd = lm->endTick();
    // ties into the measures end on the music written back
    std::vector<Tie*> ties;
    for (Score* sc : masterScore()->scoreList()) {
        Measure* m1 = sc->tick2measure(tick1);
        Measure* m2 = sc->tick2measure(lmTick);
        if (!m1 || !m2) {
            continue;
        }
        const Fraction stick = m1->tick();
        const Fraction etick = m2->endTick();
        // Removing a spanner changes the map, so the matches are collected before any is removed.
        // Spanners that start earlier and only reach into the range stay; those starting inside
        // are anchored again after the music is written.
        std::vector<Spanner*> inside;
        for (const auto& i : sc->spannerMap().map()) {
            if (i.second->tick() >= stick && i.second->tick() < etick) {
                inside.push_back(i.second);
            }
        }
        for (Spanner* sp : inside) {
            sc->undo(new RemoveElement(sp));
        }
        // The neighbours are remembered before the removal, since the new chain of measures has to
        // be hooked in between them.
        MeasureBase* before = m1->prev();
        MeasureBase* after = m2->next();
        // The ties must be taken off before their end notes go. From here on this function holds
        // them, until they are tied again or deleted on failure.
        const std::vector<Tie*> into = sc->undoTakeTiesInto(m1, m2);
        ties.insert(ties.end(), into.begin(), into.end());
        sc->undoRemoveMeasures(m1, m2, true);
        Measure* first = nullptr;
        Measure* last = nullptr;
        Fraction t = stick;
        for (int i = 0; i < k; ++i) {
            Measure* nm = new Measure(sc);
            nm->setTick(t);
            nm->setTicks(ns);
            nm->setTimesig(ns);
            // The measures are chained to each other first and then inserted as one piece; the
            // first points back to the old neighbour and the last forward to the next one.
            nm->setPrev(last ? static_cast<MeasureBase*>(last) : before);
            if (last) {
                last->setNext(nm);
            } else {
                first = nm;
            }
            last = nm;
            t += ns;
        }
        last->setNext(after);
        sc->undo(new InsertMeasures(first, last));
    }
    if (newLen != oldLen) {
        // What follows is moved by the added length, 1/4 in the example of 8/4 growing to 9/4. The
        // move starts at the old end and is made once, after the measures of all linked scores are
        // exchanged.
        undoInsertTime(oldEnd, newLen - oldLen);
    }

    // The music goes back in only when the new measures stand in every linked score and the later
    // ticks are right. If it does not fit, the ties held here belong to nobody else and are
    // deleted.
    if (!range.write(this, tick1)) {
        qDeleteAll(ties);
        return false;
    }
    // Ties, spanners and tremolos attach to notes or ticks of the new music, so they can only be
    // restored after the write.
    undoTieAgain(ties);
    anchorSpannersAtTicks(range.spanners());
    connectTies();
    for (const TremoloPlace& p : tremolos) {
        undo(new MoveTremolo(this, p.tick1, p.tick2, p.tremolo, p.track));
    }
    // an input position left in the measures taken out moves to its tick in
    // the new ones
    for (Score* sc : masterScore()->scoreList()) {
        InputState& is = sc->inputState();
        const Segment* old = is.segment();
        // Outside note entry an input position is left alone if it is empty or its measure is
        // still the one found at its tick. During note entry it is looked up again in any case.
        if (!is.noteEntryMode() && (!old || sc->tick2measure(old->tick()) == old->measure())) {
            continue;
        }
        Segment* s = sc->tick2segment(is.tick(), false, SegmentType::ChordRest);
        if (!s) {
            // Without a chord or rest segment at the tick, the input goes to the start of the
            // measure there, or of the first measure if the tick lies outside the score.
            Measure* m = sc->tick2measure(is.tick());
            if (!m) {
                m = sc->firstMeasure();
            }
            s = m ? m->first(SegmentType::ChordRest) : nullptr;
        }
        is.setSegment(s);
    }
    return true;
}

}  // namespace Cv
