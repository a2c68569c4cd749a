/*
 * Finds the element to go to from the current selection, one step forward or back along a staff.
 * nextElement and prevElement read the selection from the score, map it to the element that stands
 * for it at a segment, and try the sources in turn: tracks, annotations, spanners, then
 * neighbouring segments, with prevElement taking them in reverse. The helpers answer null for
 * "nothing here", and that null sends the callers on to the next source. Nothing is stored between
 * calls, so a step depends on the score, its selection and the arguments alone.
 */
#include "segmentnav.h"

#include <algorithm>

#include "marks/barline.h"
#include "notes/chord.h"
#include "notes/chordrest.h"
#include "measure.h"
#include "notes/note.h"
#include "score.h"
#include "segment.h"
#include "spanners/spanner.h"
#include "spanners/tie.h"
#include "spanners/tiesegment.h"
#include "spanners/glissando.h"
#include "spanners/glissandosegment.h"

namespace Cv {
namespace SegmentNav {

// The selected element: the single one, else the first (last) listed.
Element* selectedElement(const Score* score, bool last)
{
    const Selection& sel = score->selection();
    if (Element* e = sel.element()) {
        return e;
    }
    const QList<Element*>& l = sel.elements();
    if (l.isEmpty()) {
        return nullptr;
    }
    // The forward steps ask for the first listed element, the backward steps for the last.
    return last ? l.back() : l.front();
}

namespace {

// A chord yields its top (bottom) note.
Element* yielded(Element* e, bool top)
{
    if (e && e->type() == ElementType::CHORD) {
        // A chord keeps its highest note at the back of the list and its lowest in front. A chord
        // without notes stands for itself.
        const std::vector<Note*>& n = static_cast<Chord*>(e)->notes();
        return n.empty() ? e : (top ? n.back() : n.front());
    }
    return e;
}


// The segment of the spanner's start element.
Segment* spannerStartSegment(const Spanner* sp)
{
    Element* e = sp->startElement();
    if (e && e->type() == ElementType::NOTE) {
        e = static_cast<Note*>(e)->chord();
    }
    if (e && e->isChordRest()) {
        return static_cast<ChordRest*>(e)->segment();
    }
    // A spanner that starts at a measure, or has no start element, goes by its tick; the
    // chord-rest segment found there counts as its start.
    return sp->score()->tick2segment(sp->tick(), true, SegmentType::ChordRest);
}

// The first drawn piece of a spanner, the spanner itself when it has none.
Element* frontPiece(Spanner* sp)
{
    if (sp->type() == ElementType::TIE) {
        if (Element* s = static_cast<Tie*>(sp)->frontSegment()) {
            return s;
        }
    } else if (sp->type() == ElementType::GLISSANDO) {
        if (Element* s = static_cast<Glissando*>(sp)->frontSegment()) {
            return s;
        }
    }
    return sp;
}

// The element that stands for e at its segment: a spanner's start element,
// the note or rest an attached element hangs on, the chord of a stem.
Element* positionElement(Element* e)
{
    if (e->type() == ElementType::TIE_SEGMENT || e->type() == ElementType::GLISSANDO_SEGMENT) {
        Spanner* sp = e->type() == ElementType::TIE_SEGMENT
                          ? static_cast<Spanner*>(static_cast<TieSegment*>(e)->tie())
                          : static_cast<Spanner*>(static_cast<GlissandoSegment*>(e)->glissando());
        // A tie or glissando piece takes the place of the element its spanner starts from, and
        // stays itself when there is no such element.
        return (sp && sp->startElement()) ? sp->startElement() : e;
    }
    Element* p = e->parent();
    if (!p) {
        return e;
    }
    if (p->type() == ElementType::NOTE || p->type() == ElementType::REST) {
        return p;
    }
    // A note is excluded because it is a position of its own, while a stem gives its chord.
    // Reducing the note to its chord would lose the place among the chord's notes.
    if (p->type() == ElementType::CHORD && e->type() != ElementType::NOTE) {
        return p;
    }
    return e;
}

// The climb begins with e, so a segment gives itself. Null comes back for a null e and for an
// element with no segment above it, such as one attached to a measure.
Segment* segmentOf(Element* e)
{
    for (Element* p = e; p; p = p->parent()) {
        if (p->type() == ElementType::SEGMENT) {
            return static_cast<Segment*>(p);
        }
    }
    return nullptr;
}

// r's last inner element: a chord's last element before the segment, for a note that of its chord.
Element* lastInner(Element* r)
{
    if (r->type() == ElementType::NOTE) {
        r = static_cast<Note*>(r)->chord();
    }
    if (r->type() == ElementType::CHORD) {
        Element* l = static_cast<Chord*>(r)->lastElementBeforeSegment();
        return l ? l : r;
    }
    return r;
}

// The last lyric of the chord-rest on r's track in s, when there is one.
Element* lastLyric(Segment* s, Element* r)
{
    if (!r || !(r->isChordRest() || r->type() == ElementType::NOTE)) {
        return nullptr;
    }
    Element* c = s->element(r->track());
    if (c && c->isChordRest()) {
        // The qualified call runs ChordRest's own version even when c is a chord, which skips any
        // override in Chord; lastInner asks for the chord's version.
        return static_cast<ChordRest*>(c)->ChordRest::lastElementBeforeSegment();
    }
    return nullptr;
}

// A measure's first (last) attached element when it is a text on the staff,
// or a layout break while on the top staff.
Element* measureText(Measure* m, bool first, int staff)
{
    if (!m || m->el().empty()) {
        return nullptr;
    }
    Element* x = first ? m->el().front() : m->el().back();
    // Tying the layout break to staff 0 keeps it from turning up once for each staff.
    if ((x->isTextBase() && x->staffIdx() == staff) || (x->type() == ElementType::LAYOUT_BREAK && staff == 0)) {
        return x;
    }
    return nullptr;
}

bool isFrame(const Element* e)
{
    return e && (e->type() == ElementType::VBOX || e->type() == ElementType::HBOX || e->type() == ElementType::TBOX
                 || e->type() == ElementType::FBOX);
}

}  // namespace

// Tracks count through all staves: staff times VOICES, plus the voice.
Element* elementAt(const Segment* s, int track)
{
    return track < int(s->elist().size()) ? s->elist()[size_t(track)] : nullptr;
}

// Chord-rest segments go to firstElement, which hands the other types back here. Both use the same
// type test, so the two cannot call each other in circles; keep the tests alike.
Element* getElement(const Segment* s, int staff)
{
    if (s->isChordRestType()) {
        return firstElement(s, staff);
    }
    if (!s->isType(SegmentType::BarLine | SegmentType::StartRepeatBarLine | SegmentType::EndBarLine)) {
        return s->element(staff * VOICES);
    }
    // The walk goes up from the staff to the nearest bar line that reaches it. For staff 3, a bar
    // line on staff 1 with spanStaff 2 is taken, as 1 + 2 >= 3; with spanStaff 1 it is passed over
    // and staff 0 is tried.
    for (int n = staff; n >= 0; --n) {
        Element* e = s->element(n * VOICES);
        if (e && e->type() == ElementType::BAR_LINE && n + static_cast<BarLine*>(e)->spanStaff() >= staff) {
            return e;
        }
    }
    return nullptr;
}

Element* firstElement(const Segment* s, int staff)
{
    if (!s->isChordRestType()) {
        return getElement(s, staff);
    }
    // An empty first voice lets the next one answer. With VOICES at 4, staff 2 covers tracks 8 to
    // 11.
    for (int t = staff * VOICES; t < (staff + 1) * VOICES; ++t) {
        if (Element* e = s->element(t)) {
            return yielded(e, true);
        }
    }
    return nullptr;
}

Element* lastElement(const Segment* s, int staff)
{
    if (!s->isChordRestType()) {
        return getElement(s, staff);
    }
    for (int t = (staff + 1) * VOICES - 1; t >= staff * VOICES; --t) {
        if (Element* e = s->element(t)) {
            return yielded(e, false);
        }
    }
    return nullptr;
}

// One list holds the annotations of all staves in the segment, hence the filter; "first" means
// first in that list.
Element* firstAnnotation(const Segment* s, int staff)
{
    for (Element* a : s->annotations()) {
        if (a->staffIdx() == staff) {
            return a;
        }
    }
    return nullptr;
}

Element* lastAnnotation(const Segment* s, int staff)
{
    const auto& l = s->annotations();
    for (auto i = l.rbegin(); i != l.rend(); ++i) {
        if ((*i)->staffIdx() == staff) {
            return *i;
        }
    }
    return nullptr;
}

// The staff is taken from e itself. An e that is not in the list gives null, the same answer as
// for the last one on its staff, so the caller moves on to spanners either way.
Element* nextAnnotation(const Segment* s, const Element* e)
{
    const auto& l = s->annotations();
    auto i = std::find(l.begin(), l.end(), e);
    if (i == l.end()) {
        return nullptr;
    }
    for (++i; i != l.end(); ++i) {
        if (*i && (*i)->staffIdx() == e->staffIdx()) {
            return *i;
        }
    }
    return nullptr;
}

Element* prevAnnotation(const Segment* s, const Element* e)
{
    const auto& l = s->annotations();
    auto i = std::find(l.begin(), l.end(), e);
    if (i == l.end()) {
        return nullptr;
    }
    while (i != l.begin()) {
        // i still stands on e at the first pass, so it has to step back before it is read.
        --i;
        if (*i && (*i)->staffIdx() == e->staffIdx()) {
            return *i;
        }
    }
    return nullptr;
}

// This goes by each element's own staffIdx, where firstElement uses a track range on chord-rest
// segments. A bar line that merely spans down from a staff above is not found here.
Element* firstElementOfSegment(const Segment* s, int staff)
{
    for (Element* e : s->elist()) {
        if (e && e->staffIdx() == staff) {
            return yielded(e, true);
        }
    }
    return nullptr;
}

Element* lastElementOfSegment(const Segment* s, int staff)
{
    const auto& l = s->elist();
    for (auto i = l.rbegin(); i != l.rend(); ++i) {
        if (*i && (*i)->staffIdx() == staff) {
            return yielded(*i, false);
        }
    }
    return nullptr;
}

// Every track is examined, the first and the last one included, so that the
// notes of a chord there are visited too.
Element* nextElementOfSegment(const Segment* s, const Element* e, int staff)
{
    const int n = int(s->elist().size());
    // Going forward, the next chord is entered at its top note.
    auto nextOnStaff = [&](int t) -> Element* {
        for (int u = t + 1; u < n; ++u) {
            Element* x = s->element(u);
            if (x && x->staffIdx() == staff) {
                return yielded(x, true);
            }
        }
        return nullptr;
    };
    for (int t = 0; t < n; ++t) {
        Element* x = s->element(t);
        if (!x) {
            continue;
        }
        if (x == e) {
            return nextOnStaff(t);
        }
        // e may be a note inside the chord on this track; the track's element is then the chord
        // and never equals e.
        if (x->type() == ElementType::CHORD && e->type() == ElementType::NOTE && e->parent() == x) {
            const std::vector<Note*>& notes = static_cast<Chord*>(x)->notes();
            auto i = std::find(notes.begin(), notes.end(), e);
            // Notes are stored from the lowest up and visited from the highest down. For a chord C
            // E G the steps are G, E, C; C is at begin(), so from there the next occupied track of
            // the staff follows.
            if (i == notes.begin()) {
                return nextOnStaff(t);
            }
            if (i != notes.end()) {
                return *(i - 1);
            }
        }
    }
    return nullptr;
}

Element* prevElementOfSegment(const Segment* s, const Element* e, int staff)
{
    const int n = int(s->elist().size());
    // Going back, the chord before is entered at its lowest note, the one the forward order leaves
    // last.
    auto prevOnStaff = [&](int t) -> Element* {
        for (int u = t - 1; u >= 0; --u) {
            Element* x = s->element(u);
            if (x && x->staffIdx() == staff) {
                // When e is on another staff than the one asked for, the result is null and the
                // step has to leave the segment.
                return x->staffIdx() == e->staffIdx() ? yielded(x, false) : nullptr;
            }
        }
        return nullptr;
    };
    for (int t = n - 1; t >= 0; --t) {
        Element* x = s->element(t);
        if (!x) {
            continue;
        }
        if (x == e) {
            return prevOnStaff(t);
        }
        if (x->type() == ElementType::CHORD && e->type() == ElementType::NOTE && e->parent() == x) {
            const std::vector<Note*>& notes = static_cast<Chord*>(x)->notes();
            auto i = std::find(notes.begin(), notes.end(), e);
            // The mirror of the forward step: in C E G the way back is C, E, G, and from G, the
            // last in the list, it goes to the track before.
            if (i != notes.end() && i + 1 == notes.end()) {
                return prevOnStaff(t);
            }
            if (i != notes.end()) {
                return *(i + 1);
            }
        }
    }
    return nullptr;
}

// prevElement returns the element of such a segment at once, without asking for spanners or
// annotations there. A type added to this list therefore loses those stops on the way back.
bool notChordRestType(const Segment* s)
{
    return s->isType(SegmentType::BeginBarLine | SegmentType::HeaderClef | SegmentType::KeySig
                     | SegmentType::TimeSig | SegmentType::Clef | SegmentType::BarLine | SegmentType::EndBarLine
                     | SegmentType::KeySigAnnounce | SegmentType::TimeSigAnnounce);
}

// The segment itself is not looked at: from its own element the step would
// stay where it is.
Element* firstInNextSegments(const Segment* s, int staff)
{
    for (const Segment* seg = s->next1MMenabled(); seg; seg = seg->next1MMenabled()) {
        if (Element* e = firstElement(seg, staff)) {
            return e;
        }
    }
    Score* score = s->score();
    // Past the last segment the search goes to the score's first segment, one staff down. Only
    // that staff's first track is read, and an empty slot there ends the search with null.
    if (staff + 1 < score->nstaves()) {
        Segment* first = score->firstSegmentMM(SegmentType::All);
        return first ? first->element((staff + 1) * VOICES) : nullptr;
    }
    return nullptr;
}

Element* lastInPrevSegments(const Segment* s, int staff)
{
    for (const Segment* seg = s->prev1MMenabled(); seg; seg = seg->prev1MMenabled()) {
        if (Element* e = lastElementOfSegment(seg, staff)) {
            return e;
        }
    }
    // The staff above is searched backwards from the end of the score until a segment has
    // something. Staff 0 has no staff above it and gives null.
    if (staff > 0) {
        for (Segment* seg = s->score()->lastSegmentMM(); seg; seg = seg->prev1MMenabled()) {
            if (Element* e = lastElement(seg, staff - 1)) {
                return e;
            }
        }
    }
    return nullptr;
}

namespace {

Element* spannerAt(const Segment* s, int staff, bool last)
{
    const auto& map = s->score()->spannerMap().map();
    // Several segments can share a tick, for example a clef and the chord after it, so a matching
    // tick is not enough and the start segment is compared below.
    auto range = map.equal_range(s->tick().ticks());
    Element* found = nullptr;
    for (auto i = range.first; i != range.second; ++i) {
        Spanner* sp = i->second;
        Element* se = sp->startElement();
        if (!se || spannerStartSegment(sp) != s) {
            continue;
        }
        // A spanner that starts at a measure is offered on the top staff only.
        if (se->staffIdx() == staff || (se->type() == ElementType::MEASURE && staff == 0)) {
            found = frontPiece(sp);
            // For the last spanner the loop runs on and each match replaces the one before, so the
            // final one in map order is left.
            if (!last) {
                return found;
            }
        }
    }
    return found;
}

}  // namespace

Element* firstSpanner(const Segment* s, int staff)
{
    return spannerAt(s, staff, false);
}

Element* lastSpanner(const Segment* s, int staff)
{
    return spannerAt(s, staff, true);
}

namespace {

// The first element of the enabled segments from s on.
Element* firstOfFollowing(Segment* s, int staff)
{
    // s may be null, as after the last segment of the score; the result is then null too.
    for (; s; s = s->next1MMenabled()) {
        if (Element* e = firstElementOfSegment(s, staff)) {
            return e;
        }
    }
    return nullptr;
}

}  // namespace

Element* nextElement(Segment* seg, int staff)
{
    Score* score = seg->score();
    Element* e = selectedElement(score, false);
    if (!e) {
        return nullptr;
    }
    // From an annotation or the segment itself the tracks are not visited again: what is left is
    // annotations, then spanners, then the later segments.
    if (Segment::isAnnotationType(e->type()) || e == seg) {
        if (e == seg) {
            if (Element* a = firstAnnotation(seg, staff)) {
                return a;
            }
        } else if (e->parent() == seg) {
            if (Element* a = nextAnnotation(seg, e)) {
                return a;
            }
        }
        if (Element* sp = firstSpanner(seg, staff)) {
            return sp;
        }
        return firstOfFollowing(seg->next1MMenabled(), staff);
    }

    // The selection may be a part such as a stem, which is not in any track slot; the step is made
    // from the element that stands for it.
    Element* p = positionElement(e);
    Segment* s = segmentOf(p);
    if (s) {
        if (Element* n = nextElementOfSegment(s, p, staff)) {
            return n;
        }
        if (!seg->annotations().empty()) {
            if (Element* a = firstAnnotation(s, staff)) {
                return a;
            }
        }
    }
    if (Element* sp = firstSpanner(seg, staff)) {
        return sp;
    }
    Segment* next = s ? s->next1MMenabled() : nullptr;
    if (next) {
        if (next->measure() != seg->measure()) {
            // When nextMM gives something other than the next segment's measure, it stands between
            // the two and becomes the step. Otherwise the new measure's leading text is offered
            // before any of its segments.
            MeasureBase* q = seg->measure()->nextMM();
            if (q != next->measure()) {
                return q;
            }
            if (Element* t = measureText(next->measure(), true, e->staffIdx())) {
                return t;
            }
        }
        return firstOfFollowing(next, staff);
    }
    // No later segment is left. A frame right after the measure can still be reached; without one
    // the way ends at the score's last element.
    MeasureBase* after = seg->measure()->next();
    if (isFrame(after)) {
        return after;
    }
    return score->lastElement(true);
}

Element* prevElement(Segment* seg, int staff)
{
    Score* score = seg->score();
    Element* e = selectedElement(score, true);
    if (!e) {
        return nullptr;
    }
    // Backwards, a chord-rest is entered from its end: its last lyric when there is one, else the
    // last inner element of its chord. Anything else is returned as it is.
    auto lastOf = [](Segment* s, Element* r) -> Element* {
        if (Element* l = lastLyric(s, r)) {
            return l;
        }
        return lastInner(r);
    };
    if (Segment::isAnnotationType(e->type())) {
        if (e->parent() == seg) {
            if (Element* a = prevAnnotation(seg, e)) {
                return a;
            }
        }
        if (notChordRestType(seg)) {
            if (Element* l = lastElementOfSegment(seg, staff)) {
                return l;
            }
        }
        // The walk starts at seg itself, since the elements on its tracks come right before its
        // annotations. Earlier segments count only when the staff is empty there.
        for (Segment* s = seg; s; s = s->prev1MMenabled()) {
            for (int t = int(s->elist().size()) - 1; t >= 0; --t) {
                Element* r = s->element(t);
                if (r && r->staffIdx() == staff) {
                    return lastOf(seg, r);
                }
            }
        }
        return nullptr;
    }
    // These are parts of a chord, so the chord on their track finds the step among its own parts.
    if (e->type() == ElementType::ARPEGGIO || e->type() == ElementType::TREMOLO) {
        Element* c = seg->element(e->track());
        return (c && c->type() == ElementType::CHORD) ? static_cast<Chord*>(c)->prevElement() : nullptr;
    }

    Element* p = positionElement(e);
    Segment* s = seg;
    // A tie or glissando is visited at the segment where it starts, which need not be seg, so the
    // step back is made from there.
    if (e->type() == ElementType::TIE_SEGMENT || e->type() == ElementType::GLISSANDO_SEGMENT) {
        if (Segment* ss = segmentOf(p)) {
            s = ss;
        }
    }
    if (Element* r = prevElementOfSegment(s, p, staff)) {
        return lastOf(s, r);
    }
    Segment* prev = s->prev1MMenabled();
    if (!prev) {
        MeasureBase* before = seg->measure()->prev();
        return isFrame(before) ? before : score->firstElement(true);
    }
    // The reverse of the forward crossing: first the text attached to the measure being left, then
    // whatever stands between the measures, then the segments of the one before.
    if (prev->measure() != seg->measure()) {
        if (Element* t = measureText(seg->measure(), false, e->staffIdx())) {
            return t;
        }
        MeasureBase* q = seg->measure()->prevMM();
        if (q != prev->measure()) {
            return q;
        }
    }
    Element* l = lastElementOfSegment(prev, staff);
    // Segments with nothing on the staff are passed over. Running out of them leads to the score's
    // first element.
    while (!l) {
        prev = prev->prev1MMenabled();
        if (!prev) {
            return score->firstElement(true);
        }
        l = lastElementOfSegment(prev, staff);
    }
    if (notChordRestType(prev)) {
        return l;
    }
    // Spanners, annotations and tracks are tried in this order because the forward step visits
    // them in the opposite one.
    if (Element* sp = lastSpanner(prev, staff)) {
        return sp;
    }
    if (!prev->annotations().empty()) {
        if (Element* a = lastAnnotation(prev, staff)) {
            return a;
        }
    }
    return lastOf(prev, l);
}

Element* nextElementStaff(Measure* m, int staff)
{
    Score* score = m->score();
    Element* e = selectedElement(score, false);
    if (!e) {
        return nullptr;
    }
    const auto& el = m->el();
    auto i = std::find(el.begin(), el.end(), e);
    if (i != el.end() && i + 1 != el.end() && *(i + 1)) {
        return *(i + 1);
    }
    // With no successor in the measure's list, the step goes to the segment after the one e is in,
    // or to the measure's first segment when e is in none. Only that one segment is tried.
    Segment* s = segmentOf(e);
    Element* r = nullptr;
    if (s) {
        Segment* n = s->next();
        r = n ? firstElementOfSegment(n, staff) : nullptr;
    } else if (m->first()) {
        r = firstElementOfSegment(m->first(), staff);
    }
    return r ? r : score->lastElement(true);
}

Element* prevElementStaff(Measure* m, int staff)
{
    Score* score = m->score();
    Element* e = selectedElement(score, true);
    if (!e) {
        return nullptr;
    }
    // For a selection not in the list, or first in it, the step leaves the measure.
    const auto& el = m->el();
    auto i = std::find(el.begin(), el.end(), e);
    if (i != el.end() && i != el.begin() && *(i - 1)) {
        return *(i - 1);
    }
    Measure* prev = m->prevMeasureMM();
    if (prev && prev->last()) {
        // If the previous measure ends in a bar-line segment, this can be a bar line that spans
        // down from a staff above.
        return lastElement(prev->last(), staff);
    }
    return score->firstElement(true);
}

}  // namespace SegmentNav
}  // namespace Cv
