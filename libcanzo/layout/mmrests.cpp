// Multi-measure rests: runs of empty measures shown as one measure that
// stands for them. The measures of the run stay in the score unchanged.

#include "marks/ambitus.h"
#include "marks/barline.h"
#include "signatures/clef.h"
#include "signatures/keysig.h"
#include "layout/layoutcontext.h"
#include "text/marker.h"
#include "model/measure.h"
#include "notes/rest.h"
#include "model/score.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "text/textbase.h"
#include "signatures/timesig.h"
#include "undo/changekeysig.h"
#include "undo/measurecommands.h"
#include "undo/undo.h"
#include "undo/undocommands.h"

namespace Cv {

// Annotations that may stand on a measure without keeping it out of a run.
static bool mmRestAllowedAnnotation(const Element* e)
{
    // The list decides two things: whether a measure with such an annotation may join a run at
    // all, and which annotations createMMRest copies to the rest and prunes from it. A type added
    // here changes both, and mmRestBreaksBefore then also lets it start a new run where it is
    // visible.
    switch (e->type()) {
    case ElementType::REHEARSAL_MARK:
    case ElementType::TEMPO:
    case ElementType::HARMONY:
    case ElementType::STAFF_TEXT:
    case ElementType::SYSTEM_TEXT:
    case ElementType::INSTRUMENT_CHANGE:
        return true;
    default:
        return false;
    }
}

// Emptiness is a matter of the measure alone, so the first measure of a run must pass too. One
// annotation outside the permitted list is enough to refuse the measure, in any segment and even
// if it is invisible.
static bool mmRestEmptyMeasure(const Measure* m)
{
    if (!m->empty()) {
        return false;
    }
    for (Segment* s = m->first(); s; s = s->next()) {
        for (const Element* a : s->annotations()) {
            if (!mmRestAllowedAnnotation(a)) {
                return false;
            }
        }
    }
    return true;
}

// A right-aligned marker is taken to belong to the end of its measure, any other marker to the
// start. So the first kind ends a run after its measure and the second kind begins a run at its
// measure.
static bool mmRestRightMarker(const Element* e)
{
    return e->type() == ElementType::MARKER && !!(static_cast<const Marker*>(e)->align() & Align::RIGHT);
}

// Whether a run must not go on into nm.
static bool mmRestBreaksBefore(const Score* score, const Measure* nm)
{
    const Measure* pm = nm->prevMeasure();
    if (nm->breakMultiMeasureRest() || nm->repeatStart()) {
        return true;
    }
    if (pm && pm->repeatEnd()) {
        return true;
    }
    // A measure whose actual length differs from its time signature stays apart from its
    // neighbours on both sides, which is why nm and pm are both tested. A pickup of 1/4 under a
    // 4/4 signature can join neither the measures before nor those after it.
    if (nm->ticks() != nm->timesig() || (pm && pm->ticks() != pm->timesig())) {
        return true;
    }
    if (pm && pm->sectionBreak()) {
        return true;
    }
    const int tick = nm->tick().ticks();
    for (const auto& i : score->spannerMap().findOverlapping(tick, nm->endTick().ticks())) {
        const Spanner* sp = i.value;
        const ElementType t = sp->type();
        // Overlapping is not enough: only a volta or text line with an end exactly at nm's start
        // splits the run. A volta from 2/1 to 5/1 does not stop a run at a measure starting at
        // 3/1.
        if ((t == ElementType::VOLTA || t == ElementType::TEXT_LINE)
            && (sp->tick() == nm->tick() || sp->tick2() == nm->tick())) {
            return true;
        }
    }
    for (const Element* e : nm->el()) {
        if (e->type() == ElementType::MARKER && !mmRestRightMarker(e)) {
            return true;
        }
    }
    if (pm) {
        for (const Element* e : pm->el()) {
            // Jumps and right-aligned markers act at the end of pm, so pm has to be the last
            // measure of its run. createMMRest relies on this when it takes the measure elements
            // from the last measure.
            if (e->type() == ElementType::JUMP || mmRestRightMarker(e)) {
                return true;
            }
        }
    }
    const int nstaves = score->nstaves();
    for (Segment* s = nm->first(); s; s = s->next()) {
        for (const Element* a : s->annotations()) {
            if (!a->visible()) {
                continue;
            }
            const ElementType t = a->type();
            // These two split the run whichever staff they are on, shown or not. The other
            // permitted kinds, tested below, split it only with the system flag or on a shown
            // staff.
            if (t == ElementType::REHEARSAL_MARK || t == ElementType::TEMPO) {
                return true;
            }
            if (mmRestAllowedAnnotation(a)) {
                const Staff* st = a->staff();
                if (a->systemFlag() || (st && st->show())) {
                    return true;
                }
            }
        }
        for (int staffIdx = 0; staffIdx < nstaves; ++staffIdx) {
            if (!score->staff(staffIdx)->show()) {
                continue;
            }
            const Element* e = s->element(staffIdx * VOICES);
            // Generated signs follow from the layout and not from a change in the music, so they
            // must not split a run. Otherwise a clef or key signature repeated at the start of a
            // line would cut it there.
            if (!e || e->generated()) {
                continue;
            }
            switch (s->segmentType()) {
            case SegmentType::StartRepeatBarLine:
                return true;
            case SegmentType::KeySig:
            case SegmentType::TimeSig:
                if (nm->tick().isNotZero()) {
                    return true;
                }
                break;
            case SegmentType::Clef:
                // A clef at nm's end concerns the music after nm. It does not keep nm out, but the
                // search for a clef in pm further down stops the run when the following measure is
                // tried.
                if (s->tick() != nm->endTick() && nm->tick().isNotZero()) {
                    return true;
                }
                break;
            default:
                break;
            }
        }
    }
    if (pm) {
        if (Segment* s = pm->findSegmentR(SegmentType::EndBarLine, pm->ticks())) {
            // The first staff that has an end bar line decides for all staves, because the loop is
            // left after it. A generated line, or a normal, dashed or dotted one, lets the run go
            // on; any other type set on the measure ends it.
            for (int staffIdx = 0; staffIdx < nstaves; ++staffIdx) {
                const Element* e = s->element(staffIdx * VOICES);
                if (!e) {
                    continue;
                }
                const BarLineType bt = static_cast<const BarLine*>(e)->barLineType();
                if (!e->generated() && bt != BarLineType::NORMAL && bt != BarLineType::DASHED
                    && bt != BarLineType::DOTTED) {
                    return true;
                }
                break;
            }
        }
        // The mere presence of the segment counts, without looking at its staves, so a clef change
        // on a hidden staff ends the run as well.
        if (pm->findSegment(SegmentType::Clef, nm->tick())) {
            return true;
        }
    }
    return false;
}

// Looks ahead from the current measure for the longest run and either puts its rest in the context
// in place of the measures or leaves the context at the single measure. The caller has already
// numbered the first measure, and mno is the number to return to when no rest is made.
void Score::collectMMRestRun(LayoutContext& lc, int mno)
{
    Measure* m = static_cast<Measure*>(lc.currentMeasure);
    int n = 0;
    Fraction len(0, 1);
    Measure* lm = m;
    Measure* nm = m;
    while (mmRestEmptyMeasure(nm)) {
        MeasureBase* mb = nm->next();
        // The test concerns the boundary between nm and the measure before it, so it is skipped
        // for the first measure: a repeat start or a tempo mark there may well open a run.
        if (n > 0 && mmRestBreaksBefore(this, nm)) {
            break;
        }
        // A measure advances the numbering only after it is accepted into the run, and the first
        // one has been counted by the caller. Counting it again would shift all later numbers.
        if (nm != m) {
            lc.adjustMeasureNo(nm);
        }
        ++n;
        len += nm->ticks();
        lm = nm;
        // A frame or the end of the score closes the run after nm, which has been counted already.
        if (!mb || !mb->isMeasure()) {
            break;
        }
        nm = static_cast<Measure*>(mb);
    }
    // The test for n > 0 keeps a minimum of 0 from making a rest out of a measure that is not
    // empty. With a minimum of 2, a lone empty measure gives n = 1 and stays an ordinary measure.
    if (n > 0 && n >= styleI(Sid::minEmptyMeasures)) {
        createMMRest(m, lm, len);
        lc.currentMeasure = m->mmRest();
        // Layout goes on behind the whole run, so the inner measures are not prepared one by one.
        lc.nextMeasure = lm->next();
    } else {
        if (m->mmRest()) {
            undo(new ChangeMMRest(m, nullptr));
        }
        m->setMMRestCount(0);
        // The look-ahead may have advanced the number over several measures that will now be laid
        // out singly. Each will be counted in its turn, so the count goes back to the first
        // measure.
        lc.measureNumber = mno;
    }
}

// A copy of e for the multi-measure rest: a plain clone of a generated
// element, else one linked to e.
static Element* mmRestCopy(Element* e)
{
    Element* c = e->generated() ? e->clone() : e->linkedClone();
    c->setGenerated(e->generated());
    return c;
}

// The command receives nothing but the element, so parent and track have to be set before it is
// made.
static void addMMRestElement(Score* score, Element* e, Segment* parent, int track)
{
    e->setParent(parent);
    e->setTrack(track);
    score->undo(new AddElement(e));
}

// Builds the rest for the consecutive measures m to lm, or brings the one m already has up to
// date. lm must be reachable from m, and len must be the sum of their lengths. Signs at the start
// are taken from m and those at the end from lm, and elements already present are adapted where
// possible, so that a repeated layout does not pile up copies.
void Score::createMMRest(Measure* m, Measure* lm, const Fraction& len)
{
    int n = 1;
    // the first measure of a run may have been an inner one of an older run
    m->setMMRestCount(0);
    if (lm != m) {
        for (Measure* mm = m->nextMeasure(); mm; mm = mm->nextMeasure()) {
            ++n;
            // The count marks the role of a measure: for a run of four, m has 0, the three after
            // it have -1 and the rest itself gets 4. An inner measure must not keep a rest of its
            // own from an earlier run.
            mm->setMMRestCount(-1);
            if (mm->mmRest()) {
                undo(new ChangeMMRest(mm, nullptr));
            }
            if (mm == lm) {
                break;
            }
        }
    }

    Measure* mmr = m->mmRest();
    if (mmr) {
        if (mmr->ticks() != len) {
            // everything at the run's old end goes to its new end, in its
            // order: the end bar line and the courtesy signs after it
            const Fraction oldEnd = mmr->ticks();
            // This has to happen before the new length is set, as the old one is what identifies
            // the segments. When a rest grows from 3/1 to 4/1, those at 3/1 move to 4/1; left
            // behind, they would stand in the middle of the rest.
            for (Segment* s = mmr->first(); s; s = s->next()) {
                if (s->rtick() == oldEnd) {
                    s->setRtick(len);
                }
            }
            mmr->setTicks(len);
        }
        mmr->removeSystemTrailer();
    } else {
        mmr = new Measure(this);
        mmr->setTicks(len);
        mmr->setTick(m->tick());
        undo(new ChangeMMRest(m, mmr));
    }
    mmr->setTimesig(m->timesig());
    mmr->setPageBreak(lm->pageBreak());
    mmr->setMMRestCount(n);
    mmr->setLineBreak(lm->lineBreak());
    mmr->setNo(m->no());

    const int nst = nstaves();

    // end bar lines
    if (Segment* ls = lm->findSegmentR(SegmentType::EndBarLine, lm->ticks())) {
        Segment* s = mmr->undoGetSegmentR(SegmentType::EndBarLine, mmr->ticks());
        for (int staffIdx = 0; staffIdx < nst; ++staffIdx) {
            const int track = staffIdx * VOICES;
            Element* e = ls->element(track);
            if (!e || e->type() != ElementType::BAR_LINE) {
                continue;
            }
            BarLine* bl = static_cast<BarLine*>(e);
            BarLine* b = static_cast<BarLine*>(s->element(track));
            if (!b) {
                addMMRestElement(this, mmRestCopy(bl), s, track);
                continue;
            }
            if (!bl->generated() && !b->links()) {
                undo(new Link(b, bl));
            }
            if (b->barLineType() != bl->barLineType()) {
                // setting the type clears the generated flag, undoing it too:
                // the first step puts the flag back after the type's undo
                undo(new ChangeProperty(b, Pid::GENERATED, bl->generated()));
                undo(new ChangeProperty(b, Pid::BARLINE_TYPE, int(bl->barLineType())));
                // Doing the type change cleared the flag as well, so it is set once more for the
                // forward direction.
                undo(new ChangeProperty(b, Pid::GENERATED, bl->generated()));
            }
        }
    }

    // the clef at the end of the run
    const Fraction endRtick = lm->endTick() - mmr->tick();
    for (SegmentType st : { SegmentType::Clef, SegmentType::HeaderClef }) {
        Segment* ls = lm->findSegmentR(st, lm->ticks());
        if (!ls) {
            continue;
        }
        Segment* s = mmr->undoGetSegmentR(st, endRtick);
        for (int staffIdx = 0; staffIdx < nst; ++staffIdx) {
            const int track = staffIdx * VOICES;
            Element* e = ls->element(track);
            if (!e || e->type() != ElementType::CLEF) {
                continue;
            }
            Clef* clef = static_cast<Clef*>(e);
            if (Clef* mc = static_cast<Clef*>(s->element(track))) {
                mc->setClefType(clef->clefType());
                mc->setShowCourtesy(clef->showCourtesy());
            } else {
                addMMRestElement(this, mmRestCopy(clef), s, track);
            }
        }
    }

    // Within a run only m can start a repeat and only lm can end one, since mmRestBreaksBefore
    // splits at both places. The same holds for the section break, which is read from lm alone.
    mmr->setRepeatStart(m->repeatStart() || lm->repeatStart());
    mmr->setRepeatEnd(m->repeatEnd() || lm->repeatEnd());
    mmr->setSectionBreak(lm->sectionBreak());

    // measure elements: lm's, then m's markers; old ones of the same kind are kept
    std::vector<Element*> old = mmr->takeElements();
    std::vector<Element*> wanted = lm->el();
    // A marker that is not right-aligned can stand only on the first measure of a run, so the
    // elements of lm would miss it.
    for (Element* e : m->el()) {
        if (e->type() == ElementType::MARKER) {
            wanted.push_back(e);
        }
    }
    for (Element* e : wanted) {
        bool kept = false;
        for (auto i = old.begin(); i != old.end(); ++i) {
            if ((*i)->type() == e->type() && (*i)->subtype() == e->subtype()) {
                mmr->add(*i);
                // Taking the match out of the list lets each old element serve once, so two wanted
                // elements of one kind need two old ones. The erase invalidates the iterator,
                // hence the break right after. Whatever remains in the list has no counterpart in
                // the run any more and is deleted below.
                old.erase(i);
                kept = true;
                break;
            }
        }
        if (!kept) {
            Element* c = e->clone();
            c->setParent(mmr);
            mmr->add(c);
        }
    }
    for (Element* e : old) {
        if (e->type() == ElementType::SPACER) {
            mmr->remove(e);
        }
        delete e;
    }

    // one measure rest per staff
    Segment* rs = mmr->undoGetSegmentR(SegmentType::ChordRest, Fraction(0, 1));
    for (int staffIdx = 0; staffIdx < nst; ++staffIdx) {
        const int track = staffIdx * VOICES;
        if (Element* e = rs->element(track)) {
            // a lengthened run keeps its rests
            if (e->type() == ElementType::REST) {
                static_cast<Rest*>(e)->setTicks(mmr->ticks());
            }
            continue;
        }
        Rest* r = new Rest(this, TDuration(TDuration::DurationType::V_MEASURE));
        r->setTicks(mmr->ticks());
        // the number stands where the run's first rest keeps it
        const Segment* fs = m->first(SegmentType::ChordRest);
        const Element* src = fs ? fs->element(track) : nullptr;
        if (src && src->type() == ElementType::REST) {
            r->setProperty(Pid::MM_REST_NUMBER_POS, src->getProperty(Pid::MM_REST_NUMBER_POS));
            r->setPropertyFlags(Pid::MM_REST_NUMBER_POS, src->propertyFlags(Pid::MM_REST_NUMBER_POS));
        }
        addMMRestElement(this, r, rs, track);
    }

    // clef change after the run
    {
        Segment* cs = lm->findSegmentR(SegmentType::Clef, lm->ticks());
        Segment* ns = mmr->findSegment(SegmentType::Clef, lm->endTick());
        if (cs) {
            if (!ns) {
                ns = mmr->undoGetSegmentR(SegmentType::Clef, mmr->ticks());
            }
            ns->setEnabled(cs->enabled());
            ns->setTrailer(cs->trailer());
            for (int staffIdx = 0; staffIdx < nst; ++staffIdx) {
                const int track = staffIdx * VOICES;
                Element* e = cs->element(track);
                // Tracks that the clef step further up has filled are passed over, so no clef is
                // added twice.
                if (e && e->type() == ElementType::CLEF && !ns->element(track)) {
                    Element* c = e->clone();
                    c->setParent(ns);
                    c->setTrack(track);
                    ns->add(c);
                }
            }
        } else if (ns) {
            undo(new RemoveElement(ns));
        }
    }

    // time signature at the start
    {
        Segment* cs = m->findSegmentR(SegmentType::TimeSig, Fraction(0, 1));
        Segment* ns = mmr->findSegmentR(SegmentType::TimeSig, Fraction(0, 1));
        if (cs) {
            if (!ns) {
                ns = mmr->undoGetSegmentR(SegmentType::TimeSig, Fraction(0, 1));
            }
            ns->setEnabled(cs->enabled());
            ns->setHeader(cs->header());
            for (int staffIdx = 0; staffIdx < nst; ++staffIdx) {
                const int track = staffIdx * VOICES;
                Element* e = cs->element(track);
                if (!e || e->type() != ElementType::TIME_SIG) {
                    continue;
                }
                TimeSig* ts = static_cast<TimeSig*>(e);
                if (TimeSig* nts = static_cast<TimeSig*>(ns->element(track))) {
                    nts->setSig(ts->sig(), ts->timeSigType());
                    // The kept sign may show other figures now, so its own layout is renewed at
                    // once.
                    nts->layout();
                } else {
                    addMMRestElement(this, mmRestCopy(ts), ns, track);
                }
            }
        } else if (ns) {
            undo(new RemoveElement(ns));
        }
    }

    // ambitus
    {
        Segment* cs = m->findSegmentR(SegmentType::Ambitus, Fraction(0, 1));
        Segment* ns = mmr->findSegmentR(SegmentType::Ambitus, Fraction(0, 1));
        if (cs) {
            if (!ns) {
                ns = mmr->undoGetSegmentR(SegmentType::Ambitus, Fraction(0, 1));
            }
            for (int staffIdx = 0; staffIdx < nst; ++staffIdx) {
                const int track = staffIdx * VOICES;
                Element* e = cs->element(track);
                if (!e || e->type() != ElementType::AMBITUS) {
                    continue;
                }
                Ambitus* a = static_cast<Ambitus*>(e);
                if (Ambitus* na = static_cast<Ambitus*>(ns->element(track))) {
                    na->initFrom(a);
                    na->layout();
                } else {
                    addMMRestElement(this, mmRestCopy(a), ns, track);
                }
            }
        } else if (ns) {
            undo(new RemoveElement(ns));
        }
    }

    // key signature
    {
        Segment* cs = m->findSegmentR(SegmentType::KeySig, Fraction(0, 1));
        Segment* ns = mmr->findSegmentR(SegmentType::KeySig, Fraction(0, 1));
        if (cs) {
            if (!ns) {
                ns = mmr->undoGetSegmentR(SegmentType::KeySig, Fraction(0, 1));
            }
            ns->setEnabled(cs->enabled());
            ns->setHeader(cs->header());
            for (int staffIdx = 0; staffIdx < nst; ++staffIdx) {
                const int track = staffIdx * VOICES;
                Element* e = cs->element(track);
                if (!e || e->type() != ElementType::KEY_SIG) {
                    continue;
                }
                KeySig* ks = static_cast<KeySig*>(e);
                KeySig* nks = static_cast<KeySig*>(ns->element(track));
                if (!nks) {
                    Element* c = mmRestCopy(ks);
                    // Unlike the other copies, a key signature in the rest counts as generated
                    // even when its source was entered by the user; the link to the source is
                    // kept.
                    c->setGenerated(true);
                    addMMRestElement(this, c, ns, track);
                } else {
                    // The comparison keeps repeated layouts from adding an undo step when nothing
                    // has changed.
                    if (nks->keySigEvent() != ks->keySigEvent()) {
                        undo(new ChangeKeySig(nks, ks->keySigEvent(), nks->showCourtesy(), ks->isChange()));
                    }
                    // the rest's own key signature (a line's generated one) is
                    // the copy of a key change now, as in a rest built anew
                    if (!ks->generated() && !nks->isLinked(ks)) {
                        // An old link to another key signature has to be dissolved before the new
                        // one is made.
                        if (nks->links()) {
                            undo(new Unlink(nks));
                        }
                        undo(new Link(nks, ks));
                    }
                }
            }
        } else if (ns) {
            // Other than the time signature and ambitus segments, this one is only disabled. Its
            // key signatures stay in place and are used again when the first measure gets a key
            // signature, which takes over the enabled state above.
            ns->setEnabled(false);
        }
    }

    mmr->checkHeader();
    mmr->checkTrailer();

    // annotations of the first measure, as linked copies
    if (Segment* s = m->findSegmentR(SegmentType::ChordRest, Fraction(0, 1))) {
        // The two loops match annotations by their links in both directions: first each permitted
        // one of m without a partner in the rest gets a linked copy, then each one in the rest
        // without a partner in m is removed. Annotations of inner measures that did not split the
        // run, such as invisible ones, get no copy.
        for (Element* e : s->annotations()) {
            if (!mmRestAllowedAnnotation(e)) {
                continue;
            }
            bool found = false;
            for (Element* ee : rs->annotations()) {
                if (ee->isLinked(e)) {
                    found = true;
                    break;
                }
            }
            if (!found) {
                Element* c = e->linkedClone();
                c->setParent(rs);
                undo(new AddElement(c));
            }
        }
        // The loop walks a copy of the list because removing an annotation changes the list
        // itself.
        const std::vector<Element*> own = rs->annotations();
        for (Element* e : own) {
            if (!mmRestAllowedAnnotation(e)) {
                continue;
            }
            bool found = false;
            for (Element* ee : s->annotations()) {
                if (ee->isLinked(e)) {
                    found = true;
                    break;
                }
            }
            if (!found) {
                undo(new RemoveElement(e));
            }
        }
    }

    // Only the rest's own pointers are set, and anew each time, as the run may have another end
    // now. The measures of the run keep theirs, so the score can still be walked measure by
    // measure.
    mmr->setNext(lm->next());
    mmr->setPrev(m->prev());
}

}  // namespace Cv
