// Deleting: single elements the way their kind asks for, ranges emptied
// into rests, and the selection.

#include "model/score.h"

#include <algorithm>
#include <limits>

#include "notes/accidental.h"
#include "marks/barline.h"
#include "marks/bracket.h"
#include "marks/bracketitem.h"
#include "marks/breath.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "notes/durationlist.h"
#include "edit/edithelpers.h"
#include "instruments/instrument.h"
#include "text/instrumentchange.h"
#include "model/instrumentname.h"
#include "text/jump.h"
#include "signatures/keysig.h"
#include "marks/layoutbreak.h"
#include "text/marker.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "notes/repeatmeasure.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "selection.h"
#include "selectionfilter.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "signatures/timesig.h"
#include "notes/tuplet.h"
#include "spanners/tie.h"
#include "undo/changemeasurelen.h"
#include "undo/inserttime.h"
#include "undo/partcommands.h"
#include "undo/undo.h"

namespace Cv {

namespace {

// Returns the parent only when it is a segment, and null when there is no parent or it is of
// another kind, so callers test one pointer before asking for a segment type, measure or tick.
Segment* parentSegmentOf(const Element* e)
{
    Element* p = e->parent();
    return p && p->type() == ElementType::SEGMENT ? static_cast<Segment*>(p) : nullptr;
}

// True for a measure that stands for a run of rest measures; null counts as false, so the result
// of findMeasure() can be passed in unchecked. What such a measure shows belongs to the real
// measures from mmRestFirst() to mmRestLast(), which is why the deletions below reach through to
// those.
bool isMultiMeasureRest(const Measure* m)
{
    return m && m->mmRestCount() > 0;
}

// The first element of type t (and subtype, when not -1) among the measure
// elements of m.
Element* firstMeasureElementOfType(const Measure* m, ElementType t, int subtype = -1)
{
    if (!m) {
        return nullptr;
    }
    for (Element* e : m->el()) {
        if (e->type() == t && (subtype == -1 || e->subtype() == subtype)) {
            return e;
        }
    }
    return nullptr;
}

// The gap rests of track next to seg in one direction, up to the first
// other element (whose segment goes to stop); the farthest one, or null.
Rest* collectGapRests(Segment* seg, int track, bool backwards, std::vector<Rest*>& gaps, Segment** stop)
{
    Rest* farthest = nullptr;
    for (Segment* s = backwards ? seg->prev(SegmentType::ChordRest) : seg->next(SegmentType::ChordRest); s;
         s = backwards ? s->prev(SegmentType::ChordRest) : s->next(SegmentType::ChordRest)) {
        Element* e = s->element(track);
        // A segment that is empty in this track may exist only for other voices, so the walk
        // passes over it instead of ending there.
        if (!e) {
            continue;
        }
        if (!isGapRest(e)) {
            // When the walk runs out of segments, stop keeps the caller's value. deleteRestItem
            // passes in null and then takes the measure's end instead.
            if (stop) {
                *stop = s;
            }
            break;
        }
        // The rests are added nearest first, and the one on seg itself is not among them; the
        // caller removes that one separately.
        farthest = static_cast<Rest*>(e);
        gaps.push_back(farthest);
    }
    return farthest;
}

// Changes the measure's mode instead of removing an element. Mode 0 becomes 2. Mode 1 becomes 2 if
// the automatic mode would show the number anyway, and otherwise 0. With any other mode nothing is
// changed.
void deleteMeasureNumberOf(Measure* m)
{
    if (!m) {
        return;
    }
    int mode = m->measureNumberMode();
    if (mode == 0) {
        mode = 2;
    } else if (mode == 1) {
        mode = m->showsMeasureNumberInAutoMode() ? 2 : 0;
    } else {
        return;
    }
    m->undoChangeProperty(Pid::MEASURE_NUMBER_MODE, mode);
}

// A bar line inside or at the start of a measure goes; the end bar line
// (or a start repeat) is reset instead.
void deleteBarLineItem(Score* score, BarLine* bl)
{
    Segment* s = parentSegmentOf(bl);
    if (!s) {
        return;
    }
    if (s->segmentType() == SegmentType::BarLine || s->segmentType() == SegmentType::BeginBarLine) {
        score->undoRemoveElement(bl);
        return;
    }
    Measure* m = s->measure();
    const BarLineType t = bl->barLineType();
    if (t == BarLineType::START_REPEAT || t == BarLineType::END_REPEAT) {
        const bool start = t == BarLineType::START_REPEAT;
        // The repeat flags sit on the real measures: a start repeat on the first measure of the
        // run, an end repeat on the last. Changing the multi-measure rest itself would leave the
        // flag that the music uses.
        if (isMultiMeasureRest(m)) {
            m = start ? m->mmRestFirst() : m->mmRestLast();
        }
        m->undoChangeRepeat(start ? Pid::REPEAT_START : Pid::REPEAT_END, false);
        return;
    }
    // Any other type, such as a double bar line, turns back into a normal one, because the measure
    // still needs a line at its end.
    bl->undoChangeProperty(Pid::BARLINE_TYPE, int(BarLineType::NORMAL));
}

// Finds the clef that really causes the one clicked on, which may be a copy in a multi-measure
// rest or a generated clef at the start of a measure, and removes that one.
void deleteClefItem(Score* score, Clef* clef)
{
    Segment* s = parentSegmentOf(clef);
    Measure* m = s ? s->measure() : nullptr;
    Element* e = clef;
    if (isMultiMeasureRest(m)) {
        Measure* last = m->mmRestLast();
        // The clef is looked up at the same tick in the last real measure of the run. The one
        // shown in the multi-measure rest is not removed here, and without a match nothing
        // happens.
        Segment* ls = last ? last->findSegment(SegmentType::Clef, s->tick()) : nullptr;
        if (ls && ls->element(clef->track())) {
            score->undoRemoveElement(ls->element(clef->track()));
        }
        return;
    }
    if (clef->generated() && m && m->prevMeasure()) {
        // a courtesy clef shows the change at the end of the measure before
        Segment* ps = m->prevMeasure()->findSegment(SegmentType::Clef, m->tick());
        // If the measure before has no clef in this track at that tick, e stays the clef that was
        // passed in.
        if (ps && ps->element(clef->track())) {
            e = ps->element(clef->track());
        }
    }
    score->undoRemoveElement(e);
}

}  // namespace

// The bracket item holds the staff, column, type and span that the undo command needs, so a
// bracket without an item is left alone.
void Score::undoRemoveBracket(Bracket* b)
{
    BracketItem* bi = b->bracketItem();
    if (!bi) {
        return;
    }
    undo(new RemoveBracket(bi->staff(), bi->column(), bi->bracketType(), bi->bracketSpan()));
}

// Takes the whole chord out and puts a rest of the same length in its place, so that the voice
// keeps its time. Segment and tuplet are read before the removal, as the rest must go into the
// same ones afterwards.
void Score::deleteChordItem(Chord* chord)
{
    Segment* seg = chord->segment();
    Tuplet* tuplet = chord->tuplet();
    removeChordRest(chord, false);
    // A grace chord takes no time of its own, so no rest replaces it; only a segment that is now
    // empty is removed with it.
    if (chord->noteType() != NoteType::NORMAL) {
        if (seg && seg->empty()) {
            undoRemoveElement(seg);
        }
        return;
    }
    const TDuration d = displayedDuration(chord);
    Rest* rest = new Rest(this, d);
    rest->setDurationType(d);
    // The ticks come from the chord itself and not from d, so the rest covers exactly the time the
    // chord did, whatever duration is displayed.
    rest->setTicks(chord->ticks());
    rest->setTrack(chord->track());
    rest->setParent(seg);
    // the linked copies go into the tuplet's copies on their staves
    rest->setTuplet(tuplet);
    undoAddCR(rest, seg->measure(), seg->tick());
}

// A rest cannot simply vanish, because its time must stay filled. In a tuplet it stays, and only a
// tuplet without elements is removed. In the first voice of a staff it stays too. In the other
// voices it becomes a gap rest, which is then merged with its neighbours or, if the voice holds
// nothing else in this measure, removed with them.
void Score::deleteRestItem(Rest* r)
{
    if (r->tuplet()) {
        if (r->tuplet()->elements().empty()) {
            undoRemoveElement(r->tuplet());
        }
        return;
    }
    const int track = r->track();
    if (track % VOICES == 0) {
        return;
    }
    Segment* seg = r->segment();
    Measure* m = seg->measure();
    r->undoChangeProperty(Pid::GAP, true);
    // The linked copies need the same mark, but a copy that stands in the first voice of its staff
    // is skipped, since that voice keeps its rests.
    for (ScoreElement* se : r->linkList()) {
        Element* le = static_cast<Element*>(se);
        if (le != r && le->type() == ElementType::REST && le->track() % VOICES != 0) {
            le->undoChangeProperty(Pid::GAP, true);
        }
    }

    if (m->isOnlyDeletedRests(track)) {
        // The gaps are gathered first and removed afterwards, so the walk over the segments does
        // not run while elements are being taken out.
        std::vector<Element*> gaps;
        for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            if (isGapRest(s->element(track))) {
                gaps.push_back(s->element(track));
            }
        }
        for (Element* g : gaps) {
            undoRemoveElement(g);
        }
        checkSpanner(m->tick(), m->endTick());
    } else {
        std::vector<Rest*> merged;
        Segment* stop = nullptr;
        Rest* firstGap = collectGapRests(seg, track, true, merged, nullptr);
        Rest* lastGap = collectGapRests(seg, track, false, merged, &stop);
        // The merged gap runs from the farthest gap before the rest to the end of the farthest gap
        // after it. Without a gap after it, it ends at the next other element, or else at the
        // measure's end. For example, a gap on beat 1, the deleted quarter rest on beat 2 and a
        // note on beat 3 give start 0, end 2/4 and a length of 1/2.
        Fraction start = firstGap ? firstGap->tick() : seg->tick();
        Fraction end = lastGap ? lastGap->tick() + lastGap->actualTicks() : stop ? stop->tick() : m->endTick();
        const Fraction len = end - start;
        // If the length equals that of the whole measure or of this one segment, the rests are
        // left as they are, already marked as gaps.
        if (len != m->ticks() && len != seg->ticks()) {
            undoRemoveElement(r);
            for (Rest* g : merged) {
                undoRemoveElement(g);
            }
            // One duration may not be enough for the merged length, so a gap is made for each
            // part, and start moves on by each gap's actual length to place the next one.
            for (const TDuration& d : toDurationList(len, true, 4)) {
                Rest* gap = new Rest(this, d);
                gap->setTicks(d.fraction());
                gap->setTrack(track);
                gap->setGap(true);
                undoAddCR(gap, tick2measure(start), start);
                start += gap->actualTicks();
            }
        }
    }
    // In note entry the cursor goes back one step, off the place that was just deleted.
    if (inputState().noteEntryMode()) {
        move(QStringLiteral("prev-chord"));
    }
}

// Picks the way of deleting by the element's type. Some elements are removed, some are reset or
// replaced, and some stand for another element that has to go instead. Cases that need something
// from the element or its surroundings afterwards read it before the removal.
void Score::deleteItem(Element* el)
{
    if (!el) {
        return;
    }
    // Generated elements come from the layout and have nothing of their own to delete. The four
    // kinds let through have a real source that can be changed: a bracket item, a measure or bar
    // line property, or a clef in the measure before.
    if (el->generated() && el->type() != ElementType::BRACKET && el->type() != ElementType::BAR_LINE
        && el->type() != ElementType::CLEF && el->type() != ElementType::MEASURE_NUMBER) {
        return;
    }
    switch (el->type()) {
    case ElementType::TEXT:
        // The text of a text frame is part of the frame, so it is emptied and the element stays.
        if (el->parent() && el->parent()->type() == ElementType::TBOX) {
            el->undoChangeProperty(Pid::TEXT, QString());
        } else {
            undoRemoveElement(el);
        }
        break;
    case ElementType::MEASURE_NUMBER:
        deleteMeasureNumberOf(el->findMeasure());
        break;
    case ElementType::INSTRUMENT_NAME: {
        Part* part = el->part();
        // The name belongs to the part and not to the drawn element, so the part gets an empty
        // name list. Long and short names are separate, and deleting one keeps the other.
        if (static_cast<InstrumentName*>(el)->instrumentNameType() == InstrumentName::Type::LONG) {
            undo(new ChangeInstrumentLong(Fraction(0, 1), part, StaffNameList()));
        } else {
            undo(new ChangeInstrumentShort(Fraction(0, 1), part, StaffNameList()));
        }
        break;
    }
    case ElementType::SLUR_SEGMENT:
    case ElementType::TIE_SEGMENT:
    case ElementType::HAIRPIN_SEGMENT:
    case ElementType::OTTAVA_SEGMENT:
    case ElementType::TRILL_SEGMENT:
    case ElementType::LET_RING_SEGMENT:
    case ElementType::VIBRATO_SEGMENT:
    case ElementType::PALM_MUTE_SEGMENT:
    case ElementType::TEXT_LINE_SEGMENT:
    case ElementType::VOLTA_SEGMENT:
    case ElementType::PEDAL_SEGMENT:
    case ElementType::LYRICS_LINE_SEGMENT:
    case ElementType::GLISSANDO_SEGMENT:
        // A segment is only one drawn piece of its spanner. A slur broken over two systems has two
        // segments, and deleting either one removes the whole slur.
        undoRemoveElement(static_cast<SpannerSegment*>(el)->spanner());
        break;
    case ElementType::BAR_LINE:
        deleteBarLineItem(this, static_cast<BarLine*>(el));
        break;
    // Hooks and stem slashes follow from their chord and cannot be deleted alone.
    case ElementType::STEM_SLASH:
    case ElementType::HOOK:
        break;
    case ElementType::ACCIDENTAL:
        // On a note the accidental is changed to none through changeAccidental instead of just
        // being taken away, since it bears on the note's pitch and spelling.
        if (el->parent() && el->parent()->type() == ElementType::NOTE) {
            changeAccidental(static_cast<Note*>(el->parent()), AccidentalType::NONE);
        } else {
            undoRemoveElement(el);
        }
        break;
    case ElementType::NOTE: {
        Chord* chord = static_cast<Note*>(el)->chord();
        // A chord must not be left without notes. While others remain, only this note goes and the
        // lowest one left is selected; the last note takes the chord with it and leaves a rest.
        if (chord->notes().size() > 1) {
            undoRemoveElement(el);
            select(chord->downNote(), SelectType::SINGLE, 0);
        } else {
            deleteChordItem(chord);
        }
        break;
    }
    case ElementType::CHORD:
        deleteChordItem(static_cast<Chord*>(el));
        break;
    case ElementType::CLEF:
        deleteClefItem(this, static_cast<Clef*>(el));
        break;
    case ElementType::REPEAT_MEASURE: {
        RepeatMeasure* rm = static_cast<RepeatMeasure*>(el);
        Segment* seg = rm->segment();
        Measure* m = seg->measure();
        removeChordRest(rm, false);
        // The replacement is a measure rest, with its length asked for this staff, because a staff
        // can have a time signature of its own that stretches the measure.
        Rest* rest = new Rest(this, TDuration(TDuration::DurationType::V_MEASURE));
        rest->setTicks(m->stretchedLen(rm->staff()));
        rest->setTrack(rm->track());
        rest->setParent(seg);
        undoAddCR(rest, m, seg->tick());
        deleteRestItem(rm);
        break;
    }
    case ElementType::REST:
        deleteRestItem(static_cast<Rest*>(el));
        break;
    case ElementType::MARKER: {
        Measure* m = el->findMeasure();
        // In a multi-measure rest the marker shown has a source in one of the real measures. The
        // first measure of the run is tried and then the last, matching the subtype too, as a
        // measure can hold several markers. After that the shown marker is removed as well.
        if (isMultiMeasureRest(m)) {
            if (Element* e = firstMeasureElementOfType(m->mmRestFirst(), ElementType::MARKER, el->subtype())) {
                undoRemoveElement(e);
            } else {
                undoRemoveElement(firstMeasureElementOfType(m->mmRestLast(), ElementType::MARKER, el->subtype()));
            }
        }
        undoRemoveElement(el);
        break;
    }
    case ElementType::JUMP: {
        Measure* m = el->findMeasure();
        // Unlike a marker, a jump is looked for only in the last real measure, where the run ends.
        if (isMultiMeasureRest(m)) {
            undoRemoveElement(firstMeasureElementOfType(m->mmRestLast(), ElementType::JUMP, el->subtype()));
        }
        undoRemoveElement(el);
        break;
    }
    case ElementType::TUPLET:
        cmdDeleteTuplet(static_cast<Tuplet*>(el), true);
        break;
    case ElementType::TEMPO:
    case ElementType::REHEARSAL_MARK: {
        Measure* m = el->findMeasure();
        // Outside a multi-measure rest the element itself goes. Inside one, only its match in the
        // first real measure is removed, found by tick, type and track.
        if (!isMultiMeasureRest(m)) {
            undoRemoveElement(el);
            break;
        }
        Segment* s = m->mmRestFirst()->findSegment(SegmentType::ChordRest, el->tick());
        if (s) {
            for (Element* a : s->annotations()) {
                if (a->type() == el->type() && a->track() == el->track()) {
                    undoRemoveElement(a);
                    // The removal changes the list being walked, so the loop has to end here.
                    break;
                }
            }
        }
        break;
    }
    case ElementType::KEY_SIG: {
        Segment* s = parentSegmentOf(el);
        Part* part = el->part();
        undoRemoveElement(el);
        // Without the key signature an earlier key applies from this tick. The event is therefore
        // asked for only after the removal, and the instrument changes of every staff of the part
        // are brought in line with it.
        if (s && part) {
            const Fraction tick = s->tick();
            for (Staff* st : part->staves()) {
                KeySigEvent key = st->keySigEvent(tick);
                updateInstrumentChangeTranspositions(key, st, tick);
            }
        }
        break;
    }
    case ElementType::TIME_SIG: {
        // it may have gone with an earlier element of the selection
        Segment* s = parentSegmentOf(el);
        Segment* ts = s && s->measure() ? s->measure()->findSegment(SegmentType::TimeSig, s->tick()) : nullptr;
        // Removes the time signature only if it is still the one found in its segment.
        // cmdRemoveTimeSig can act on more than one staff, so a second selected signature may
        // already be gone.
        if (ts && ts->element(el->track()) == el) {
            cmdRemoveTimeSig(static_cast<TimeSig*>(el));
        }
        break;
    }
    case ElementType::INSTRUMENT_CHANGE: {
        InstrumentChange* ic = static_cast<InstrumentChange*>(el);
        Part* part = ic->part();
        const Fraction tick = ic->tick();
        // The old transposition, the key signatures and the clefs are taken from the instrument
        // change before it goes. The signatures and clefs came with it and are deleted too, and
        // the old transposition is then what the notes are respelled from.
        const Interval oldV = part ? part->instrument(tick)->transpose() : Interval();
        const std::vector<KeySig*> keys = ic->keySigs();
        const std::vector<Clef*> clefs = ic->clefs();
        undoRemoveElement(ic);
        for (KeySig* k : keys) {
            deleteItem(k);
        }
        for (Clef* c : clefs) {
            deleteItem(c);
        }
        if (part) {
            respellAfterInstrumentChange(part, oldV, tick);
        }
        break;
    }
    case ElementType::LAYOUT_BREAK: {
        // The parent is read before the removal, because a break shown on a multi-measure rest has
        // its source in the last real measure, which must be cleared too.
        Element* p = el->parent();
        undoRemoveElement(el);
        if (p && p->type() == ElementType::MEASURE && isMultiMeasureRest(static_cast<Measure*>(p))) {
            Measure* last = static_cast<Measure*>(p)->mmRestLast();
            undoRemoveElement(firstMeasureElementOfType(last, ElementType::LAYOUT_BREAK));
        }
        break;
    }
    case ElementType::MEASURE: {
        Measure* m = static_cast<Measure*>(el);
        // Start and length are noted while the measure is still in place; afterwards the time
        // after it is closed up by that length.
        const Fraction tick = m->tick();
        const Fraction len = m->ticks();
        undoRemoveMeasures(m, m, false);
        undoInsertTime(tick, -len);
        break;
    }
    case ElementType::BRACKET:
        undoRemoveBracket(static_cast<Bracket*>(el));
        break;
    default:
        undoRemoveElement(el);
        break;
    }
}

// Deletes the annotations of the chosen tracks from startSeg up to but not including endSeg. A
// null endSeg means up to the end of the score, while an empty or reversed range does nothing.
// Elements with the system flag are kept, as they belong to the whole system and not to one track.
void Score::deleteAnnotationsFromRange(Segment* startSeg, Segment* endSeg, int track1, int track2,
                                       const SelectionFilter& filter)
{
    if (!startSeg || startSeg == endSeg || (endSeg && endSeg->tick() < startSeg->tick())) {
        return;
    }
    for (int track = track1; track < track2; ++track) {
        if (!filter.canSelectVoice(track)) {
            continue;
        }
        for (Segment* s = startSeg; s && s != endSeg; s = s->next1()) {
            // Works on a copy of the list, because deleteItem takes elements out of the original.
            const std::vector<Element*> annotations = s->annotations();
            for (Element* a : annotations) {
                if (filter.canSelect(a) && !a->systemFlag() && a->track() == track) {
                    deleteItem(a);
                }
            }
        }
    }
}

// The whole top-level tuplet around cr goes; its length.
static Fraction deleteRangeTopTuplet(Score* score, ChordRest* cr)
{
    Tuplet* top = cr->tuplet();
    while (top->tuplet()) {
        top = top->tuplet();
    }
    // The length is read before the tuplet is deleted. The outermost tuplet counts, so a triplet
    // nested in a larger tuplet yields the length of the larger one.
    const Fraction len = top->ticks();
    score->cmdDeleteTuplet(top, false);
    return len;
}

// Empties the range track by track. Chords and rests are removed while f adds up the time they
// covered from tick on, and fill writes that time back as rests. A new run starts where the tuplet
// changes. Returns the first rest written, or null if there was nothing to replace. A null endSeg
// means up to the end of the score.
Rest* Score::deleteRange(Segment* startSeg, Segment* endSeg, int firstTrack, int endTrack,
                         const SelectionFilter& filter)
{
    if (!startSeg) {
        return nullptr;
    }
    // The edit must reach the real measures, so either end that lies in a multi-measure rest is
    // moved to the first or last measure of its run.
    if (isMultiMeasureRest(startSeg->measure())) {
        startSeg = startSeg->measure()->mmRestFirst()->first();
    }
    if (endSeg && isMultiMeasureRest(endSeg->measure())) {
        Measure* last = endSeg->measure()->mmRestLast();
        endSeg = last ? last->last() : nullptr;
    }
    const Fraction fromTick = startSeg->tick();
    const Fraction toTick = endSeg ? endSeg->tick() : lastMeasure()->endTick();
    Segment* firstCR = startSeg->segmentType() == SegmentType::ChordRest ? startSeg
                                                                          : startSeg->next1(SegmentType::ChordRest);
    // True when the range starts on the first chord or rest position of a measure and ends at an
    // end bar line or the end of the score. Each measure then gets one rest of its full length
    // instead of rests that follow the old rhythm.
    const bool fullMeasure = firstCR && firstCR == firstCR->measure()->first(SegmentType::ChordRest)
                             && (!endSeg || endSeg->segmentType() == SegmentType::EndBarLine);
    // Without an end segment the limit is set as high as possible, so that every tuplet counts as
    // lying inside the range.
    const Fraction limitTick = endSeg ? endSeg->tick() : Fraction(std::numeric_limits<int>::max(), 1);

    deleteSpannersFromRange(fromTick, toTick, firstTrack, endTrack, filter);

    Rest* result = nullptr;
    auto fill = [&](const Fraction& t, int track, const Fraction& len, Tuplet* tuplet) {
        Rest* r = setRest(t, track, len, false, tuplet, true);
        if (!result) {
            result = r;
        }
    };
    for (int track = firstTrack; track < endTrack; ++track) {
        if (!filter.canSelectVoice(track)) {
            continue;
        }
        Fraction f(0, 1);
        // A tick of -1 means that no chord or rest has been met in this track yet.
        Fraction tick(-1, 1);
        Tuplet* tuplet = nullptr;
        for (Segment* s = startSeg; s && s->tick() < toTick; s = s->next1()) {
            Element* e = s->element(track);
            if (s->segmentType() == SegmentType::Breath) {
                if (e) {
                    deleteItem(e);
                }
                continue;
            }
            deleteAnnotationsFromRange(s, s->next1(), track, track + 1, filter);
            // Read again, since deleting annotations may have changed what stands here.
            e = s->element(track);
            if (!e) {
                continue;
            }
            if (s->segmentType() != SegmentType::ChordRest) {
                // a generated one belongs to the layout, which makes it again
                if (!e->generated() && e->type() != ElementType::KEY_SIG && e->type() != ElementType::TIME_SIG
                    && e->type() != ElementType::BAR_LINE) {
                    undoRemoveElement(e);
                }
                continue;
            }
            ChordRest* cr = static_cast<ChordRest*>(e);
            if (tick == Fraction(-1, 1)) {
                Measure* m = cr->measure();
                if (m->tick() < fromTick || cr->segment() == m->first(SegmentType::ChordRest)) {
                    tick = s->tick();
                    f = Fraction(0, 1);
                } else {
                    // the rests begin at the bar line
                    tick = m->tick();
                    // A voice may begin late in its measure. If its first note is on beat 3 of a
                    // 4/4 measure that the range covers from the start, tick is the bar line and f
                    // starts at 2/4; a quarter note there makes it 3/4.
                    f = s->rtick();
                }
                tuplet = cr->tuplet();
                // A tuplet that starts with the run and ends inside the range goes as a whole. Its
                // length joins the run, and the rests that replace it stand outside any tuplet.
                if (tuplet && tuplet->tick() == tick && tuplet->tick() + tuplet->actualTicks() <= limitTick) {
                    f += deleteRangeTopTuplet(this, cr);
                    tuplet = nullptr;
                    continue;
                }
            }
            // Same tuplet as the run, or none for both, so the run simply grows by this length.
            if (cr->tuplet() == tuplet) {
                removeChordRest(cr, true);
                f += cr->ticks();
            } else if ((cr->tuplet() && cr->tuplet()->tick() + cr->tuplet()->actualTicks() <= limitTick)
                       || fullMeasure) {
                f += deleteRangeTopTuplet(this, cr);
                tuplet = nullptr;
            } else {
                // The tuplet changes and is not removed whole, so the time gathered so far is
                // written as rests in the old tuplet, and a new run starts here in the new one.
                fill(tick, track, f, tuplet);
                tick = cr->tick();
                tuplet = cr->tuplet();
                removeChordRest(cr, true);
                f = cr->ticks();
            }
        }
        // Nothing was removed in this track, so an empty voice does not get rests it never had.
        if (f.isZero()) {
            continue;
        }
        if (fullMeasure) {
            Measure* last = endSeg ? endSeg->measure() : lastMeasure();
            for (Measure* m = startSeg->measure(); m; m = m->nextMeasure()) {
                fill(m->tick(), track, m->stretchedLen(staff(track / VOICES)), nullptr);
                if (m == last) {
                    break;
                }
            }
        } else {
            fill(tick, track, f, tuplet);
        }
    }
    return result;
}

// Deletes a range or the single selected elements, then selects a chord or rest near the place so
// that work can go on from there. For single elements this place comes from the first one whose
// position leads to a chord or rest.
void Score::cmdDeleteSelection()
{
    ChordRest* cr = nullptr;
    if (selection().isRange()) {
        cr = deleteRange(selection().startSegment(), selection().endSegment(), selection().staffStart() * VOICES,
                         selection().staffEnd() * VOICES, selectionFilter());
    } else {
        const QList<Element*> el = selection().elements();
        std::vector<ScoreElement*> deleted;
        std::vector<ScoreElement*> deletedSpanners;
        for (Element* e : el) {
            // The links are read before the deletion. They go into deleted afterwards, so that a
            // linked copy that is also selected is not deleted a second time.
            QList<ScoreElement*> links;
            if (e->links()) {
                links = e->linkList();
            }
            bool havePosition = false;
            Fraction tick;
            if (!cr) {
                Element* p = e->parent();
                if (e->type() == ElementType::NOTE) {
                    tick = static_cast<Note*>(e)->chord()->tick();
                    havePosition = true;
                } else if (e->type() == ElementType::REST) {
                    tick = e->tick();
                    havePosition = true;
                } else if (e->isSpannerSegment()) {
                    tick = static_cast<SpannerSegment*>(e)->spanner()->tick();
                    havePosition = true;
                } else if (e->type() == ElementType::BREATH) {
                    Segment* bs = static_cast<Segment*>(e->parent());
                    // A breath has no note of its own, so the position is that of the nearest
                    // element before it in the same track.
                    for (Segment* s = bs->prev(SegmentType::ChordRest); s; s = s->prev(SegmentType::ChordRest)) {
                        if (s->element(e->track())) {
                            tick = s->tick();
                            havePosition = true;
                            break;
                        }
                    }
                } else if (p && (p->type() == ElementType::SEGMENT || p->type() == ElementType::CHORD
                                 || p->type() == ElementType::NOTE || p->type() == ElementType::REST)) {
                    tick = p->tick();
                    havePosition = true;
                }
            }
            const int track = e->track();
            if (std::find(deleted.begin(), deleted.end(), e) == deleted.end()) {
                if (e->isSpannerSegment()) {
                    Spanner* sp = static_cast<SpannerSegment*>(e)->spanner();
                    // Several selected segments can belong to one spanner, which the first of them
                    // already removed. Its linked copies are remembered too, since they went with
                    // it.
                    if (std::find(deletedSpanners.begin(), deletedSpanners.end(), sp) != deletedSpanners.end()) {
                        continue;
                    }
                    if (sp->links()) {
                        for (ScoreElement* ls : sp->linkList()) {
                            deletedSpanners.push_back(ls);
                        }
                    } else {
                        deletedSpanners.push_back(sp);
                    }
                }
                deleteItem(e);
            }
            // Looked up after the deletion, so it finds the rest that replaced a deleted note and
            // not the old chord.
            if (!cr && havePosition) {
                cr = findCR(tick, track);
            }
            deleted.insert(deleted.end(), links.begin(), links.end());
        }
    }
    deselectAll();
    // In note entry the cursor decides what is selected, whatever was deleted.
    if (inputState().noteEntryMode()) {
        cr = inputState().cr();
    }
    if (cr) {
        if (cr->type() == ElementType::CHORD) {
            select(static_cast<Chord*>(cr)->upNote(), SelectType::SINGLE, 0);
        } else {
            select(cr, SelectType::SINGLE, 0);
        }
    }
}

}  // namespace Cv

namespace Cv {

// Writes copies of cr that together last f, starting at rtick within the measure, and ties the
// notes of neighbouring copies. A length of 5/8, for example, fits no single note value and needs
// more than one copy. timeDelete calls this with a cr it has already removed, so cr serves only as
// the pattern.
void Score::createCRSequence(const Fraction& f, ChordRest* cr, const Fraction& rtick)
{
    Measure* measure = cr->measure();
    Fraction tick = rtick;
    ChordRest* prev = nullptr;
    for (const TDuration& d : toDurationList(f, true, 4)) {
        ChordRest* ncr = static_cast<ChordRest*>(cr->clone());
        if (ncr->type() == ElementType::CHORD) {
            // the copy's ties are made anew between the copies
            for (Note* n : static_cast<Chord*>(ncr)->notes()) {
                delete n->tieFor();
                n->setTieFor(nullptr);
                n->setTieBack(nullptr);
            }
        }
        ncr->setScore(this);
        ncr->setDurationType(d);
        ncr->setTicks(d.fraction());
        ncr->setTrack(cr->track());
        ncr->setSelected(false);
        undoAddCR(ncr, measure, measure->tick() + tick);
        if (prev && ncr->type() == ElementType::CHORD) {
            const std::vector<Note*>& oldNotes = static_cast<Chord*>(prev)->notes();
            const std::vector<Note*>& newNotes = static_cast<Chord*>(ncr)->notes();
            // Notes are paired by index, which works because all copies come from the same chord.
            for (size_t i = 0; i < oldNotes.size() && i < newNotes.size(); ++i) {
                Tie* tie = new Tie(this);
                tie->setStartNote(oldNotes[i]);
                tie->setEndNote(newNotes[i]);
                tie->setTick(prev->tick());
                tie->setTick2(ncr->tick());
                tie->setTrack(cr->track());
                oldNotes[i]->setTieFor(tie);
                newNotes[i]->setTieBack(tie);
                undoAddElement(tie);
            }
        }
        // Moves on by the actual length, which can differ from the written one.
        tick += ncr->actualTicks();
        prev = ncr;
    }
}

// Cuts a stretch of length f out of one measure, starting at startSegment. Chords and rests are
// shortened, removed or split first, then annotations and other elements in the stretch are dealt
// with, and last the later segments move up and the measure gets shorter. Until that step all
// positions are those from before the cut.
void Score::timeDelete(Measure* m, Segment* startSegment, const Fraction& f)
{
    if (f.isZero()) {
        return;
    }
    const Fraction tick = startSegment->rtick();
    const Fraction stretchEnd = tick + f;
    const Fraction startTick = startSegment->tick();

    for (int track = 0; track < ntracks(); ++track) {
        if (!m->hasVoice(track)) {
            continue;
        }
        for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            Element* e = s->element(track);
            if (!e) {
                continue;
            }
            ChordRest* cr = static_cast<ChordRest*>(e);
            const Fraction crTick = cr->rtick();
            const Fraction crEnd = crTick + cr->actualTicks();
            if (crEnd <= tick) {
                continue;
            }
            if (s->rtick() >= stretchEnd) {
                break;
            }
            // A measure rest that starts before the stretch only loses f from its length. One that
            // starts with it is replaced by a shorter copy at the end of the stretch: with 1/4 cut
            // from the start of a 4/4 measure, a rest of 3/4 is put at 1/4 and later moves up to
            // 0.
            if (cr->durationType().isMeasure()) {
                if (crTick < tick) {
                    // the length is not a linked property: each copy is cut
                    const QVariant len = QVariant::fromValue(cr->ticks() - f);
                    for (ScoreElement* le : cr->linkList()) {
                        le->undoChangeProperty(Pid::DURATION, len);
                    }
                } else {
                    ChordRest* ncr = static_cast<ChordRest*>(cr->clone());
                    ncr->setTicks(cr->ticks() - f);
                    undoRemoveElement(cr);
                    undoAddCR(ncr, m, m->tick() + stretchEnd);
                }
            } else if (crTick < tick) {
                // Starts before the stretch. If it ends inside, only the part before the stretch
                // is kept; if it reaches past the end, it loses just f. With a cut from 1/4 to
                // 2/4, a half note at 0 becomes a quarter, and a whole note at 0 becomes 3/4 long.
                changeCRlen(cr, crEnd <= stretchEnd ? tick - crTick : cr->ticks() - f, false);
            } else {
                undoRemoveElement(cr);
                // Starts inside the stretch, so only what sticks out past the end is written
                // again. With a cut from 1/4 to 2/4, a half note at 1/4 ends at 3/4 and leaves a
                // quarter at 2/4, which later moves up to 1/4.
                if (crEnd > stretchEnd) {
                    createCRSequence(crEnd - stretchEnd, cr, stretchEnd);
                }
            }
        }
    }

    // annotations of segments the stretch leaves without chords or rests go
    // to the first chord or rest after it, before the segments move
    Segment* after = m->first(SegmentType::ChordRest);
    // Stays null if no chord or rest is left at or after the end of the stretch in this measure.
    while (after && (after->rtick() < stretchEnd || !after->hasElements())) {
        after = after->next(SegmentType::ChordRest);
    }
    // (without one in the measure, they go with the time: left behind, they
    // would stand past the measure's end)
    for (Segment* s = startSegment; s && s->rtick() < stretchEnd;) {
        Segment* bare = s;
        // Steps on before the annotations are touched, so that changes to the bare segment cannot
        // disturb the walk.
        s = s->next(SegmentType::ChordRest);
        if (bare->segmentType() != SegmentType::ChordRest || bare->hasElements()) {
            continue;
        }
        const std::vector<Element*> annotations = bare->annotations();
        for (Element* a : annotations) {
            if (after) {
                // An annotation changes segment by being copied, removed and added again, so that
                // undo can restore each step.
                Element* copy = a->clone();
                copy->setParent(after);
                undoRemoveElement(a);
                undoAddElement(copy);
            } else {
                undoRemoveElement(a);
            }
        }
    }

    // a clef, breath or bar line standing inside the stretch goes with it;
    // one where it starts stays for the music after it
    std::vector<Element*> inside;
    for (Segment* s = m->first(); s && s->rtick() < stretchEnd; s = s->next()) {
        if (s->rtick() <= tick || s->isChordRestType()) {
            continue;
        }
        for (Element* e : s->elist()) {
            // Elements are gathered here and removed in a second loop, so the segments are not
            // changed while they are being walked.
            if (e && !e->generated()) {
                inside.push_back(e);
            }
        }
    }
    for (Element* e : inside) {
        undoRemoveElement(e);
    }

    undoInsertTime(startTick, -f);

    std::vector<Segment*> emptySegments;
    // Each linked score has its own measure and segments for the same time, so the shift and the
    // new length must be applied in all of them.
    for (Score* score : masterScore()->scoreList()) {
        Measure* sm = score->tick2measure(startTick);
        if (!sm) {
            continue;
        }
        // the clefs and signatures standing where the stretch starts stay there
        score->undo(new InsertTime(score, startTick, -f, true));
        // segments after the stretch move up by its length
        for (Segment* s = sm->first(SegmentType::ChordRest); s; s = s->next()) {
            // Segments before the end of the stretch keep their place. One at 3/4, with a cut from
            // 1/4 to 2/4, moves to 2/4.
            if (s->rtick() < stretchEnd) {
                continue;
            }
            if (score == this && s->segmentType() == SegmentType::ChordRest && s->empty()) {
                emptySegments.push_back(s);
            }
            s->undoChangeProperty(Pid::TICK, QVariant::fromValue(s->rtick() - f));
        }
        score->undo(new ChangeMeasureLen(sm, sm->ticks() - f));
    }

    // Segments after the stretch that hold no chord or rest hand their annotations to the next
    // chord or rest position, if there is one. Only those of this score were gathered.
    for (Segment* s : emptySegments) {
        Segment* next = s->next(SegmentType::ChordRest);
        if (!next) {
            continue;
        }
        const std::vector<Element*> annotations = s->annotations();
        for (Element* a : annotations) {
            Element* copy = a->clone();
            copy->setParent(next);
            undoRemoveElement(a);
            undoAddElement(copy);
        }
    }
}

// Removes the selected time and closes the gap. The stretch is split by measures: a part of the
// first, whole measures in between and a part of the last. Parts go through timeDelete, whole
// measures through deleteMeasures. A single note, chord, rest or repeat measure counts as a
// stretch of its own length.
void Score::localTimeDelete()
{
    Segment* startSegment = nullptr;
    Segment* endSegment = nullptr;
    if (selection().isRange()) {
        startSegment = selection().startSegment();
        endSegment = selection().endSegment();
    } else {
        Element* el = selection().element();
        if (el && el->type() == ElementType::NOTE) {
            el = static_cast<Note*>(el)->chord();
        }
        if (!el || (el->type() != ElementType::REST && el->type() != ElementType::CHORD
                    && el->type() != ElementType::REPEAT_MEASURE)) {
            return;
        }
        ChordRest* cr = static_cast<ChordRest*>(el);
        startSegment = cr->segment();
        const Fraction endTick = startSegment->tick() + cr->actualTicks();
        Measure* em = tick2measure(endTick);
        endSegment = em ? em->findSegment(SegmentType::ChordRest, endTick) : nullptr;
    }
    // Everything is checked before the first change, so a refused stretch leaves the score as it
    // was.
    if (!startSegment || !checkTimeDelete(startSegment, endSegment)) {
        return;
    }

    Measure* firstBar = startSegment->measure();
    if (isMultiMeasureRest(firstBar)) {
        firstBar = firstBar->mmRestFirst();
    }
    Measure* lastBar;
    if (endSegment) {
        Measure* em = endSegment->measure();
        // The end is exclusive. If endSegment is the first chord or rest position of its measure,
        // nothing in that measure is deleted, and the measure before is the last one affected.
        lastBar = endSegment->prev(SegmentType::ChordRest) ? em : em->prevMeasure();
    } else {
        lastBar = lastMeasure();
    }
    const Fraction startTick = startSegment->tick();
    // counted from lastBar: deleting in the first measure moves it
    const Fraction endInLast = (endSegment ? endSegment->tick() : lastBar->endTick()) - lastBar->tick();

    bool done = false;
    if (startTick != firstBar->tick()) {
        if (firstBar == lastBar) {
            // Start and end lie in the same measure. From 1/4 to 3/4 the length is 3/4 - 1/4 =
            // 1/2.
            timeDelete(firstBar, startSegment, endInLast - (startTick - firstBar->tick()));
            done = true;
        } else {
            timeDelete(firstBar, startSegment, firstBar->endTick() - startTick);
            firstBar = firstBar->nextMeasure();
        }
    }
    if (!done && firstBar && lastBar) {
        // Reaching the end of the last measure means that it goes whole, together with those
        // before it.
        if (lastBar->ticks() == endInLast) {
            deleteMeasures(firstBar, lastBar, false);
        } else {
            // The measure before is fetched first, then the front part of the last measure is cut,
            // and the whole measures between go last. If firstBar is lastBar, there are none
            // between.
            Measure* beforeLast = lastBar->prevMeasure();
            timeDelete(lastBar, lastBar->first(), endInLast);
            if (firstBar != lastBar && beforeLast) {
                deleteMeasures(firstBar, beforeLast, false);
            }
        }
    }

    if (inputState().noteEntryMode()) {
        // The input position moves on to what followed the stretch. If nothing followed, a chord
        // or rest is looked up from the last measure, and if there is none a new measure is
        // appended, so that entry has a place to go on.
        Segment* pos = endSegment;
        if (!pos) {
            Measure* lm = lastMeasureMM();
            Segment* ls = lm ? lm->last() : nullptr;
            Element* e = ls ? ls->nextChordRest(inputState().track(), true) : nullptr;
            if (e) {
                pos = static_cast<ChordRest*>(e)->segment();
            } else {
                appendMeasures(1);
                pos = lastMeasure()->first(SegmentType::ChordRest);
            }
        }
        inputState().setSegment(pos);
        Element* e = pos ? pos->element(inputState().track()) : nullptr;
        if (e && e->isChordRest()) {
            select(e->type() == ElementType::CHORD ? static_cast<Chord*>(e)->upNote() : e, SelectType::SINGLE, 0);
            return;
        }
    }
    deselectAll();
}

// A selected end bar line joins its measure with the next one, and does nothing on the last
// measure. Otherwise insert mode decides whether time is deleted globally or locally.
void Score::cmdTimeDelete()
{
    Element* e = selection().element();
    if (e && e->type() == ElementType::BAR_LINE && e->parent() && e->parent()->type() == ElementType::SEGMENT
        && static_cast<Segment*>(e->parent())->segmentType() == SegmentType::EndBarLine) {
        Measure* m = static_cast<Segment*>(e->parent())->measure();
        if (m->nextMeasure()) {
            cmdJoinMeasure(m, m->nextMeasure());
        }
    } else if (inputState().insertMode()) {
        globalTimeDelete();
    } else {
        localTimeDelete();
    }
}

}  // namespace Cv
