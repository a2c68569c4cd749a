// Score members that change the selection (select, lasso, select similar,
// select all or a section), compute where the keyboard cursor goes next
// (by chord, staff, measure, system, frame, section, and element by
// element), and turn a canvas point into a place in the music.

#include "model/score.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QFileInfo>

#include "notes/accidental.h"
#include "notes/beam.h"
#include "marks/breath.h"
#include "core/canzo.h"
#include "undo/changeelement.h"
#include "undo/changekeysig.h"
#include "undo/changespannerelements.h"
#include "undo/changestyleval.h"
#include "notes/chord.h"
#include "notes/chordrest.h"
#include "cmdstate.h"
#include "core/cvversion.h"
#include "notes/durationelement.h"
#include "model/excerpt.h"
#include "file/imagestore.h"
#include "marks/fermata.h"
#include "undo/insertmstaff.h"
#include "instruments/instrument.h"
#include "instruments/instrumenttemplate.h"
#include "signatures/keysig.h"
#include "model/linkedelements.h"
#include "model/location.h"
#include "text/lyrics.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/movements.h"
#include "notes/note.h"
#include "model/page.h"
#include "model/part.h"
#include "notes/pitchspelling.h"
#include "text/rehearsalmark.h"
#include "playback/repeatlist.h"
#include "notes/rest.h"
#include "model/revisions.h"
#include "symbols/scorefont.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "model/system.h"
#include "maps/tempomap.h"
#include "text/tempotext.h"
#include "text/text.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"
#include "undo/undo.h"
#include "undo/undocommands.h"
#include "signatures/clef.h"
#include "notes/durationlist.h"
#include "spanners/tie.h"
#include "notes/tuplet.h"
#include "core/cantoviaview.h"
#include "instruments/drumset.h"
#include "editdata.h"
#include "instruments/stringdata.h"
#include "core/utils.h"
#include "marks/layoutbreak.h"
#include "file/xmlwriter.h"
#include "model/element.h"
#include "notes/durationtype.h"
#include "notes/notetype.h"
#include <algorithm>
#include "elementpattern.h"
#include "model/position.h"
#include "model/segmentnav.h"
#include "style/stafftype.h"
#include "spanners/tiesegment.h"
#include "spanners/glissando.h"
#include "spanners/glissandosegment.h"
#include <QBuffer>
#include <QObject>
#include "model/measurebase.h"
#include "file/xmlreader.h"
#include "layout/shape.h"
#include <vector>

namespace Cv {

namespace {

// A note is not itself a chord-rest, so it is tested separately. selectRange uses this to tell
// elements that can anchor a range in time from those that can only be matched by type.
bool isNoteOrCR(const Element* e)
{
    return e->type() == ElementType::NOTE || e->isChordRest();
}

// The system a measure base lies in, null before layout.
System* systemOf(const MeasureBase* mb)
{
    Element* p = mb ? mb->parent() : nullptr;
    return (p && p->type() == ElementType::SYSTEM) ? static_cast<System*>(p) : nullptr;
}

// The element's box at its page position.
bool isFrame(const Element* e)
{
    // These four box types count as frames; the navigation code below returns them as targets in
    // their own right instead of looking for a chord-rest inside.
    switch (e->type()) {
    case ElementType::VBOX:
    case ElementType::HBOX:
    case ElementType::TBOX:
    case ElementType::FBOX:
        return true;
    default:
        return false;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// selection commands
// ---------------------------------------------------------------------------

void Score::select(Element* e, SelectType type, int staffIdx)
{
    // The playback position follows the selected element and is written only when it differs, so
    // selecting something at the current position does not set it again.
    if (e && e->playTick() != masterScore()->pos(POS::CURRENT)) {
        masterScore()->setPos(POS::CURRENT, e->playTick());
    }
    // Only SINGLE accepts a null element, and select(nullptr, SelectType::SINGLE) is the way the
    // code here clears the selection. selectRange and selectAdd read e without a test, so it must
    // be non-null for them.
    switch (type) {
    case SelectType::SINGLE:
        selectSingle(e, staffIdx);
        break;
    case SelectType::RANGE:
        selectRange(e, staffIdx);
        break;
    case SelectType::ADD:
        selectAdd(e);
        break;
    }
    // Done once after the switch because the three helpers have several early returns.
    setSelectionChanged(true);
}

// Replaces the selection with e, or empties it when e is null. Selecting a note or chord-rest also
// moves the input state there, so note entry continues from the selected place.
void Score::selectSingle(Element* e, int staffIdx)
{
    // This must come first. The measure case below hands over to selectRange, which then finds an
    // empty selection and starts a new range instead of extending the old one.
    _selection.deselectAll();
    if (!e) {
        setUpdateAll();
    } else if (e->type() == ElementType::MEASURE) {
        // A measure is selected as a range over one staff. Returning here keeps the lines at the
        // end from resetting the active track and turning the RANGE state into LIST.
        select(e, SelectType::RANGE, staffIdx);
        return;
    } else {
        addRefresh(e->pageBoundingRect());
        _selection.add(e);
        // The old track is saved before setTrack overwrites it; the segment below is handled in
        // the same order.
        _is.setPrevTrack(_is.track());
        _is.setTrack(e->track());
        if (ChordRest* cr = chordRestOf(e)) {
            _is.setLastSegment(_is.segment());
            _is.setSegment(cr->segment());
        }
    }
    _selection.setActiveSegment(nullptr);
    _selection.setActiveTrack(0);
    _selection.setState(e ? SelState::LIST : SelState::NONE);
}

// Adds e to a list selection. A range cannot be extended this way: adding to one clears the
// selection, which is why code that adds in a loop first clears it itself.
void Score::selectAdd(Element* e)
{
    SelState state = _selection.state();
    if (_selection.isRange()) {
        select(nullptr, SelectType::SINGLE, 0);
        return;
    }
    if (e->type() == ElementType::MEASURE) {
        Measure* m = static_cast<Measure*>(e);
        // A measure is accepted only into an empty selection, where it becomes a range over all
        // staves. With a list already present, nothing is added and the old state is kept.
        if (state == SelState::NONE) {
            Segment* s1 = m->tick2segment(m->tick());
            // The end segment is exclusive, and null means the range runs to the end of the score,
            // as the loop in scanElementsInRange reads it. The last measure therefore gets a null
            // end.
            Segment* s2 = m == lastMeasure() ? nullptr : m->last();
            _selection.setRange(s1, s2, 0, nstaves());
            setUpdateAll();
            _selection.updateSelectedElements();
            state = SelState::RANGE;
        }
        _selection.setState(state);
        return;
    }
    // An element is added once only; a second request leaves the list and its state as they are.
    if (_selection.elements().contains(e)) {
        _selection.setState(state);
        return;
    }
    addRefresh(e->pageBoundingRect());
    _selection.add(e);
    _selection.setState(SelState::LIST);
}

// Extends the selection to e. A measure or a note or chord-rest gives a range between the present
// anchor and e, while another kind of element gives a list of similar elements between the two, or
// just e itself.
void Score::selectRange(Element* e, int staffIdx)
{
    // Both values describe the selection before this call and must be read before the branches
    // below change it. openEnd remembers a range that already ran to the end of the score.
    const bool openEnd = _selection.isRange() && !_selection.endSegment();
    Element* single = _selection.element();

    if (e->type() == ElementType::MEASURE) {
        Measure* m = static_cast<Measure*>(e);
        const Fraction tick = m->tick();
        const Fraction etick = tick + m->ticks();
        Segment* s1 = m->tick2segment(tick);
        // Falls back to the first chord-rest segment when no segment is found at the measure's own
        // tick.
        if (!s1) {
            s1 = m->first(SegmentType::ChordRest);
        }
        Segment* s2 = m == lastMeasure() ? nullptr : m->last();
        const QList<Element*>& el = _selection.elements();
        // Only a list holding a single note or chord-rest can serve as an anchor. Anything else is
        // dropped, so the next test sees an empty selection and starts a fresh range with this
        // measure.
        if (_selection.isList()
            && (el.size() > 1 || (el.size() == 1 && !isNoteOrCR(el.front())))) {
            _selection.deselectAll();
        }
        if (_selection.isNone()) {
            _selection.setRange(s1, s2, staffIdx, staffIdx + 1);
        } else if (_selection.isList()) {
            ChordRest* cr = chordRestOf(_selection.elements().front());
            Segment* start = cr->segment();
            Segment* end = m->last();
            // With 4/4 measures and the anchor at 9/4, the first measure (0 to 4/4) lies wholly
            // before it, so the range runs from 0 to just after the anchor. An anchor at 2/4
            // inside that measure gives the whole measure. An anchor at or before the measure's
            // start gives the stretch from the anchor to the measure's last segment.
            if (cr->segment()->tick() > tick) {
                start = s1;
                if (etick <= cr->tick()) {
                    end = cr->nextSegmentAfterCR(SegmentType::Clef | SegmentType::ChordRest
                                                 | SegmentType::EndBarLine);
                }
            }
            const int crStaff = cr->track() / VOICES;
            int sStaff;
            int eStaff;
            // Staff bounds are half open. An anchor on staff 3 with staff 1 clicked gives 1 to 4,
            // and an anchor on staff 0 with staff 2 clicked gives 0 to 3, so both end staves are
            // included.
            if (crStaff >= staffIdx) {
                sStaff = staffIdx;
                eStaff = std::max(staffIdx + 1, crStaff + 1);
            } else {
                sStaff = crStaff;
                eStaff = staffIdx + 1;
            }
            _selection.setRange(start, end, sStaff, eStaff);
        } else {
            _selection.extendRangeSelection(s1, s2, staffIdx, tick, etick);
        }
        _selection.setActiveTrack(staffIdx * VOICES);
    } else if (!isNoteOrCR(e)) {
        // Two elements of the same type, both on a track, select the elements of that type between
        // them. The order of the two does not matter, since ticks and staves are sorted with min
        // and max.
        if (single && single->type() == e->type() && single->track() >= 0 && e->track() >= 0) {
            const Fraction t1 = std::min(single->tick(), e->tick());
            const Fraction t2 = std::max(single->tick(), e->tick());
            Segment* s1 = tick2segmentMM(t1, true, SegmentType::ChordRest);
            Segment* s2 = tick2segmentMM(t2, true, SegmentType::ChordRest);
            if (s2) {
                // The end segment is exclusive, so it moves one chord-rest segment past the later
                // element; otherwise that element's own segment would be left out. If nothing
                // follows, s2 is null and e is selected alone.
                s2 = s2->next1MM(SegmentType::ChordRest);
            }
            if (s1 && s2) {
                const int st1 = std::min(single->staffIdx(), e->staffIdx());
                const int st2 = std::max(single->staffIdx(), e->staffIdx());
                const bool sameTrack = single->track() == e->track();
                // The range is only a temporary input: selectSimilarInRange reads its bounds and
                // then replaces it with a list of the matches.
                _selection.setRange(s1, s2, st1, st2 + 1);
                selectSimilarInRange(e);
                if (sameTrack) {
                    // Iterates over a copy, because remove changes the list held by the selection.
                    const QList<Element*> l = _selection.elements();
                    for (Element* x : l) {
                        if (x->track() != e->track()) {
                            _selection.remove(x);
                        }
                    }
                }
                return;
            }
        }
        select(e, SelectType::SINGLE, staffIdx);
        return;
    } else {
        ChordRest* cr = chordRestOf(e);
        const QList<Element*>& el = _selection.elements();
        // Several selected elements give no single anchor, so they are dropped and the range
        // starts from the clicked chord-rest alone.
        if (_selection.isList() && el.size() > 1) {
            _selection.deselectAll();
        }
        const SegmentType after = SegmentType::Clef | SegmentType::ChordRest | SegmentType::EndBarLine;
        if (_selection.isNone()) {
            _selection.setRange(cr->segment(), cr->nextSegmentAfterCR(after), e->staffIdx(), e->staffIdx() + 1);
        } else if (_selection.isList()) {
            Element* o = el.front();
            // Without a note or rest as the anchor there is nothing to measure a range from, so
            // the clicked chord-rest is selected alone.
            if (o->type() != ElementType::NOTE && o->type() != ElementType::REST) {
                select(cr, SelectType::SINGLE, 0);
                return;
            }
            ChordRest* ocr = chordRestOf(o);
            // The range is first set to cover the anchor for its full length, then extended to the
            // clicked chord-rest. An anchor at 1/4 lasting 1/4 ends at the segment for 2/4, or at
            // the segment following the anchor if none is found there.
            const Fraction endTick = ocr->segment()->tick() + ocr->actualTicks();
            Segment* endSeg = tick2segmentMM(endTick, true);
            if (!endSeg) {
                endSeg = ocr->segment()->next();
            }
            _selection.setRange(ocr->segment(), endSeg, o->staffIdx(), o->staffIdx() + 1);
            _selection.extendRangeSelection(cr);
        } else {
            _selection.extendRangeSelection(cr);
        }
        // A null end that appeared only in this call is replaced by the chord-rest segment after
        // cr. A range that was open before the call keeps its null end.
        if (!openEnd && !_selection.endSegment()) {
            _selection.setEndSegment(cr->segment()->nextCR(-1));
        }
        if (!_selection.startSegment()) {
            _selection.setStartSegment(cr->segment());
        }
        _selection.setActiveTrack(e->track());
    }

    Segment* start = _selection.startSegment();
    // The playback position goes to the start of the range, except during note entry, where it is
    // left alone.
    if (start && !_is.noteEntryMode() && masterScore()->pos(POS::CURRENT) != start->tick()) {
        masterScore()->setPos(POS::CURRENT, start->tick());
    }
    // Must follow the changes to start, end and staves above, since the element list is worked out
    // from the finished range.
    _selection.updateSelectedElements();
}

void Score::deselect(Element* e)
{
    addRefresh(e->pageBoundingRect());
    _selection.remove(e);
    setSelectionChanged(true);
    _selection.update();
}

// Takes over a copy of s. The old selection is cleared before it is overwritten, because
// afterwards its elements could no longer be reached from here to unmark them.
void Score::setSelection(const Selection& s)
{
    _selection.deselectAll();
    _selection = s;
    // Being selected is also a flag on the element itself, so it is set here for the elements that
    // came with the copy.
    for (Element* e : _selection.elements()) {
        e->setSelected(true);
    }
}

namespace {

ElementPattern similarPattern(Element* e)
{
    ElementPattern p;
    p.type = int(e->type());
    if (e->type() == ElementType::NOTE) {
        Note* n = static_cast<Note*>(e);
        // For a grace note the subtype is set to -1, which collectMatch reads as "a grace note of
        // whatever subtype". An ordinary note keeps its subtype and then matches only ordinary
        // notes.
        p.subtype = n->chord()->isGrace() ? -1 : e->subtype();
    } else {
        p.subtype = e->subtype();
    }
    return p;
}

}  // namespace

// Selects the elements of the same type as e across the score, or on its staff only. The matches
// end up as a list selection.
void Score::selectSimilar(Element* e, bool sameStaff)
{
    ElementPattern p = similarPattern(e);
    // Turns off the subtype test for everything but notes, since the note branch of collectMatch
    // compares subtypes without looking at this flag.
    p.subtypeValid = false;
    if (sameStaff) {
        p.staffStart = e->staffIdx();
        p.staffEnd = e->staffIdx() + 1;
    }
    e->score()->scanElements(&p, collectMatch, true);
    // The scan has filled p.el by now, so clearing is harmless to it. It is also required: if a
    // range were still selected, the first ADD would clear it and add nothing.
    select(nullptr, SelectType::SINGLE, 0);
    for (Element* x : p.el) {
        select(x, SelectType::ADD, 0);
    }
}

// Like selectSimilar, but limited to the segments and staves of the present range, and so it needs
// a range to be set. Afterwards the range is gone and a list is selected instead.
void Score::selectSimilarInRange(Element* e)
{
    ElementPattern p = similarPattern(e);
    p.subtypeValid = e->type() == ElementType::NOTE;
    // The bounds are read, and the scan run, before the selection is cleared, because both depend
    // on the range.
    p.staffStart = _selection.staffStart();
    p.staffEnd = _selection.staffEnd();
    e->score()->scanElementsInRange(&p, collectMatch, true);
    select(nullptr, SelectType::SINGLE, 0);
    for (Element* x : p.el) {
        select(x, SelectType::ADD, 0);
    }
}

// Callback for the element scans: data points to an ElementPattern, and elements that pass its
// filters are appended to el. Each filter has a value that switches it off, such as -1 for
// staffStart and voice, or null for system and measure.
void Score::collectMatch(void* data, Element* e)
{
    ElementPattern* p = static_cast<ElementPattern*>(data);
    if (int(e->type()) != p->type) {
        return;
    }
    // Notes split into two groups that do not mix. A negative subtype accepts grace notes only;
    // otherwise grace notes are rejected and the subtype must be equal.
    if (e->type() == ElementType::NOTE) {
        const bool grace = static_cast<Note*>(e)->chord()->isGrace();
        if (p->subtype < 0) {
            if (!grace) {
                return;
            }
        } else if (grace || e->subtype() != p->subtype) {
            return;
        }
    } else if (p->subtypeValid && e->subtype() != p->subtype) {
        return;
    }
    // staffEnd is exclusive, so a start of 1 and an end of 2 accept staff 1 alone.
    if (p->staffStart != -1 && (e->staffIdx() < p->staffStart || e->staffIdx() >= p->staffEnd)) {
        return;
    }
    if (p->voice != -1 && p->voice != e->voice()) {
        return;
    }
    if (p->system) {
        const Element* s = e->findAncestor(ElementType::SYSTEM);
        // An element with no system among its ancestors passes this filter.
        if (s && s != p->system) {
            return;
        }
    }
    // The length is compared for rests only; other types pass whatever the pattern holds here. A
    // length of -1/1 switches the test off.
    if (e->type() == ElementType::REST && p->durationTicks != Fraction(-1, 1)
        && static_cast<Rest*>(e)->actualTicks() != p->durationTicks) {
        return;
    }
    if (p->measure && e->findMeasure() != p->measure) {
        return;
    }
    // A denominator of 0 marks a beat that was not set, so the filter is skipped.
    if (p->beat.denominator() != 0 && e->beat() != p->beat) {
        return;
    }
    p->el.push_back(e);
}

// The counterpart of collectMatch for a NotePattern: it accepts notes only and compares note
// properties as well as place. Fields left at their "not set" value are ignored.
void Score::collectNoteMatch(void* data, Element* e)
{
    NotePattern* p = static_cast<NotePattern*>(data);
    if (e->type() != ElementType::NOTE) {
        return;
    }
    Note* n = static_cast<Note*>(e);
    Chord* c = n->chord();
    if (p->type != NoteType::INVALID && p->type != n->noteType()) {
        return;
    }
    if (p->pitch != -1 && p->pitch != n->pitch()) {
        return;
    }
    if (p->string != -1 && p->string != n->string()) {
        return;
    }
    // The value that switches this filter off is -9 here, not the -1 used by pitch, string and
    // notehead.
    if (p->tpc != -9 && p->tpc != n->tpc()) {
        return;
    }
    if (p->notehead != -1 && p->notehead != int(n->headGroup())) {
        return;
    }
    // Type and dots must both agree, so a dotted quarter does not match a plain quarter.
    if (p->durationType != int(TDuration::DurationType::V_INVALID)
        && (int(c->actualDurationType().type()) != p->durationType || c->actualDots() != p->dots)) {
        return;
    }
    if (p->durationTicks != Fraction(-1, 1) && c->actualTicks() != p->durationTicks) {
        return;
    }
    if (p->staffStart != -1 && (e->staffIdx() < p->staffStart || e->staffIdx() >= p->staffEnd)) {
        return;
    }
    if (p->voice != -1 && p->voice != e->voice()) {
        return;
    }
    if (p->system) {
        Segment* s = c->segment();
        // Stricter than collectMatch: a chord without a segment, or one whose measure has no
        // system, is rejected.
        if (!s || systemOf(s->measure()) != p->system) {
            return;
        }
    }
    if (p->measure && p->measure != e->findMeasure()) {
        return;
    }
    if (p->beat.denominator() != 0 && p->beat != e->beat()) {
        return;
    }
    p->el.push_back(n);
}

// Calls func for the elements of the selected range. The end segment is not visited, and a null
// end lets the walk continue to the end of the score.
void Score::scanElementsInRange(void* data, void (*func)(void*, Element*), bool all)
{
    for (Segment* s = _selection.startSegment(); s && s != _selection.endSegment(); s = s->next1()) {
        s->scanElements(data, func, all);
        Measure* m = s->measure();
        // Elements on the multimeasure rest that stands for a measure are not reached through the
        // measure's own segments, so they are scanned too, once, at its first segment.
        if (m && s == m->first() && m->mmRest()) {
            m->mmRest()->scanElements(data, func, all);
        }
    }
    // Selected spanners are handled in a second pass, through the segments they are drawn with.
    for (Element* e : _selection.elements()) {
        if (!e->isSpanner()) {
            continue;
        }
        for (SpannerSegment* ss : static_cast<Spanner*>(e)->spannerSegments()) {
            ss->scanElements(data, func, all);
        }
    }
}

// Selects what lies completely inside the rectangle, given in canvas coordinates, as a list.
// lassoSelectEnd later turns that list into a range if it holds notes or rests.
void Score::lassoSelect(const QRectF& rect)
{
    select(nullptr, SelectType::SINGLE, 0);
    // A drag up or to the left gives a negative height or width, which normalized makes positive
    // for the comparisons below.
    const QRectF r = rect.normalized();
    for (Page* page : pages()) {
        // Moves the rectangle into the page's own coordinates. For a page at x 1000, a rectangle
        // at x 1100 becomes one at x 100.
        const QRectF rr = r.translated(-page->pos());
        const QRectF pb = page->bbox();
        if (pb.x() + pb.width() < rr.x()) {
            continue;
        }
        // Stopping here relies on pages being ordered from left to right: once a page starts
        // beyond the rectangle, so do those after it.
        if (pb.x() > rr.x() + rr.width()) {
            break;
        }
        for (Element* e : page->items(rr)) {
            // Measures are left out because selectAdd would turn the first one into a range over
            // all staves, and the next element added would then clear it.
            if (rr.contains(e->pageBoundingRect()) && e->type() != ElementType::MEASURE
                && !e->flag(ElementFlag::NOT_SELECTABLE)) {
                select(e, SelectType::ADD, 0);
            }
        }
    }
}

// Finishes a lasso. If the list holds a note or rest, it becomes a range from the first to the
// last of them, over the staves they span; otherwise it stays a list.
void Score::lassoSelectEnd()
{
    if (_selection.elements().isEmpty()) {
        _selection.setState(SelState::NONE);
        setUpdateAll();
        return;
    }
    _selection.setState(SelState::LIST);
    int noteRestCount = 0;
    Segment* startSegment = nullptr;
    Segment* endSegment = nullptr;
    ChordRest* endCR = nullptr;
    // The largest int lets the first note or rest set the minimum. endStaff is inclusive while
    // collecting and gets its +1 in setRange, so notes on staves 1 and 3 give the bounds 1 to 4.
    int startStaff = 0x7fffffff;
    int endStaff = 0;
    for (Element* e : _selection.elements()) {
        if (e->type() != ElementType::NOTE && e->type() != ElementType::REST) {
            continue;
        }
        ++noteRestCount;
        ChordRest* cr = chordRestOf(e);
        Segment* seg = cr->segment();
        if (!seg) {
            continue;
        }
        if (!startSegment || *seg < *startSegment) {
            startSegment = seg;
        }
        if (!endSegment || *seg > *endSegment) {
            endSegment = seg;
            endCR = cr;
        }
        startStaff = std::min(startStaff, e->staffIdx());
        endStaff = std::max(endStaff, e->staffIdx());
    }
    if (noteRestCount > 0 && startSegment && endCR) {
        // The range must end after the last chord-rest rather than at its segment, because the end
        // segment is exclusive.
        Segment* end = endCR->nextSegmentAfterCR(SegmentType::Clef | SegmentType::ChordRest | SegmentType::EndBarLine);
        _selection.setRange(startSegment, end, startStaff, endStaff + 1);
        if (!_selection.isRange()) {
            _selection.setState(SelState::RANGE);
        }
        _selection.updateSelectedElements();
    }
    setUpdateAll();
}

// Builds the range in two steps: the first call starts it at the first measure on staff 0, the
// second extends it to the last measure on the bottom staff.
void Score::cmdSelectAll()
{
    if (measures()->size() == 0) {
        return;
    }
    // Without this the first call would extend the old selection instead of starting a new range.
    _selection.deselectAll();
    Measure* first = firstMeasureMM();
    if (!first) {
        return;
    }
    Measure* last = lastMeasureMM();
    selectRange(first, 0);
    selectRange(last, nstaves() - 1);
    setUpdateAll();
}

// Extends the range to the whole section around its start segment, over all staves. With no start
// segment it does nothing.
void Score::cmdSelectSection()
{
    Segment* s = _selection.startSegment();
    if (!s) {
        return;
    }
    MeasureBase* sm = s->measure();
    MeasureBase* em = sm;
    // A section break belongs to the measure base that ends a section. Going back therefore stops
    // when the one before has a break, while going forward stops on the base that has it. With a
    // break on the third of six bases, starting from the fifth gives the fourth to the sixth.
    while (sm->prev() && !sm->prev()->sectionBreak()) {
        sm = sm->prev();
    }
    while (!em->sectionBreak() && em->next()) {
        em = em->next();
    }
    // A section may open with a frame, which has no segments to start a range from, so the start
    // moves on to the first measure.
    while (sm && sm->type() != ElementType::MEASURE) {
        sm = sm->next();
    }
    while (em && em->type() != ElementType::MEASURE) {
        em = em->next();
    }
    if (!sm || !em) {
        return;
    }
    _selection.setRange(static_cast<Measure*>(sm)->first(), static_cast<Measure*>(em)->last(), 0, nstaves());
}

// ---------------------------------------------------------------------------
// navigation by chord, staff, measure, system and section
// ---------------------------------------------------------------------------

ChordRest* measureTrackCR(Measure* m, int track, bool last)
{
    // Looks at one track only, unlike measureEdgeCR, which takes whichever voice of the staff
    // comes first. nextMeasure and prevMeasure compare its result with the cursor to see whether
    // it is already at the edge of the measure on its own track.
    for (Segment* s = last ? m->last() : m->first(); s; s = last ? s->prev() : s->next()) {
        Element* e = s->element(track);
        if (e && e->isChordRest()) {
            return static_cast<ChordRest*>(e);
        }
    }
    return nullptr;
}

namespace {

// The first chord-rest on one of the four tracks of staffIdx, walking the
// measure's segments forward (or backward from its last one).
ChordRest* measureEdgeCR(Measure* m, int staffIdx, bool end)
{
    if (!m) {
        return nullptr;
    }
    for (Segment* s = end ? m->last() : m->first(); s; s = end ? s->prev() : s->next()) {
        // Voices are tried in order within a segment, so if several have a chord-rest there, the
        // lowest voice is returned in both directions.
        for (int v = 0; v < VOICES; ++v) {
            Element* e = s->element(staffIdx * VOICES + v);
            if (e && e->isChordRest()) {
                return static_cast<ChordRest*>(e);
            }
        }
    }
    return nullptr;
}

// The first chord-rest on track from segment s on, across measures.
ChordRest* firstCRFrom(Segment* s, int track)
{
    Element* e = s ? s->nextChordRest(track) : nullptr;
    return static_cast<ChordRest*>(e);
}

// The chord of the note, a chord-rest itself.
ChordRest* asCR(Element* e)
{
    return chordRestOf(e);
}

// Tells whether the tracks used in the measure's first chord-rest segment hold nothing but measure
// rests. Empty tracks are skipped; a measure without a chord-rest segment gives false.
bool isFullMeasureRest(const Measure* m, int ntracks)
{
    Segment* s = m->first(SegmentType::ChordRest);
    if (!s) {
        return false;
    }
    for (int track = 0; track < ntracks; ++track) {
        Element* e = s->element(track);
        if (!e) {
            continue;
        }
        if (e->type() != ElementType::REST
            || static_cast<Rest*>(e)->durationType().type() != TDuration::DurationType::V_MEASURE) {
            return false;
        }
    }
    return true;
}

// A measure replaced by a multimeasure rest may have no system of its own, in which case the one
// of the measure given by mmRest1 is used.
System* systemOfMeasure(Measure* m)
{
    System* s = systemOf(m);
    if (!s && m && m->mmRest1()) {
        s = systemOf(m->mmRest1());
    }
    return s;
}

}  // namespace

// Gives the chord-rest after cr on the same track, or null at the end. Unless skipGrace is set,
// grace notes are visited in playing order: with a and b before a chord C and d after it, the walk
// is a, b, C, d and then the next chord-rest.
ChordRest* nextChordRest(ChordRest* cr, bool skipGrace)
{
    if (!cr) {
        return nullptr;
    }
    if (cr->isGrace()) {
        Chord* c = static_cast<Chord*>(cr);
        Chord* main = static_cast<Chord*>(cr->parent());
        if (!skipGrace) {
            if (cr->isGraceBefore()) {
                const std::vector<Chord*> l = main->graceNotesBefore();
                auto i = std::find(l.begin(), l.end(), c);
                if (i == l.end()) {
                    return nullptr;
                }
                // The last grace note before the chord leads to the chord itself.
                return (i + 1 == l.end()) ? main : *(i + 1);
            }
            const std::vector<Chord*> l = main->graceNotesAfter();
            auto i = std::find(l.begin(), l.end(), c);
            if (i == l.end()) {
                return nullptr;
            }
            if (i + 1 != l.end()) {
                return *(i + 1);
            }
        }
        // Reached with skipGrace, or after the last grace note following the chord. The search
        // goes on from the main chord, and the else branch below is not entered, so its trailing
        // grace notes are not visited again.
        cr = main;
    } else if (!skipGrace && cr->type() == ElementType::CHORD) {
        const std::vector<Chord*> after = static_cast<Chord*>(cr)->graceNotesAfter();
        if (!after.empty()) {
            return after.front();
        }
    }
    const int track = cr->track();
    Segment* seg = cr->segment();
    for (Segment* s = seg ? seg->next1MM(SegmentType::ChordRest) : nullptr; s;
         s = s->next1MM(SegmentType::ChordRest)) {
        Element* e = s->element(track);
        if (!e) {
            continue;
        }
        // Grace notes in front of the next chord come before it, so the first of them is the next
        // stop.
        if (!skipGrace && e->type() == ElementType::CHORD) {
            const std::vector<Chord*> before = static_cast<Chord*>(e)->graceNotesBefore();
            if (!before.empty()) {
                return before.front();
            }
        }
        return static_cast<ChordRest*>(e);
    }
    return nullptr;
}

// Moves to the next track down the score that has something at the position of cr. When there is
// none, cr itself is returned, and downAlt recognizes this by the unchanged track.
ChordRest* Score::nextTrack(ChordRest* cr)
{
    if (!cr) {
        return nullptr;
    }
    Measure* m = cr->measure();
    const int ntracks = nstaves() * VOICES;
    for (int track = cr->track() + 1;; ++track) {
        if (track >= ntracks) {
            return cr;
        }
        if (m && !m->hasVoice(track)) {
            continue;
        }
        // The other voice may have no chord-rest starting exactly here, so the search goes back to
        // the one that started earlier. From beat 2, a voice holding a half note since beat 1
        // gives that half note.
        for (Segment* s = cr->segment(); s; s = s->prev(SegmentType::ChordRest)) {
            Element* e = s->element(track);
            if (e && e->isChordRest()) {
                return static_cast<ChordRest*>(e);
            }
        }
    }
}

// The mirror of nextTrack towards track 0, with the same search back in time and the same rule of
// returning cr when no track is left.
ChordRest* Score::prevTrack(ChordRest* cr)
{
    if (!cr) {
        return nullptr;
    }
    Measure* m = cr->measure();
    for (int track = cr->track() - 1; track >= 0; --track) {
        if (m && !m->hasVoice(track)) {
            continue;
        }
        for (Segment* s = cr->segment(); s; s = s->prev(SegmentType::ChordRest)) {
            Element* e = s->element(track);
            if (e && e->isChordRest()) {
                return static_cast<ChordRest*>(e);
            }
        }
    }
    return cr;
}

// Looks only in the segment of cr, not back in time as prevTrack does. On the top staff cr is
// returned unchanged; null means that nothing was found in the segment.
ChordRest* Score::upStaff(ChordRest* cr)
{
    if (!cr || cr->staffIdx() == 0) {
        return cr;
    }
    Segment* segment = cr->segment();
    // Starts at the first voice of the staff above and counts down. From staff 2, with four voices
    // per staff, it tries tracks 4, 3, 2, 1 and 0.
    for (int track = (cr->staffIdx() - 1) * VOICES; track >= 0; --track) {
        ChordRest* c = asCR(segment->element(track));
        if (c) {
            return c;
        }
    }
    return nullptr;
}

// The counterpart of upStaff: starts at the first voice of the staff below and tries increasing
// tracks, so a staff with nothing in this segment is passed over.
ChordRest* Score::downStaff(ChordRest* cr)
{
    if (!cr || cr->staffIdx() >= nstaves() - 1) {
        return cr;
    }
    Segment* segment = cr->segment();
    for (int track = (cr->staffIdx() + 1) * VOICES; track < ntracks(); ++track) {
        ChordRest* c = asCR(segment->element(track));
        if (c) {
            return c;
        }
    }
    return nullptr;
}

// Moves one step up: to the next note of the chord, and from its last note to the track above.
// Elements other than notes and rests give null.
Element* Score::upAlt(Element* element)
{
    Element* re = nullptr;
    if (element->type() == ElementType::REST) {
        re = prevTrack(static_cast<Rest*>(element));
    } else if (element->type() == ElementType::NOTE) {
        Note* n = static_cast<Note*>(element);
        Chord* chord = n->chord();
        const std::vector<Note*>& notes = chord->notes();
        auto i = std::find(notes.begin(), notes.end(), n);
        if (i == notes.end() || i + 1 == notes.end()) {
            re = prevTrack(chord);
            // The same track means that prevTrack found nothing above, so the note stays selected
            // instead of jumping to the other end of its own chord.
            if (re && re->track() == chord->track()) {
                re = n;
            }
        } else {
            re = *(i + 1);
        }
    }
    if (re && re->type() == ElementType::CHORD) {
        // A chord is entered from below at the first note in its list, so further steps up run
        // through the rest of it.
        re = static_cast<Chord*>(re)->notes().front();
    }
    return re;
}

// The mirror of upAlt: steps back through the chord's notes, then goes to the track below and
// enters a chord there at the last note in its list.
Element* Score::downAlt(Element* element)
{
    Element* re = nullptr;
    if (element->type() == ElementType::REST) {
        re = nextTrack(static_cast<Rest*>(element));
    } else if (element->type() == ElementType::NOTE) {
        Note* n = static_cast<Note*>(element);
        Chord* chord = n->chord();
        const std::vector<Note*>& notes = chord->notes();
        auto i = std::find(notes.begin(), notes.end(), n);
        if (i == notes.end() || i == notes.begin()) {
            re = nextTrack(chord);
            if (re && re->track() == chord->track()) {
                re = n;
            }
        } else {
            re = *(i - 1);
        }
    }
    if (re && re->type() == ElementType::CHORD) {
        re = static_cast<Chord*>(re)->notes().back();
    }
    return re;
}

Note* Score::upAltCtrl(Note* n) const
{
    return n->chord()->upNote();
}

Note* Score::downAltCtrl(Note* n) const
{
    return n->chord()->downNote();
}

// Finds the target for moving the cursor one measure forward, or null when no measure follows.
// Depending on the selection this is the end of the present measure, the end of the next one, or
// the start of the next one.
ChordRest* Score::nextMeasure(ChordRest* cr, bool selectionMode, bool mmRest)
{
    if (!cr) {
        return nullptr;
    }
    Measure* m = cr->measure();
    Measure* next = mmRest ? m->nextMeasureMM() : m->nextMeasure();
    if (!next) {
        return nullptr;
    }
    ChordRest* lastCR = measureTrackCR(m, cr->track(), true);
    const int staffIdx = cr->staffIdx();
    if (_selection.isRange()) {
        // The range ends before the last chord-rest of this measure, so it is first filled up to
        // the measure's end.
        if (cr != lastCR && lastCR && _selection.tickEnd() <= lastCR->tick()) {
            return measureEdgeCR(m, staffIdx, true);
        }
        // The cursor is at the end of the measure and the end of the range is the moving side, so
        // the range grows by the whole next measure, not just its first chord-rest.
        if (cr == lastCR && _selection.isEndActive()) {
            return measureEdgeCR(next, staffIdx, true);
        }
    } else if (cr != lastCR && selectionMode) {
        return measureEdgeCR(m, staffIdx, true);
    }
    return measureEdgeCR(next, staffIdx, false);
}

// Goes to the start of the present measure, or to the start of the previous one if the cursor is
// already there. In the first measure it stays at that measure's start.
ChordRest* Score::prevMeasure(ChordRest* cr, bool mmRest)
{
    if (!cr) {
        return nullptr;
    }
    Measure* m = cr->measure();
    Measure* prev = mmRest ? m->prevMeasureMM() : m->prevMeasure();
    ChordRest* firstCR = measureTrackCR(m, cr->track(), false);
    const int staffIdx = cr->staffIdx();
    // The end of the range is the moving side and the range reaches back at least to this
    // measure's start, so it shrinks to the end of the previous measure.
    if (_selection.isRange() && _selection.isEndActive() && firstCR && _selection.startSegment()
        && _selection.startSegment()->tick() <= firstCR->tick()) {
        return prev ? measureEdgeCR(prev, staffIdx, true) : measureEdgeCR(m, staffIdx, false);
    }
    if (cr != firstCR) {
        return measureEdgeCR(m, staffIdx, false);
    }
    return measureEdgeCR(prev ? prev : m, staffIdx, false);
}

// Goes to the first chord-rest of the next system. Backwards it goes to the start of the present
// system, or of the previous one if cr is already at the start. If there is no system or no
// target, cr is returned; cr must not be null.
ChordRest* Score::cmdNextPrevSystem(ChordRest* cr, bool next)
{
    Measure* m = cr->measure();
    System* sys = systemOfMeasure(m);
    if (!sys) {
        return cr;
    }
    // The first voice of the staff is used, whichever voice cr is in.
    const int track = cr->staffIdx() * VOICES;
    Measure* first = sys->firstMeasure();
    Measure* target = first;
    if (next) {
        Measure* after = sys->lastMeasure() ? sys->lastMeasure()->nextMeasureMM() : nullptr;
        if (after) {
            System* ns = systemOfMeasure(after);
            // If the system after has no first measure to offer, the measure following this system
            // is the target itself.
            target = (ns && ns->firstMeasure()) ? ns->firstMeasure() : after;
        } else {
            if (m == lastMeasure()) {
                return cr;
            }
            ChordRest* c = firstCRFrom(lastMeasure()->first(), track);
            if (!c) {
                c = cr;
            }
            if (lastMeasureMM() == lastMeasure()) {
                return c;
            }
            target = lastMeasureMM();
        }
    } else if (first && first != firstMeasure() && first != firstMeasureMM()
               && (cr->segment() == first->first(SegmentType::ChordRest) || (m->mmRest() && m->mmRest() == first))) {
        Measure* before = first->prevMeasureMM();
        System* ps = before ? systemOfMeasure(before) : nullptr;
        if (!ps || !ps->firstMeasure()) {
            return cr;
        }
        target = ps->firstMeasure();
    }
    ChordRest* c = target ? firstCRFrom(target->first(), track) : nullptr;
    return c ? c : cr;
}

// The search begins at the neighbour, so a frame passed as mb is not returned itself. Null means
// there is no further frame in that direction.
MeasureBase* Score::cmdNextPrevFrame(MeasureBase* mb, bool next) const
{
    for (MeasureBase* m = next ? mb->next() : mb->prev(); m; m = next ? m->next() : m->prev()) {
        if (isFrame(m)) {
            return m;
        }
    }
    return nullptr;
}

// Forward, gives the base that ends the section of mb. Backward, gives the one that ended the
// section before. With a single break on the third base, the fifth gives the third going back and
// null going forward.
MeasureBase* Score::getNextPrevSectionBreak(MeasureBase* mb, bool next) const
{
    if (!mb) {
        return nullptr;
    }
    if (next) {
        // the measure base itself may end the section
        for (MeasureBase* m = mb; m; m = m->next()) {
            if (m->sectionBreak()) {
                return m;
            }
        }
        return nullptr;
    }
    for (MeasureBase* m = mb;;) {
        // When no break is found on the way back, the first measure base stands in for one, so a
        // result equal to first() need not carry a section break.
        if (m == first()) {
            return first();
        }
        // Stepping back before testing leaves out a break on mb itself, which closes the section
        // mb is in rather than the one before.
        m = m->prev();
        if (!m) {
            return nullptr;
        }
        if (m->sectionBreak()) {
            return m;
        }
    }
}

// Turns a measure base into something that can be selected: a frame gives itself, a measure the
// first chord-rest on track 0 from its start. Null stays null.
Element* Score::getScoreElementOfMeasureBase(MeasureBase* mb) const
{
    if (!mb) {
        return nullptr;
    }
    if (isFrame(mb)) {
        return mb;
    }
    Measure* m = mb->findMeasure();
    if (!m) {
        return nullptr;
    }
    // With multimeasure rests turned on, a measure that has one is represented by it.
    if (styleB(Sid::createMultiMeasureRests) && m->mmRest()) {
        m = m->mmRest();
    }
    return firstCRFrom(m->first(), 0);
}

// Goes to the start of the next section, or back to the start of the present one, and from there
// to the section before. e must not be null; it is returned when no section boundary is found.
Element* Score::cmdNextPrevSection(Element* e, bool next) const
{
    MeasureBase* mb = e->findMeasureBase();
    if (!mb) {
        return e;
    }
    if (next) {
        // The break sits on the last base of a section, so the new section starts with the base
        // after it.
        MeasureBase* sb = getNextPrevSectionBreak(mb, true);
        return sb ? getScoreElementOfMeasureBase(sb->next()) : e;
    }
    MeasureBase* sb = getNextPrevSectionBreak(mb, false);
    if (!sb) {
        return e;
    }
    if (e->isChordRest() && static_cast<ChordRest*>(e)->segment()) {
        // first() can mean that there was no break further back; the section then starts at that
        // base and not at the one after it.
        MeasureBase* start = sb == first() ? first() : sb->next();
        Element* p = getScoreElementOfMeasureBase(start);
        // With sections covering measures 1 to 3, 4 to 6 and 7 to 9, a step back from measure 8
        // ends here at measure 7. From the first chord-rest of 7 the segments are equal, and the
        // second search from 6 finds the break on 3, which leads to 4.
        if (!p || !p->isChordRest() || static_cast<ChordRest*>(p)->segment() != static_cast<ChordRest*>(e)->segment()) {
            return p;
        }
        // already at the start of the section: to the start of the one before
        MeasureBase* sb2 = getNextPrevSectionBreak(sb, false);
        if (!sb2) {
            return p;
        }
        if (sb2->sectionBreak()) {
            return getScoreElementOfMeasureBase(sb2->next());
        }
        return sb2;
    }
    if (mb == first()) {
        return e;
    }
    Element* p = getScoreElementOfMeasureBase(sb->next());
    MeasureBase* before = getNextPrevSectionBreak(sb, false);
    // Elements without a segment are compared by measure base instead: if the section start lies
    // in the base of e, the start of the section before is taken.
    if (p && p->findMeasureBase() == mb && before && before->sectionBreak()) {
        return getScoreElementOfMeasureBase(before->next());
    }
    return p;
}

// Finds the first measure of the empty run at the end of the score, or null if the last measure is
// not empty. With only measure rests in the last three of eight measures, this is the sixth.
Measure* Score::firstTrailingMeasure(ChordRest** cr)
{
    Measure* firstMeasure = nullptr;
    Measure* m = lastMeasure();
    // Without cr, a measure counts as empty only if the check holds for all tracks of the score.
    // With cr, only the first voice of one staff decides.
    if (!cr) {
        for (; m && isFullMeasureRest(m, ntracks()); m = m->prevMeasure()) {
            firstMeasure = m;
        }
        return firstMeasure;
    }
    // Rounds the track down to the first voice of its staff: track 6 becomes 4 with four voices.
    // If *cr is null the top staff is used. *cr is also an output and moves back with each measure
    // accepted.
    const int track = (*cr) ? ((*cr)->track() / VOICES) * VOICES : 0;
    for (; m; m = m->prevMeasure()) {
        ChordRest* c = firstCRFrom(m->first(), track);
        if (!c || c->durationType().type() != TDuration::DurationType::V_MEASURE) {
            break;
        }
        *cr = c;
        firstMeasure = m;
    }
    return firstMeasure;
}

// Goes to the first chord-rest on track 0 from the start of the measure of cr, not to the one
// above cr. With a null cr the first measure of the score is used.
ChordRest* Score::cmdTopStaff(ChordRest* cr)
{
    Measure* m = cr ? cr->measure() : firstMeasure();
    if (!m) {
        return cr;
    }
    if (styleB(Sid::createMultiMeasureRests) && m->mmRest()) {
        m = m->mmRest1();
    }
    return firstCRFrom(m->first(), 0);
}

// The first segment of whatever type is used, so the result is not limited to notes and rests, and
// is null if track 0 is empty there.
Element* Score::firstElement(bool frameFirst)
{
    if (frameFirst && first() && isFrame(first())) {
        return first();
    }
    Segment* s = firstSegmentMM(SegmentType::All);
    return s ? s->element(0) : nullptr;
}

Element* Score::lastElement(bool frameFirst)
{
    if (frameFirst && last() && isFrame(last())) {
        return last();
    }
    const int lastStaff = nstaves() - 1;
    for (Segment* s = lastSegmentMM(); s; s = s->prev1MM()) {
        // Goes through the voices of the bottom staff from last to first: with two staves, tracks
        // 7 down to 4. Segments are tried from the end of the score backwards until one has an
        // element there.
        for (int track = (lastStaff + 1) * VOICES - 1; track >= lastStaff * VOICES; --track) {
            Element* e = s->element(track);
            if (!e) {
                continue;
            }
            // Navigation stops on notes rather than chords, so a chord is replaced by its lowest
            // note.
            if (e->type() == ElementType::CHORD) {
                return static_cast<Chord*>(e)->downNote();
            }
            return e;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// position search
// ---------------------------------------------------------------------------

namespace {

// The factor that places the boundary between a staff and the next shown
// one: further down for the preferred staff, further up for the one below it.
double staffFactor(int k, int kk, int preferredStaff, double spacingFactor)
{
    // Enlarges the share of the gap that goes to the preferred staff. A spacing factor of 0.5
    // gives 0.75 below that staff and 0.25 above it; a factor of 1.0 gives 1.0 and 0.0, so the
    // preferred staff takes both gaps completely.
    const double preferredFactor = 1.0 - (1.0 - spacingFactor) * 0.5;
    if (k == preferredStaff) {
        return preferredFactor;
    }
    if (kk == preferredStaff) {
        return 1.0 - preferredFactor;
    }
    return spacingFactor;
}

// The staff of system s under y (relative to the system); -1 for none.
int staffAt(const Score* score, const System* s, double y, int preferredStaff, double spacingFactor)
{
    const int n = score->nstaves();
    for (int k = 0; k < n; ++k) {
        const SysStaff* ss = s->staff(k);
        if (!ss || !ss->show()) {
            continue;
        }
        int kk = k + 1;
        // Hidden staves are skipped, so the gap is measured to the next staff that is visible.
        while (kk < n && !(s->staff(kk) && s->staff(kk)->show())) {
            ++kk;
        }
        // The last shown staff takes everything below it, however far down y is.
        if (kk >= n) {
            return k;
        }
        const double bottom = ss->bbox().bottom();
        // With the staff ending at 40, the next starting at 100 and a factor of 0.5, the boundary
        // is at 70. Since staves are tested from the top, whatever lies above the first one goes
        // to it.
        const double boundary = bottom + (s->staff(kk)->bbox().y() - bottom) * staffFactor(k, kk, preferredStaff,
                                                                                           spacingFactor);
        if (y < boundary) {
            return k;
        }
    }
    return -1;
}

// A chord-rest segment from c on where input on track can go: one with an
// element on track, or for a voice above the first one, the segment where
// the last element of the track before c ends.
Segment* inputCandidate(Segment* c, const Measure* m, int track, int voice)
{
    // If the track has no chord-rest from c backwards, the open place is the start of the measure.
    // Otherwise the loop finds the most recent one: starting at the measure's beginning and
    // lasting 1/4, it leaves the gap at 1/4.
    Fraction gap = m->tick();
    for (Segment* b = c; b; b = b->prev(SegmentType::ChordRest)) {
        Element* e = b->element(track);
        if (e && e->isChordRest()) {
            gap = e->tick() + static_cast<ChordRest*>(e)->actualTicks();
            break;
        }
    }
    for (Segment* s = c; s; s = s->next(SegmentType::ChordRest)) {
        if (s->element(track) || (voice > 0 && s->tick() == gap)) {
            return s;
        }
    }
    return nullptr;
}

}  // namespace

// Gives null for a point between pages or outside them.
Page* Score::searchPage(const QPointF& p) const
{
    for (Page* page : pages()) {
        if (page->bbox().translated(page->pos()).contains(p)) {
            return page;
        }
    }
    return nullptr;
}

// Returns the systems in the row under pos, left to right as the page lists them, or an empty list
// if no page is hit. The preferred system gets a larger share of the gaps around it.
QList<System*> Score::searchSystem(const QPointF& pos, const System* preferredSystem, double spacingFactor,
                                   double preferredSpacingFactor) const
{
    QList<System*> systems;
    Page* page = searchPage(pos);
    if (!page) {
        return systems;
    }
    const double y = pos.y() - page->pos().y();
    const QList<System*>& sl = page->systems();
    const int n = sl.size();
    for (int i = 0; i < n; ++i) {
        System* s = sl[i];
        System* ns = nullptr;
        for (int ii = i + 1; ii < n; ++ii) {
            // Systems side by side share the same y, so the next row is found by looking for a
            // different one.
            if (sl[ii]->y() != s->y()) {
                ns = sl[ii];
                break;
            }
        }
        double boundary;
        if (ns) {
            const double bottom = s->y() + s->bbox().height();
            double factor = spacingFactor;
            if (s == preferredSystem) {
                factor = preferredSpacingFactor;
            } else if (ns == preferredSystem) {
                factor = 1.0 - preferredSpacingFactor;
            }
            // With a system ending at 100 and the next row at 200, a factor of 0.5 puts the
            // boundary at 150. A preferred factor of 0.75 moves it to 175 below the preferred
            // system and to 125 above it.
            boundary = bottom + (ns->y() - bottom) * factor;
        } else {
            boundary = page->height();
        }
        if (y < boundary) {
            systems.append(s);
            for (int ii = i + 1; ii < n && sl[ii]->y() == s->y(); ++ii) {
                systems.append(sl[ii]);
            }
            return systems;
        }
    }
    return systems;
}

// Takes the first measure whose right edge lies beyond p, so a point left of the first measure
// still gives that one. A point right of the last measure goes on to the next system of the row,
// or gives null.
Measure* Score::searchMeasure(const QPointF& p, const System* preferredSystem, double spacingFactor,
                              double preferredSpacingFactor) const
{
    for (System* system : searchSystem(p, preferredSystem, spacingFactor, preferredSpacingFactor)) {
        const double x = p.x() - system->canvasPos().x();
        for (MeasureBase* mb : system->measures()) {
            if (mb->isMeasure() && mb->x() + mb->bbox().width() > x) {
                return static_cast<Measure*>(mb);
            }
        }
    }
    return nullptr;
}

// Finds the measure, staff and chord-rest segment under a canvas point. The output pointers may be
// null and are written only once all three are found, so on a null result they keep their values.
Measure* Score::pos2measure(const QPointF& p, int* rst, int* pitch, Segment** seg, QPointF* offset) const
{
    Measure* m = searchMeasure(p, nullptr, 0.5, 1.0);
    if (!m || !m->system()) {
        return nullptr;
    }
    System* s = m->system();
    const int i = staffAt(this, s, p.y() - s->canvasPos().y(), -1, 0.5);
    // From here on x is relative to the measure, which is what searchSegment is given. The staff's
    // own y is subtracted later, for pitch and offset.
    const QPointF q = p - m->canvasPos();
    if (i < 0 || i >= nstaves() || !staff(i) || !s->staff(i)) {
        return nullptr;
    }
    Segment* segment = m->searchSegment(q.x(), SegmentType::ChordRest, i * VOICES, i * VOICES + VOICES, nullptr, 0.5);
    if (!segment) {
        return nullptr;
    }
    const double sy = s->staff(i)->bbox().y();
    if (rst) {
        *rst = i;
    }
    if (pitch) {
        const Fraction tick = segment->tick();
        *pitch = y2pitch(q.y() - sy, staff(i)->clef(tick), staff(i)->spatium(tick));
    }
    if (offset) {
        *offset = QPointF(q.x() - segment->x(), q.y() - sy);
    }
    if (seg) {
        *seg = segment;
    }
    return m;
}

// Snaps a canvas point to a place where a note can be entered: staff, segment and line. Some
// fields of pos are written before the later checks, so its contents count only if true is
// returned.
bool Score::getPosition(Position* pos, const QPointF& p, int voice) const
{
    const System* preferredSystem = nullptr;
    int preferredStaff = -1;
    // During note entry outside tablature, the system and staff being written to get a larger
    // catch area, so that notes far above or below the staff still belong to it.
    if (_is.noteEntryMode() && _is.staffGroup() != StaffGroup::TAB) {
        if (_is.segment()) {
            preferredSystem = _is.segment()->measure()->system();
        }
        if (_is.track() >= 0) {
            preferredStaff = _is.track() / VOICES;
        }
    }
    Measure* m = searchMeasure(p, preferredSystem, 0.5, 0.75);
    if (!m || !m->system()) {
        return false;
    }
    pos->fret = -1;
    pos->staffIdx = 0;
    System* s = m->system();
    Page* page = s->page();
    const double y = p.y() - s->pagePos().y();

    const int n = nstaves();
    int k = 0;
    for (; k < n; ++k) {
        const SysStaff* ss = s->staff(k);
        // A staff counts only if both its part and the staff in this system are shown; the search
        // for the next staff applies the same test.
        if (!staff(k)->part()->show() || !ss || !ss->show()) {
            continue;
        }
        int kk = k + 1;
        while (kk < n && !(staff(kk)->part()->show() && s->staff(kk) && s->staff(kk)->show())) {
            ++kk;
        }
        double boundary;
        if (kk < n) {
            const double bottom = ss->bbox().y() + ss->bbox().height();
            const double gap = s->staff(kk)->bbox().y() - bottom;
            double factor = 0.5;
            // With a gap of 60 below a staff ending at 40, the boundary is at 70. It moves to 85
            // if this staff is preferred, and to 55 if the next one is.
            if (k == preferredStaff) {
                factor = 0.75;
            } else if (kk == preferredStaff) {
                factor = 0.25;
            }
            boundary = page->canvasPos().y() + bottom + factor * gap;
        } else {
            boundary = page->canvasPos().y() + page->height() - s->pagePos().y();
        }
        if (y < boundary) {
            pos->staffIdx = k;
            break;
        }
    }
    // The loop ended without finding a staff, because none is shown or the point is below the last
    // boundary.
    if (k == n) {
        return false;
    }

    // the segment
    double x = p.x() - m->canvasPos().x();
    const int track = pos->staffIdx * VOICES + voice;
    Segment* first = m->first(SegmentType::ChordRest);
    Segment* c = first ? inputCandidate(first, m, track, voice) : nullptr;
    if (!c) {
        return false;
    }
    for (;;) {
        Segment* next = c->next(SegmentType::ChordRest);
        Segment* nc = next ? inputCandidate(next, m, track, voice) : nullptr;
        // Advances to the next usable segment once x reaches the midpoint between the two: for
        // segments at 10 and 30, from 20 on.
        if (!nc || x < c->x() + (nc->x() - c->x()) * 0.5) {
            break;
        }
        c = nc;
    }
    pos->segment = c;
    x = c->x();

    // the line
    Staff* st = staff(pos->staffIdx);
    const Fraction tick = c->tick();
    double lineDist = st->staffType(tick)->lineDistance().val();
    // On a normal staff both lines and spaces are positions, so one step is half a line distance.
    // On a tablature staff only the lines count.
    if (!st->isTabStaff(m->tick())) {
        lineDist *= 0.5;
    }
    lineDist *= st->mag(tick) * spatium();
    const double yOff = s->staff(pos->staffIdx)->bbox().y();
    int line = int(std::lrint((p.y() - m->canvasPos().y() - yOff) / lineDist));
    if (st->isTabStaff(m->tick())) {
        const int lines = st->lines(tick);
        // A small overshoot is tolerated and then clamped. With six lines, -1 becomes 0 and 7
        // becomes 5, while 8 is refused.
        if (line < -1 || line > lines + 1) {
            return false;
        }
        line = std::max(0, std::min(line, lines - 1));
    } else {
        const ClefType clef = st->clef(tick);
        // Line numbers grow downwards, so pitch 0 gives the largest allowed line and pitch 127 the
        // smallest. The limits depend on the clef in force at the segment.
        const int low = relStep(absStep(0), clef);
        const int high = relStep(absStep(127), clef);
        if (line > low || line < high) {
            return false;
        }
    }
    pos->line = line;
    // The snapped point in canvas coordinates: the segment's x and the rounded line's y, not the
    // original p.
    pos->pos = QPointF(m->canvasPos().x() + x, m->canvasPos().y() + yOff + line * lineDist);
    return true;
}

// Updates the staff and segment that a dragged element belongs to. Both outputs are also inputs,
// giving the present place as the preferred one, and stay unchanged when no target is found. The
// pointers must not be null, but *seg may be.
void Score::dragPosition(const QPointF& p, int* rst, Segment** seg, double spacingFactor) const
{
    const System* preferred = (*seg && (*seg)->measure()) ? (*seg)->measure()->system() : nullptr;
    // The factor 1.0 gives the present system the whole gap on both sides, so the target changes
    // system only when the point reaches the other one.
    Measure* m = searchMeasure(p, preferred, spacingFactor, 1.0);
    // Measures that stand for a multimeasure rest are refused as targets.
    if (!m || m->mmRestCount() > 0 || !m->system()) {
        return;
    }
    System* s = m->system();
    const int i = staffAt(this, s, p.y() - s->canvasPos().y(), *rst, spacingFactor);
    if (i < 0 || i >= nstaves() || !staff(i)) {
        return;
    }
    Segment* segment = m->searchSegment(p.x() - m->canvasPos().x(), SegmentType::ChordRest, i * VOICES,
                                        i * VOICES + VOICES, *seg, spacingFactor);
    if (segment) {
        *rst = i;
        *seg = segment;
    }
}

// ---------------------------------------------------------------------------
// element-by-element navigation
// ---------------------------------------------------------------------------

namespace {

bool isLineSegment(ElementType t, bool backward)
{
    switch (t) {
    case ElementType::SLUR_SEGMENT:
    case ElementType::HAIRPIN_SEGMENT:
    case ElementType::OTTAVA_SEGMENT:
    case ElementType::TRILL_SEGMENT:
    case ElementType::VIBRATO_SEGMENT:
    case ElementType::TEXT_LINE_SEGMENT:
    case ElementType::VOLTA_SEGMENT:
    case ElementType::PEDAL_SEGMENT:
        return true;
    // Let-ring and palm-mute segments are treated as lines only going forward. Going backward,
    // prevElement has no case for them and moves on to their parent.
    case ElementType::LET_RING_SEGMENT:
    case ElementType::PALM_MUTE_SEGMENT:
        return !backward;
    default:
        return false;
    }
}

}  // namespace

// Finds the element after the selected one by climbing from it through its parents until a level
// knows a successor. Null is returned only if no single element is selected or if a lookup itself
// gives none.
Element* Score::nextElement()
{
    Element* e = _selection.element();
    if (!e) {
        return nullptr;
    }
    int staff = e->staffIdx();
    for (Element* p = e; p; p = p->parent()) {
        const ElementType t = p->type();
        if (isLineSegment(t, false)) {
            Spanner* sp = Spanner::ofPiece(p);
            if (sp) {
                // After a line comes the first element on the same staff in a segment later than
                // the line's start, not its end. The line's start segment is left out by beginning
                // at next1.
                Segment* at = tick2segment(sp->tick());
                for (Segment* s = at ? at->next1() : nullptr; s; s = s->next1MM()) {
                    if (Element* x = SegmentNav::firstElementOfSegment(s, staff)) {
                        return x;
                    }
                }
            }
            continue;
        }
        switch (t) {
        case ElementType::TIE_SEGMENT:
        case ElementType::GLISSANDO_SEGMENT: {
            Spanner* sp = Spanner::ofPiece(p);
            Element* start = sp ? sp->startElement() : nullptr;
            if (start && start->type() == ElementType::NOTE) {
                // Ties and glissandos are passed in the order of their start note, so the search
                // goes on from there.
                if (Element* x = static_cast<Note*>(start)->nextElement()) {
                    return x;
                }
            }
            break;
        }
        case ElementType::BAR_LINE:
        case ElementType::CLEF:
        case ElementType::KEY_SIG:
        case ElementType::TIME_SIG: {
            Element* x = (p->parent() && p->parent()->type() == ElementType::SEGMENT)
                             ? SegmentNav::nextElement(static_cast<Segment*>(p->parent()), staff)
                             : nullptr;
            // The climb ends here in both cases; when the segment has no successor, the walk
            // returns to the first element of the score.
            return x ? x : firstElement(true);
        }
        case ElementType::NOTE:
            if (Element* x = static_cast<Note*>(p)->nextElement()) {
                return x;
            }
            break;
        case ElementType::REST:
        case ElementType::CHORD:
            if (Element* x = static_cast<ChordRest*>(p)->nextElement()) {
                return x;
            }
            break;
        case ElementType::LAYOUT_BREAK:
            // For a layout break the search continues from staff 0 as it climbs to the parent.
            staff = 0;
            break;
        case ElementType::MEASURE:
            if (Element* x = SegmentNav::nextElementStaff(static_cast<Measure*>(p), staff)) {
                return x;
            }
            break;
        case ElementType::SEGMENT:
            if (Element* x = SegmentNav::nextElement(static_cast<Segment*>(p), staff)) {
                return x;
            }
            break;
        case ElementType::HBOX:
        case ElementType::VBOX:
        case ElementType::TBOX: {
            MeasureBase* q = static_cast<MeasureBase*>(p)->nextMM();
            if (q) {
                if (!q->isMeasure()) {
                    return q;
                }
                // The staff used in the measure after a frame comes from the current chord-rest,
                // or is 0 without one.
                ChordRest* cr = _selection.currentCR();
                return SegmentNav::nextElementStaff(static_cast<Measure*>(q), cr ? cr->staffIdx() : 0);
            }
            break;
        }
        default:
            break;
        }
    }
    // No level had a successor, so the walk ends at the last element of the score, which may be a
    // frame.
    return lastElement(true);
}

// Mirrors nextElement with the same climb through the parents, but the order inside a segment is
// reversed: what nextElement visits last must be found first.
Element* Score::prevElement()
{
    Element* e = _selection.element();
    if (!e) {
        return nullptr;
    }
    int staff = e->staffIdx();
    for (Element* p = e; p; p = p->parent()) {
        const ElementType t = p->type();
        if (isLineSegment(t, true)) {
            Spanner* sp = Spanner::ofPiece(p);
            Element* se = sp ? sp->startElement() : nullptr;
            // A line may start at a note, which has to be replaced by its chord to get at a
            // segment. For other start elements the segment is looked up by the line's start tick.
            Element* sc = (se && se->type() == ElementType::NOTE) ? static_cast<Note*>(se)->chord() : se;
            Segment* seg = (sc && sc->isChordRest()) ? static_cast<ChordRest*>(sc)->segment()
                                                     : (sp ? tick2segment(sp->tick(), true, SegmentType::ChordRest) : nullptr);
            if (seg) {
                // Coming back from a line, the annotations on its start segment are the first
                // stop, then what is attached to the start chord-rest, and finally the segment's
                // last element.
                if (!seg->annotations().empty()) {
                    if (Element* a = SegmentNav::lastAnnotation(seg, staff)) {
                        return a;
                    }
                }
                Element* l = SegmentNav::lastElementOfSegment(seg, staff);
                if (sc && sc->isChordRest()) {
                    Element* c = seg->element(sc->track());
                    if (c && c->isChordRest()) {
                        // The qualified call runs ChordRest's own version even for a chord.
                        // Chord's version is used further down, only if this one and the
                        // annotations gave nothing.
                        if (Element* ly = static_cast<ChordRest*>(c)->ChordRest::lastElementBeforeSegment()) {
                            return ly;
                        }
                    }
                }
                if (l) {
                    if (l->type() == ElementType::NOTE) {
                        l = static_cast<Note*>(l)->chord();
                    }
                    if (l->type() == ElementType::CHORD) {
                        Element* x = static_cast<Chord*>(l)->lastElementBeforeSegment();
                        return x ? x : l;
                    }
                    return l;
                }
            }
            continue;
        }
        switch (t) {
        case ElementType::TIE_SEGMENT:
        case ElementType::GLISSANDO_SEGMENT: {
            Spanner* sp = Spanner::ofPiece(p);
            Element* start = sp ? sp->startElement() : nullptr;
            if (start && start->type() == ElementType::NOTE) {
                if (Element* x = static_cast<Note*>(start)->prevElement()) {
                    return x;
                }
            }
            break;
        }
        case ElementType::BAR_LINE:
        case ElementType::CLEF:
        case ElementType::KEY_SIG:
        case ElementType::TIME_SIG:
            // This result is returned even when null; unlike the forward direction, there is no
            // wrap to the other end of the score.
            return (p->parent() && p->parent()->type() == ElementType::SEGMENT)
                       ? SegmentNav::prevElement(static_cast<Segment*>(p->parent()), staff)
                       : nullptr;
        case ElementType::NOTE:
            if (Element* x = static_cast<Note*>(p)->prevElement()) {
                return x;
            }
            break;
        case ElementType::REST:
        case ElementType::CHORD:
            if (Element* x = static_cast<ChordRest*>(p)->prevElement()) {
                return x;
            }
            break;
        case ElementType::LAYOUT_BREAK:
            staff = 0;
            break;
        case ElementType::MEASURE:
            return SegmentNav::prevElementStaff(static_cast<Measure*>(p), staff);
        case ElementType::SEGMENT:
            if (Element* x = SegmentNav::prevElement(static_cast<Segment*>(p), staff)) {
                return x;
            }
            break;
        case ElementType::HBOX:
        case ElementType::VBOX:
        case ElementType::TBOX: {
            MeasureBase* q = static_cast<MeasureBase*>(p)->prevMM();
            if (q) {
                if (!q->isMeasure()) {
                    return q;
                }
                Measure* m = static_cast<Measure*>(q);
                ChordRest* cr = _selection.currentCR();
                // A measure without segments gives no target, and the search climbs on to the
                // parent.
                if (m->last()) {
                    return SegmentNav::lastElement(m->last(), cr ? cr->staffIdx() : 0);
                }
            }
            break;
        }
        default:
            break;
        }
    }
    // No level had a predecessor, so the walk ends at the first element of the score, or at its
    // opening frame.
    return firstElement(true);
}

}  // namespace Cv
