// A range selection keeps only its block (segments x staves); the concrete
// element list is rebuilt from the block by updateSelectedElements, which
// walks track by track and applies the score's selection filter. A list
// selection is the list itself.

#include "selection.h"

#include <algorithm>

#include <map>

#include <QBuffer>
#include <QtDebug>

#include "notes/accidental.h"
#include "marks/arpeggio.h"
#include "marks/articulation.h"
#include "notes/beam.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "notes/chordrest.h"
#include "notes/hook.h"
#include "instruments/instrument.h"
#include "core/interval.h"
#include "model/linkedelements.h"
#include "text/lyrics.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "notes/notedot.h"
#include "model/part.h"
#include "model/score.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "notes/stem.h"
#include "notes/stemslash.h"
#include "spanners/tie.h"
#include "spanners/tiesegment.h"
#include "spanners/glissando.h"
#include "spanners/glissandosegment.h"
#include "notes/tremolo.h"
#include "notes/tuplet.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// Fraction(-1, 1) is the marker for "no tick" here: -1 + 1 gives 0, so it counts as unset, while
// tick zero, 0/1, gives 1 and counts as set.
bool isSet(const Fraction& f)
{
    return f.numerator() + f.denominator() != 0;
}


}  // namespace

// Guard for methods that change the list: true means the selection is locked, the reason has been
// logged and the caller must return without touching anything.
bool Selection::refuseLocked() const
{
    if (!isLocked()) {
        return false;
    }
    qCritical("ASSERT failed: !isLocked()");
    qCritical() << qPrintable(QString("selection locked, reason: ") + _lockReason);
    return true;
}

// Flags the score even when the new state equals the old one. updateState assigns _state directly
// instead, so a change made there does not raise the flag.
void Selection::setState(SelState s)
{
    _state = s;
    if (_score) {
        _score->setSelectionChanged(true);
    }
}

// Reads through _score without a check, so the selection must belong to a score by the time this
// is called. The filter comes back by value; the longer loops below fetch it once and reuse it.
SelectionFilter Selection::selectionFilter() const
{
    return _score->selectionFilter();
}

// Both pairs are half-open: endSegment and staffEnd lie just outside the block, and a null
// endSegment means the range runs to the end of the score. The end becomes the active side. The
// element list is left as it was until updateSelectedElements runs.
void Selection::setRange(Segment* startSegment, Segment* endSegment, int staffStart, int staffEnd)
{
    _startSegment = startSegment;
    _endSegment = endSegment;
    _activeSegment = endSegment;
    _staffStart = staffStart;
    _staffEnd = staffEnd;
    setState(SelState::RANGE);
}

// Records a range by ticks when its segments are not to be looked up yet. The segments stay null
// until updateSelectedElements turns the planned ticks into a block, so queries that need
// _startSegment find nothing before that.
void Selection::setRangeTicks(const Fraction& tick1, const Fraction& tick2, int staffStart, int staffEnd)
{
    // Has to come first: clear, called from here, zeroes the staff bounds and sets the state to
    // NONE, which would wipe the values assigned below.
    deselectAll();
    _plannedTick1 = tick1;
    _plannedTick2 = tick2;
    _startSegment = _endSegment = _activeSegment = nullptr;
    _staffStart = staffStart;
    _staffEnd = staffEnd;
    setState(SelState::RANGE);
}

// ---------------------------------------------------------------------------
// changing the list
// ---------------------------------------------------------------------------

void Selection::add(Element* e)
{
    // An element added here bypasses the selection filter, unlike those that pass through
    // appendFiltered.
    if (refuseLocked()) {
        return;
    }
    _el.append(e);
    update();
}

// Appends without marking the element as selected; updateSelectedElements does that for the whole
// list with its closing update().
void Selection::appendFiltered(Element* e)
{
    if (refuseLocked()) {
        return;
    }
    if (selectionFilter().canSelect(e)) {
        _el.append(e);
    }
}

// Collects a chord with everything hanging on it. Stem, hook, beam, notes, accidentals and dots go
// in unfiltered, as the caller has already decided on the chord or its voice; arpeggio, tremolo
// and elements attached to notes are put to the filter one by one.
void Selection::appendChord(Chord* chord)
{
    if (refuseLocked()) {
        return;
    }
    // Chords under one beam all point to the same Beam, so without the contains check a beam over
    // four chords would be listed four times.
    Beam* beam = chord->beam();
    if (beam && !_el.contains(beam)) {
        _el.append(beam);
    }
    if (chord->stem()) {
        _el.append(chord->stem());
    }
    if (chord->hook()) {
        _el.append(chord->hook());
    }
    if (chord->arpeggio()) {
        appendFiltered(chord->arpeggio());
    }
    if (chord->stemSlash()) {
        _el.append(chord->stemSlash());
    }
    if (chord->tremolo()) {
        appendFiltered(chord->tremolo());
    }
    // In a range this is the tick of the exclusive end segment, hence the strict comparison below:
    // with an end at 1920, a tie to a note at 1440 is taken and one to a note at 1920 is not.
    const Fraction end = tickEnd();
    // ties and lines anchored at a note are taken when they end before the range end
    auto endsInside = [&end](Spanner* sp) {
        // A line whose end is missing or is not a note is turned down, which also makes the cast
        // to Note valid.
        Element* ee = sp->endElement();
        if (!ee || ee->type() != ElementType::NOTE) {
            return false;
        }
        Chord* c = static_cast<Note*>(ee)->chord();
        return c && c->segment() && c->segment()->tick() < end;
    };
    for (Note* note : chord->notes()) {
        _el.append(note);
        if (note->accidental()) {
            _el.append(note->accidental());
        }
        const std::vector<Element*> attached = note->el();
        for (Element* e : attached) {
            appendFiltered(e);
        }
        for (NoteDot* dot : note->dots()) {
            _el.append(dot);
        }
        Tie* tie = note->tieFor();
        if (tie && endsInside(tie)) {
            _el.append(tie);
        }
        for (Spanner* sp : note->spannerFor()) {
            if (endsInside(sp)) {
                _el.append(sp);
            }
        }
    }
}

// The element loses its selected mark even if it was not in the list; the state is recomputed only
// when something was really taken out.
void Selection::remove(Element* e)
{
    const bool removed = _el.removeOne(e);
    e->setSelected(false);
    if (removed) {
        updateState();
    }
}

// Puts the selected mark on the whole list, then brings state and current position in line with
// it. Methods that append in bulk rely on this as their last step.
void Selection::update()
{
    for (Element* e : qAsConst(_el)) {
        e->setSelected(true);
    }
    updateState();
}

// Derives the state from the list: an empty list gives NONE, even for a range, and a first element
// turns NONE into LIST. A RANGE with elements stays a RANGE.
void Selection::updateState()
{
    if (_el.isEmpty()) {
        _state = SelState::NONE;
    } else if (_state == SelState::NONE) {
        _state = SelState::LIST;
    }
    // element() is null for a range and for several elements, so the current tick and track follow
    // single selections and otherwise keep their last values.
    Element* e = element();
    if (!e) {
        return;
    }
    // A segment is one drawn piece of a spanner, so the position is taken from the whole spanner,
    // with the piece's own tick as fallback.
    if (e->isSpannerSegment()) {
        Element* sp = Spanner::ofPiece(e);
        _currentTick = sp ? sp->tick() : e->tick();
    } else {
        _currentTick = e->tick();
    }
    // Elements without a track report a negative one; the previous current track then stays in
    // force.
    if (e->track() >= 0) {
        _currentTrack = e->track();
    }
}

// Empties the list and the block together. Does nothing while the selection is locked, so callers
// cannot take an empty selection for granted.
void Selection::clear()
{
    if (refuseLocked()) {
        return;
    }
    auto unselect = [this](Element* e) {
        // The refresh area joins the box before and after deselecting, because the bounding box
        // may differ between the two states and a leftover strip would stay on screen.
        QRectF r = e->bbox().translated(e->canvasPos());
        e->setSelected(false);
        r |= e->bbox().translated(e->canvasPos());
        _score->addRefresh(r);
    };
    for (Element* e : qAsConst(_el)) {
        // A spanner is drawn through its segments, which may lie on different systems, so each
        // piece is refreshed at its own place.
        if (e->isSpanner()) {
            for (SpannerSegment* ss : static_cast<Spanner*>(e)->spannerSegments()) {
                unselect(ss);
            }
        } else {
            unselect(e);
        }
    }
    _el.clear();
    _activeSegment = _startSegment = _endSegment = nullptr;
    _staffStart = _staffEnd = 0;
    _activeTrack = 0;
    setState(SelState::NONE);
}

void Selection::deselectAll()
{
    // Must be tested before clear(), which resets the state to NONE. Clearing refreshes just the
    // boxes of elements, whereas a range asks for a full update.
    if (_state == SelState::RANGE) {
        _score->setUpdateAll();
    }
    clear();
    updateState();
}

// Brings the list in line with the block in three steps: resolve planned ticks into segments if
// there are any, collect elements per track, then add spanners from the score's map. Anything but
// a range merely gets its marks renewed.
void Selection::updateSelectedElements()
{
    if (refuseLocked()) {
        return;
    }
    if (_state != SelState::RANGE) {
        update();
        return;
    }
    // Both planned ticks must be set. The staff bounds are saved first because deselectAll zeroes
    // them, and they are handed back through setRange.
    if (isSet(_plannedTick1) && isSet(_plannedTick2)) {
        const int staffStart = _staffStart;
        const int staffEnd = _staffEnd;
        deselectAll();
        Segment* s1 = _score->tick2segmentMM(_plannedTick1);
        Segment* s2 = _score->tick2segmentMM(_plannedTick2, true);
        if (s2) {
            // When the end falls in a measure that stands for a multi-measure rest, the end steps
            // back one segment in the multi-measure view.
            if (s2->measure()->mmRestCount() > 0) {
                s2 = s2->prev1MM();
            }
            // An end that does not reach past the first segment leaves no range, and the selection
            // stays cleared. With s1 at 480 lasting 480, an s2 at 480 is refused, while one at 960
            // passes.
            if (s1 && s2 && s2->tick() < s1->tick() + s1->ticks()) {
                return;
            }
            // An end on the first segment of a measure moves to the segment before it, so that the
            // exclusive end belongs to the measure that closes the range and not to the following
            // one.
            if (s2 && s2 == s2->measure()->first()) {
                s2 = s2->prev1();
            }
        }
        setRange(s1, s2, staffStart, staffEnd);
        // Marks the plan as used; otherwise each later update would look the ticks up again and
        // override a block changed in the meantime.
        _plannedTick1 = Fraction(-1, 1);
        _plannedTick2 = Fraction(-1, 1);
    }

    // The marks are removed by hand because clear() would also drop the segments and staff bounds
    // that the rebuild is about to read.
    for (Element* e : qAsConst(_el)) {
        e->setSelected(false);
    }
    _el.clear();

    const int nstaves = _score->nstaves();
    // _staffEnd may equal the number of staves, being exclusive: with two staves, 0 to 2 is valid
    // and 2 to 3 is not. A bad block is reset, and update() then turns the empty list into state
    // NONE.
    if (_staffStart < 0 || _staffStart >= nstaves || _staffEnd <= _staffStart || _staffEnd > nstaves) {
        _staffStart = _staffEnd = 0;
        update();
        return;
    }
    const SelectionFilter filter = selectionFilter();
    // Tracks are numbered staff by staff, VOICES to each. If VOICES is 4, staves 1 to 3
    // (exclusive) cover tracks 4 to 11.
    const int startTrack = _staffStart * VOICES;
    const int endTrack = _staffEnd * VOICES;

    // Tracks form the outer loop, so the list is sorted by track first and by time within a track.
    // Code that needs the earliest or latest element has to compare ticks, as firstChordRest and
    // lastChordRest do.
    for (int track = startTrack; track < endTrack; ++track) {
        if (!filter.canSelectVoice(track)) {
            continue;
        }
        for (Segment* s = _startSegment; s && s != _endSegment; s = s->next1MM()) {
            if (!s->enabled() || s->segmentType() == SegmentType::EndBarLine) {
                continue;
            }
            // Annotations are handled before the element on the track is looked at, since a
            // segment can carry a text or dynamic for a track where it holds no element, and the
            // check below would skip it.
            for (Element* a : s->annotations()) {
                if (a->track() == track) {
                    appendFiltered(a);
                }
            }
            Element* e = s->element(track);
            if (!e || e->generated() || e->type() == ElementType::TIME_SIG || e->type() == ElementType::KEY_SIG) {
                continue;
            }
            if (e->isChordRest()) {
                for (Lyrics* l : static_cast<ChordRest*>(e)->lyrics()) {
                    // The lyrics list can have empty slots, for instance when a second verse
                    // exists without a first.
                    if (l) {
                        appendFiltered(l);
                    }
                }
            }
            if (e->type() == ElementType::CHORD) {
                Chord* chord = static_cast<Chord*>(e);
                // Grace chords hang on their main chord and not on the segment's track, so the
                // walk would miss them. They are listed ahead of the chord they belong to.
                for (Chord* g : chord->graceNotes()) {
                    if (filter.canSelect(g)) {
                        appendChord(g);
                    }
                }
                appendChord(chord);
                for (Articulation* a : chord->articulations()) {
                    appendFiltered(a);
                }
            } else {
                appendFiltered(e);
                if (e->type() == ElementType::REST) {
                    appendRestDots(e);
                }
            }
        }
    }

    // These spanners are kept in the score's map and not in the segments, so they need a pass of
    // their own. Lines anchored at notes have already been collected by appendChord.
    if (_startSegment) {
        const Fraction selStart = _startSegment->tick();
        const Fraction selEnd = tickEnd();
        for (const auto& i : _score->spannerMap().map()) {
            Spanner* sp = i.second;
            if (sp->track() < startTrack || sp->track() >= endTrack || !filter.canSelectVoice(sp->track())) {
                continue;
            }
            if (sp->type() == ElementType::VOLTA) {
                continue;
            }
            // A slur is taken when either end lies in the range, provided the filter accepts the
            // chord or rest at both ends. In a range from 0 to 1920, a slur from 1440 to 2400
            // therefore qualifies.
            if (sp->type() == ElementType::SLUR) {
                if (!sp->startElement() || !sp->endElement()) {
                    continue;
                }
                const bool startIn = sp->tick() >= selStart && sp->tick() < selEnd;
                const bool endIn = sp->tick2() >= selStart && sp->tick2() < selEnd;
                if (startIn || endIn) {
                    ChordRest* c1 = chordRestOf(sp->startElement());
                    ChordRest* c2 = chordRestOf(sp->endElement());
                    if (c1 && c2 && filter.canSelect(c1) && filter.canSelect(c2)) {
                        appendFiltered(sp);
                    }
                }
            } else if (sp->tick() >= selStart && sp->tick() < selEnd && sp->tick2() <= selEnd) {
                // Other spanners must fit completely. They may end exactly on the range end, as
                // tick2 is compared with <=: from 960 to 1920 fits a range ending at 1920, from
                // 960 to 2400 does not.
                appendFiltered(sp);
            }
        }
    }
    update();
}

// ---------------------------------------------------------------------------
// queries
// ---------------------------------------------------------------------------

Element* Selection::element() const
{
    // A range gives null even if its list happens to hold just one element.
    if (_state == SelState::RANGE) {
        return nullptr;
    }
    return _el.size() == 1 ? _el.front() : nullptr;
}

ChordRest* Selection::cr() const
{
    return chordRestOf(element());
}

// Finds the chord or rest at the position last stored by updateState, which can still be known
// after the selection itself is gone.
ChordRest* Selection::currentCR() const
{
    if (!isSet(_currentTick)) {
        return nullptr;
    }
    Segment* s = _score->tick2rightSegment(_currentTick, true);
    if (!s) {
        return nullptr;
    }
    int track = _currentTrack;
    // A remembered track may exceed the score's current number of tracks, so it falls back to the
    // first one before it is used as an index.
    if (track < 0 || track >= _score->ntracks()) {
        track = 0;
    }
    Element* e = s->element(track);
    return (e && e->isChordRest()) ? static_cast<ChordRest*>(e) : nullptr;
}

// With a single element the track argument is ignored, and a result comes back just for a note, as
// its chord, or for a rest. Otherwise the lowest tick wins, and -1 accepts any track.
ChordRest* Selection::firstChordRest(int track) const
{
    if (_el.size() == 1) {
        Element* e = _el.front();
        if (e->type() == ElementType::NOTE) {
            return static_cast<Note*>(e)->chord();
        }
        return e->type() == ElementType::REST ? static_cast<ChordRest*>(e) : nullptr;
    }
    ChordRest* best = nullptr;
    for (Element* e : _el) {
        ChordRest* cr = chordRestOf(e);
        if (!cr || (track != -1 && cr->track() != track)) {
            continue;
        }
        // The strict comparison keeps the element listed first among equal ticks, which in a
        // rebuilt range is the one on the lowest track.
        if (!best || cr->tick() < best->tick()) {
            best = cr;
        }
    }
    return best;
}

ChordRest* Selection::lastChordRest(int track) const
{
    if (_el.size() == 1) {
        return chordRestOf(_el.front());
    }
    ChordRest* best = nullptr;
    for (Element* e : _el) {
        ChordRest* cr = chordRestOf(e);
        if (!cr || !cr->segment() || !cr->segment()->isChordRestType()) {
            continue;
        }
        if (track != -1 && cr->track() != track) {
            continue;
        }
        // Here equal ticks replace the earlier find, so of several chords starting together the
        // one listed last is returned.
        if (!best || cr->tick() >= best->tick()) {
            best = cr;
        }
    }
    return best;
}

// The active side is the end that moves when the range is extended. An active segment equal to the
// start picks the first chord or rest on the active track, any other picks the last.
ChordRest* Selection::activeCR() const
{
    if (_state != SelState::RANGE || !_activeSegment) {
        return nullptr;
    }
    return _activeSegment == _startSegment ? firstChordRest(_activeTrack) : lastChordRest(_activeTrack);
}

Segment* Selection::firstChordRestSegment() const
{
    if (_state != SelState::RANGE) {
        return nullptr;
    }
    for (Segment* s = _startSegment; s && s != _endSegment; s = s->next1MM()) {
        if (s->enabled() && s->isChordRestType()) {
            return s;
        }
    }
    return nullptr;
}

Measure* Selection::findMeasure() const
{
    return _el.isEmpty() ? nullptr : _el.front()->findMeasure();
}

// The two pointers are written only when the result is true; a list selection leaves them
// untouched.
bool Selection::measureRange(Measure** first, Measure** last) const
{
    if (_state != SelState::RANGE) {
        return false;
    }
    *first = _startSegment ? _startSegment->measure() : nullptr;
    if (_endSegment) {
        Measure* m = _endSegment->measure();
        // The end segment is exclusive, so an end at the very start of a measure means that
        // measure is not part of the range. With a start in measure 1 and an end on the first tick
        // of measure 4, the last measure is 3. The start measure itself is not stepped over.
        if (m && m != *first && m->tick() == _endSegment->tick()) {
            m = m->prevMeasure();
        }
        *last = m;
    } else {
        *last = _score->lastMeasure();
    }
    return true;
}

// Fraction(-1, 1) stands for "no start", be it an empty selection, a range without a start segment
// or a list without a chord or rest.
Fraction Selection::tickStart() const
{
    switch (_state) {
    case SelState::RANGE:
        return _startSegment ? _startSegment->tick() : Fraction(-1, 1);
    case SelState::LIST: {
        ChordRest* cr = firstChordRest();
        return cr ? cr->tick() : Fraction(-1, 1);
    }
    case SelState::NONE:
        break;
    }
    return Fraction(-1, 1);
}

// The meaning depends on the state: for a range it is the exclusive end, for a list it is the tick
// at which the last chord or rest begins, without its duration.
Fraction Selection::tickEnd() const
{
    switch (_state) {
    case SelState::RANGE:
        if (_endSegment) {
            return _endSegment->tick();
        } else {
            // A range without an end segment reaches to the end of the last measure.
            Measure* m = _score->lastMeasure();
            return m ? m->endTick() : Fraction(-1, 1);
        }
    case SelState::LIST: {
        ChordRest* cr = lastChordRest();
        return (cr && cr->segment()) ? cr->segment()->tick() : Fraction(-1, 1);
    }
    case SelState::NONE:
        break;
    }
    return Fraction(-1, 1);
}

// Compares ticks and not segments, so another segment at the same tick as the start also counts.
bool Selection::isStartActive() const
{
    return _activeSegment && _activeSegment->tick() == tickStart();
}

bool Selection::isEndActive() const
{
    return _activeSegment && _activeSegment->tick() == tickEnd();
}

// A list yields the notes it holds and ignores selTrack. A range walks the segments instead of the
// list, so it does not depend on updateSelectedElements having run; the order is staff, then
// segment, then voice, with grace notes after those of their chord.
std::vector<Note*> Selection::noteList(int selTrack) const
{
    std::vector<Note*> nl;
    if (_state == SelState::LIST) {
        for (Element* e : _el) {
            if (e->type() == ElementType::NOTE) {
                nl.push_back(static_cast<Note*>(e));
            }
        }
    } else if (_state == SelState::RANGE) {
        const SelectionFilter filter = selectionFilter();
        for (int staffIdx = _staffStart; staffIdx < _staffEnd; ++staffIdx) {
            for (Segment* seg = _startSegment; seg && seg != _endSegment; seg = seg->next1()) {
                if (!seg->isChordRestType()) {
                    continue;
                }
                for (int track = staffIdx * VOICES; track < (staffIdx + 1) * VOICES; ++track) {
                    if (!filter.canSelectVoice(track)) {
                        continue;
                    }
                    Element* e = seg->element(track);
                    if (!e || e->type() != ElementType::CHORD || (selTrack != -1 && selTrack != e->track())) {
                        continue;
                    }
                    Chord* c = static_cast<Chord*>(e);
                    nl.insert(nl.end(), c->notes().begin(), c->notes().end());
                    for (Chord* g : c->graceNotes()) {
                        nl.insert(nl.end(), g->notes().begin(), g->notes().end());
                    }
                }
            }
        }
    }
    return nl;
}

namespace {

// Whether l holds e or an element linked with it.
template<class T>
bool holdsOrLinked(const std::vector<T*>& l, T* e)
{
    for (T* x : l) {
        // Links connect the counterparts of one element, such as a note in the score and in a
        // part, so a change applied to one of them need not be repeated for the others.
        if (x == e || (e->links() && e->links()->contains(x))) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Keeps the first element of each linked group, in list order.
std::vector<Element*> Selection::uniqueElements() const
{
    std::vector<Element*> l;
    for (Element* e : _el) {
        if (!holdsOrLinked(l, e)) {
            l.push_back(e);
        }
    }
    return l;
}

std::vector<Note*> Selection::uniqueNotes(int track) const
{
    std::vector<Note*> l;
    for (Note* n : noteList(track)) {
        // Each note is widened to the notes tied with it, which can lie outside the selection. Two
        // selected notes of one tie produce the same set twice, and the check below keeps each
        // note once.
        for (Note* tn : n->tiedNotes()) {
            if (!holdsOrLinked(l, tn)) {
                l.push_back(tn);
            }
        }
    }
    return l;
}

// ---------------------------------------------------------------------------
// extending a range
// ---------------------------------------------------------------------------

void Selection::extendRangeSelection(ChordRest* cr)
{
    // A single chord or rest serves as both start and end tick. The next clef, chord, rest or end
    // bar line after it becomes the exclusive end if the end is the side that moves.
    extendRangeSelection(cr->segment(),
                         cr->nextSegmentAfterCR(SegmentType::Clef | SegmentType::ChordRest | SegmentType::EndBarLine),
                         cr->staffIdx(), cr->tick(), cr->tick());
}

// Grows the block to take in the given staff and segment, or shrinks it when the active side moves
// back inwards. Works on bounds alone; updateSelectedElements has to run afterwards to refresh the
// list.
void Selection::extendRangeSelection(Segment* seg, Segment* segAfter, int staffIdx, const Fraction& tick,
                                     const Fraction& etick)
{
    if (staffIdx < _staffStart) {
        _staffStart = staffIdx;
    } else if (staffIdx >= _staffEnd) {
        _staffEnd = staffIdx + 1;
    } else if (_staffEnd - _staffStart > 1) {
        // Inside the block, the active edge may shrink by one staff. With staves 0 to 3
        // (exclusive) and the active track on staff 2, going to staff 1 sets _staffEnd to 2; going
        // there with staff 0 active sets _staffStart to 1.
        const int activeStaff = _activeTrack / VOICES;
        if (staffIdx == _staffStart + 1 && _staffStart == activeStaff) {
            _staffStart = staffIdx;
        } else if (staffIdx == _staffEnd - 2 && _staffEnd - 1 == activeStaff) {
            _staffEnd = staffIdx + 1;
        }
    }

    // Before the start, the start moves out. Inside the range with the start active, the start
    // moves in. In all other cases the end moves. For a range from 480 to 1920 and tick 960, an
    // active start goes to 960, an active end to the segment after 960.
    if (tick < tickStart()) {
        _startSegment = _activeSegment = seg;
    } else if (etick < tickEnd() && _activeSegment == _startSegment) {
        _startSegment = _activeSegment = seg;
    } else {
        _endSegment = _activeSegment = segAfter;
    }
    _score->setSelectionChanged(true);
}

// ---------------------------------------------------------------------------
// copy check
// ---------------------------------------------------------------------------

bool Selection::canCopy() const
{
    // The checks concern cuts through time and do not apply to a list.
    if (_state != SelState::RANGE) {
        return true;
    }
    Segment* last = _endSegment ? _endSegment : _score->lastSegment();
    const Fraction endTick = last ? last->tick() : Fraction(0, 1);
    const SelectionFilter filter = selectionFilter();

    for (int staffIdx = _staffStart; staffIdx < _staffEnd; ++staffIdx) {
        for (int track = staffIdx * VOICES; track < (staffIdx + 1) * VOICES; ++track) {
            if (!filter.canSelectVoice(track)) {
                continue;
            }
            // the first chord-rest must start its tuplets and must not be a tremolo's second chord
            Element* first = _startSegment ? _startSegment->nextChordRest(track) : nullptr;
            if (first && first->tick() < endTick && first->isChordRest()) {
                ChordRest* cr = static_cast<ChordRest*>(first);
                if (cr->tuplet()) {
                    DurationElement* de = cr;
                    // Climbs from the innermost tuplet outwards; at each level the member below
                    // must be the first. Starting on the second note of a triplet fails at once,
                    // while the first note of an inner tuplet fails one level up if that tuplet is
                    // not first in its parent.
                    for (Tuplet* t = de->tuplet(); t; de = t, t = t->tuplet()) {
                        if (t->elements().empty() || t->elements().front() != de) {
                            return false;
                        }
                    }
                } else if (cr->type() == ElementType::CHORD) {
                    Tremolo* tr = static_cast<Chord*>(cr)->tremolo();
                    if (tr && tr->twoNotes() && tr->chord2() == cr) {
                        return false;
                    }
                }
            }
            // the last one must end its tuplets inside the range and not begin a tremolo
            if (_endSegment) {
                // Steps along the track to the last segment that still begins before the end. If
                // the track holds nothing there, no end check is needed.
                Segment* s = _startSegment;
                for (Segment* n = s ? s->nextCR(track) : nullptr; n && n->tick() < _endSegment->tick();
                     n = n->nextCR(track)) {
                    s = n;
                }
                Element* e = s ? s->element(track) : nullptr;
                if (e && e->isChordRest()) {
                    ChordRest* cr = static_cast<ChordRest*>(e);
                    if (cr->tuplet()) {
                        DurationElement* de = cr;
                        Tuplet* outer = nullptr;
                        for (Tuplet* t = de->tuplet(); t; de = t, t = t->tuplet()) {
                            if (t->elements().empty() || t->elements().back() != de) {
                                return false;
                            }
                            outer = t;
                        }
                        // Being the last member is not enough, since its duration may still cross
                        // the end. A triplet starting at 960 with a length of 480 ends at 1440; a
                        // range end at 1400 comes after its last note begins, at 1280, but cuts it
                        // short.
                        if (outer && !outer->elements().empty()
                            && outer->elements().front()->tick() + outer->actualTicks() > endTick) {
                            return false;
                        }
                    } else if (cr->type() == ElementType::CHORD) {
                        Tremolo* tr = static_cast<Chord*>(cr)->tremolo();
                        if (tr && tr->twoNotes() && tr->chord1() == cr) {
                            return false;
                        }
                    }
                }
            }
        }
        Staff* staff = _score->staff(staffIdx);
        for (Measure* m = _startSegment ? _startSegment->measure() : nullptr; m && m->tick() < endTick;
             m = m->nextMeasure()) {
            // A staff whose time runs at a different ratio from the score cannot be copied. The
            // test wants a ratio of one, and any measure touched by the range can refuse.
            const Fraction stretch = staff->timeStretch(m->tick());
            if (stretch.numerator() != stretch.denominator()) {
                return false;
            }
        }
    }
    return true;
}

// Expects a Rest, which the caller has checked. The dot list and the dot count can differ in
// length, so the smaller one bounds the loop and keeps the index valid.
void Selection::appendRestDots(Element* e)
{
    Rest* rest = static_cast<Rest*>(e);
    const std::vector<NoteDot*>& dots = rest->dotList();
    const int n = std::min(int(dots.size()), rest->dots());
    for (int i = 0; i < n; ++i) {
        appendFiltered(dots[size_t(i)]);
    }
}

// ---------------------------------------------------------------------------
// clipboard
// ---------------------------------------------------------------------------

QString Selection::mimeType() const
{
    // The cases must match those in mimeData, because the type string tells the receiver how to
    // read the bytes produced there.
    switch (_state) {
    case SelState::LIST:
        return _el.size() == 1 ? QString("application/cantovia/symbol") : QString("application/cantovia/symbollist");
    case SelState::RANGE:
        return QString("application/cantovia/stafflist");
    case SelState::NONE:
        break;
    }
    return QString();
}

QByteArray Selection::mimeData() const
{
    switch (_state) {
    case SelState::LIST:
        // A single element writes itself, with a zero offset as drag point; several go through the
        // common list format.
        return _el.size() == 1 ? _el.front()->mimeData(QPointF()) : symbolListMimeData();
    case SelState::RANGE:
        return staffMimeData();
    case SelState::NONE:
        break;
    }
    return QByteArray();
}

namespace {

// The tick of the first enabled segment from s1 (before s2) with an element on track.
Fraction firstElementInTrack(Segment* s1, Segment* s2, int track)
{
    for (Segment* s = s1; s && s != s2; s = s->next1MM()) {
        if (s->enabled() && s->element(track)) {
            return s->tick();
        }
    }
    // staffMimeData asks hasElementInTrack first, so this value does not end up in an offset.
    return Fraction(-1, 1);
}

}  // namespace

// Writes the block as XML, one Staff element per staff with its transposition, the offset of each
// used voice and then the segments. The start and length are in ticks: a range from 480 to 1920
// gives tick 480 and len 1440.
QByteArray Selection::staffMimeData() const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    XmlWriter xml(_score, &buffer);
    xml.header();
    xml.setClipboardMode(true);
    xml.setSelectionFilter(selectionFilter());

    const Fraction start = tickStart();
    const Fraction len = tickEnd() - start;
    xml.stag(QString("StaffList version=\"%1\" tick=\"%2\" len=\"%3\" staff=\"%4\" staves=\"%5\"")
             .arg(Canzo::testMode ? "2.00" : "3.02")
             .arg(start.ticks())
             .arg(len.ticks())
             .arg(_staffStart)
             .arg(_staffEnd - _staffStart));
    Segment* seg1 = _startSegment;
    Segment* seg2 = _endSegment;
    for (int staffIdx = _staffStart; staffIdx < _staffEnd; ++staffIdx) {
        const int startTrack = staffIdx * VOICES;
        xml.stag(QString("Staff id=\"%1\"").arg(staffIdx));
        Staff* staff = _score->staff(staffIdx);
        // The instrument can change in the course of a part, so the one in force at the start of
        // the range supplies the transposition. A zero interval writes no tag.
        const Instrument* instr = staff->part()->instrument(seg1 ? seg1->tick() : Fraction(0, 1));
        const Interval interval = instr ? instr->transpose() : Interval();
        if (interval.chromatic) {
            xml.tag("transposeChromatic", int(interval.chromatic));
        }
        if (interval.diatonic) {
            xml.tag("transposeDiatonic", int(interval.diatonic));
        }
        xml.stag("voiceOffset");
        for (int voice = 0; voice < VOICES; ++voice) {
            const int track = startTrack + voice;
            if (hasElementInTrack(seg1, seg2, track) && xml.canWriteVoice(track)) {
                // Distance from the range start to the voice's first element: a voice entering at
                // 960 in a range from 480 gets 480. Voices without elements, or ones the writer
                // excludes, get no entry.
                const Fraction offset = firstElementInTrack(seg1, seg2, track) - start;
                xml.tag(QString("voice id=\"%1\"").arg(voice), offset.ticks());
            }
        }
        xml.etag();
        xml.setCurrentTrack(startTrack);
        if (seg1) {
            _score->writeSegments(xml, startTrack, startTrack + VOICES, seg1, seg2, false, false);
        }
        xml.etag();
    }
    xml.etag();
    // Pending text must reach the buffer before it is closed; the bytes stay readable through
    // buffer() afterwards.
    xml.flush();
    buffer.close();
    return buffer.buffer();
}

namespace {

// The segment a listed element of a symbol list hangs on; null leaves it out.
Segment* symbolAnchor(Element* e, Element** written)
{
    *written = e;
    Element* p = e->parent();
    auto segmentOf = [](Element* x) {
        return (x && x->type() == ElementType::SEGMENT) ? static_cast<Segment*>(x) : nullptr;
    };
    switch (e->type()) {
    case ElementType::ARTICULATION:
        // An articulation hangs on a chord or rest, so the anchor is that parent's segment and not
        // the parent itself.
        if (p && p->type() == ElementType::CHORD) {
            return static_cast<Chord*>(p)->segment();
        }
        if (p && p->type() == ElementType::REST) {
            return static_cast<ChordRest*>(p)->segment();
        }
        return nullptr;
    case ElementType::DYNAMIC:
    case ElementType::FIGURED_BASS:
    case ElementType::STICKING:
    case ElementType::STAFF_TEXT:
    case ElementType::HARMONY:
    case ElementType::FRET_DIAGRAM:
        return segmentOf(p);
    // Lyrics sit two levels down: their parent is the chord or rest, and that one's parent is the
    // segment.
    case ElementType::LYRICS:
        return p ? segmentOf(p->parent()) : nullptr;
    // The list holds a drawn piece, but the whole hairpin is what gets written, so *written is
    // redirected to it and the anchor comes from its start tick.
    case ElementType::HAIRPIN_SEGMENT: {
        Element* hp = Spanner::ofPiece(e);
        if (!hp) {
            return nullptr;
        }
        *written = hp;
        return e->score()->tick2rightSegment(hp->tick());
    }
    case ElementType::HAIRPIN:
        return e->score()->tick2rightSegment(e->tick());
    default:
        return nullptr;
    }
}

}  // namespace

// Gathers the elements that have an anchor, sorts them by track and time, then writes each with
// offsets that describe its place relative to the first anchor and track.
QByteArray Selection::symbolListMimeData() const
{
    struct Entry {
        Element* e;
        Segment* s;
    };
    std::multimap<qint64, Entry> entries;
    // Starts above any real track so that the first entry lowers it. If no element has an anchor,
    // the header carries these starting values and no entries follow.
    int fromTrack = 1000000;
    int toTrack = 0;
    Fraction firstTick;
    Segment* firstSegment = nullptr;
    for (Element* listed : _el) {
        Element* e = nullptr;
        Segment* seg = symbolAnchor(listed, &e);
        if (!seg) {
            continue;
        }
        const int track = e->track();
        fromTrack = std::min(fromTrack, track);
        toTrack = std::max(toTrack, track);
        // The null test makes the first entry set both values, whatever firstTick holds at the
        // start. The result is the earliest anchor over all tracks.
        if (!firstSegment || seg->tick() < firstTick) {
            firstTick = seg->tick();
            firstSegment = seg;
        }
        // Track in the upper half, ticks in the lower, so the map sorts by track and then by time.
        // Track 2 at tick 480 gives 8589935072, and shifting right by 32 returns 2. Equal keys are
        // allowed and keep their order of insertion.
        const qint64 key = (qint64(track) << 32) + seg->tick().ticks();
        entries.insert({ key, Entry { e, seg } });
    }

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    XmlWriter xml(_score, &buffer);
    xml.header();
    xml.setClipboardMode(true);
    xml.stag(QString("SymbolList version=\"3.02\" fromtrack=\"%1\" totrack=\"%2\"").arg(fromTrack).arg(toTrack));
    int currentTrack = -1;
    Segment* cursor = nullptr;
    for (const auto& i : entries) {
        const int track = int(i.first >> 32);
        Element* e = i.second.e;
        Segment* anchor = i.second.s;
        // Entries of one track are adjacent, so the offset is written once per track, and the
        // cursor returns to the common first segment each time.
        if (track != currentTrack) {
            xml.tag("trackOffset", track - fromTrack);
            currentTrack = track;
            cursor = firstSegment;
        }
        xml.tag("tickOffset", anchor->tick().ticks() - firstTick.ticks());
        // Counts from where the previous entry on this track left the cursor, not from the
        // beginning. Anchors one and three steps along give 1 and then 2, and a second element on
        // the same anchor gives 0. The tick offset, in contrast, is measured from firstTick
        // throughout.
        int segDelta = 0;
        // Figured bass can stand where its track has no chord or rest, so stepping by chord-rests
        // alone could pass over it. This walk also counts segments that carry another figured bass
        // on the track.
        if (e->type() == ElementType::FIGURED_BASS) {
            bool done = false;
            // The cursor stays put once the element is found, so that the next entry on the track
            // continues from this segment.
            for (; cursor && !done; cursor = done ? cursor : cursor->next1()) {
                if (!cursor->isChordRestType()) {
                    continue;
                }
                Element* cr = cursor->element(track);
                if (cr && cr->isChordRest()) {
                    if (cursor == anchor) {
                        done = true;
                    } else {
                        ++segDelta;
                    }
                    continue;
                }
                for (Element* a : cursor->annotations()) {
                    if (a == e) {
                        done = true;
                        break;
                    }
                    if (a->type() == ElementType::FIGURED_BASS && a->track() == track) {
                        ++segDelta;
                        break;
                    }
                }
            }
        } else {
            while (cursor && cursor != anchor) {
                cursor = cursor->nextCR(track);
                ++segDelta;
            }
        }
        xml.tag("segDelta", segDelta);
        e->write(xml);
    }
    xml.etag();
    xml.flush();
    buffer.close();
    return buffer.buffer();
}

void Selection::dump() const
{
    qDebug("Selection state %d, %d elements, staves %d-%d", int(_state), int(_el.size()), _staffStart, _staffEnd);
}

// Covers the same half-open stretch as firstElementInTrack; a null endSeg searches to the end of
// the score.
bool hasElementInTrack(Segment* startSeg, Segment* endSeg, int track)
{
    for (Segment* s = startSeg; s && s != endSeg; s = s->next1MM()) {
        if (s->enabled() && s->element(track)) {
            return true;
        }
    }
    return false;
}

}  // namespace Cv
