/*
 * Manages elements that reach over a range of time, such as lines and slurs, and the pieces that
 * show them on each system. A Spanner stores a start tick and a length and owns its segments, both
 * those in use and those waiting to be used again. Layout asks for one segment per system through
 * getNextLayoutSystemSegment and finishes with layoutSystemsDone, or sets a fixed count with
 * fixupSegments. Start and end elements are cached: changes of tick or track clear them, and the
 * lookup methods fill them again. Colour, visibility and placement belong to the spanner, so
 * segments hand these over.
 */
#include "spanner.h"

#include <algorithm>
#include <map>
#include <memory>

#include "core/cantoviacore.h"
#include "notes/chord.h"
#include "connectorinforeader.h"
#include "edit/edithelpers.h"
#include "model/location.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/score.h"
#include "model/segment.h"
#include "layout/skylineline.h"
#include "spannerwriter.h"
#include "model/staff.h"
#include "model/system.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

// ---------------------------------------------------------------------------
// SpannerSegment
// ---------------------------------------------------------------------------

SpannerSegment::SpannerSegment(Spanner* sp, Score* s, ElementFlags f)
    : Element(s, f), _spanner(sp)
{
}

// A segment made this way has no spanner until Spanner::add sets it, which is why the methods
// below check for null.
SpannerSegment::SpannerSegment(Score* s, ElementFlags f)
    : Element(s, f)
{
}

// The parent doubles as the link to the system; a parent of another type counts as no system.
System* SpannerSegment::system() const
{
    Element* p = parent();
    return p && p->type() == ElementType::SYSTEM ? static_cast<System*>(p) : nullptr;
}

void SpannerSegment::setSystem(System* s)
{
    System* old = system();
    // Nothing to do when the system is unchanged. The second part lets a call with null go on when
    // the parent is something other than a system, so that this link is cleared as well.
    if (old == s && (s || !parent())) {
        return;
    }
    // The old system must let go first, or the segment would be listed in two systems.
    if (old) {
        old->remove(this);
    }
    if (s) {
        s->add(this);
    } else {
        setParent(nullptr);
    }
}

Fraction SpannerSegment::tick() const
{
    return _spanner ? _spanner->tick() : Fraction(0, 1);
}

double SpannerSegment::mag() const
{
    // Elements that belong to the system as a whole are not scaled with a single staff.
    if ((_spanner && _spanner->systemFlag()) || !staff()) {
        return 1.0;
    }
    return staff()->mag(tick());
}

void SpannerSegment::setSelected(bool f)
{
    if (!_spanner) {
        Element::setSelected(f);
        return;
    }
    // Sets the bare flag on the siblings: calling their setSelected would lead back here without
    // end.
    for (SpannerSegment* ss : _spanner->spannerSegments()) {
        ss->setFlag(ElementFlag::SELECTED, f);
    }
    _spanner->setSelected(f);
}

void SpannerSegment::setVisible(bool f)
{
    if (!_spanner) {
        Element::setVisible(f);
        return;
    }
    // As for the selection, the flag is set directly, since setVisible on a sibling would return
    // to this method. The flag is the negative of f.
    for (SpannerSegment* ss : _spanner->spannerSegments()) {
        ss->setFlag(ElementFlag::INVISIBLE, !f);
    }
    _spanner->setVisible(f);
}

void SpannerSegment::setColor(const QColor& c)
{
    if (!_spanner) {
        Element::setColor(c);
        return;
    }
    for (SpannerSegment* ss : _spanner->spannerSegments()) {
        // The qualified call goes past the override, which would otherwise call itself through the
        // siblings.
        ss->Element::setColor(c);
    }
    _spanner->Element::setColor(c);
}

void SpannerSegment::spatiumChanged(double oldValue, double newValue)
{
    Element::spatiumChanged(oldValue, newValue);
    // The end offset is scaled just like the main offset: from spatium 5 to 10 a shift of 3
    // becomes 6. An offset that does not depend on the spatium keeps its length.
    if (offsetIsSpatiumDependent()) {
        _offset2 *= newValue / oldValue;
    }
}

QByteArray SpannerSegment::mimeData(const QPointF& dragOffset) const
{
    // With no drag offset the whole spanner is packed; otherwise only this segment's own data.
    if (dragOffset.isNull() && _spanner) {
        return _spanner->mimeData(dragOffset);
    }
    return Element::mimeData(dragOffset);
}

// A segment counts as untouched only if it is autoplaced and visible, keeps the default minimum
// distance and has not been moved. A styled offset is no move, whatever its value.
bool SpannerSegment::isUserModified() const
{
    // An unstyled minimum distance counts as a change of the user's even when its value equals the
    // default.
    const bool minDistanceKept = propertyFlags(Pid::MIN_DISTANCE) != PropertyFlags::UNSTYLED
                                 && getProperty(Pid::MIN_DISTANCE) == propertyDefault(Pid::MIN_DISTANCE);
    // a drag of the end point moves only the end
    const bool unmoved = (isStyled(Pid::OFFSET) || offset().isNull()) && _offset2.isNull();
    return !(autoplace() && visible() && minDistanceKept && unmoved);
}

// The one place that decides which properties belong to the spanner. The property methods below
// all ask it, so value, default, flags and style stay on the same object. Without a spanner it
// returns null and the segment answers for itself.
Element* SpannerSegment::propertyDelegate(Pid id)
{
    switch (id) {
    case Pid::COLOR:
    case Pid::VISIBLE:
    case Pid::PLACEMENT:
        return _spanner;
    default:
        return nullptr;
    }
}

QVariant SpannerSegment::getProperty(Pid id) const
{
    // The const_cast is there because propertyDelegate is not const; nothing is changed through it
    // here.
    if (Element* e = const_cast<SpannerSegment*>(this)->propertyDelegate(id)) {
        return e->getProperty(id);
    }
    if (id == Pid::OFFSET2) {
        return _offset2;
    }
    return Element::getProperty(id);
}

bool SpannerSegment::setProperty(Pid id, const QVariant& v)
{
    if (Element* e = propertyDelegate(id)) {
        return e->setProperty(id, v);
    }
    if (id == Pid::OFFSET2) {
        _offset2 = v.toPointF();
        triggerLayoutAll();
        return true;
    }
    return Element::setProperty(id, v);
}

QVariant SpannerSegment::propertyDefault(Pid id) const
{
    if (Element* e = const_cast<SpannerSegment*>(this)->propertyDelegate(id)) {
        return e->propertyDefault(id);
    }
    if (id == Pid::OFFSET2) {
        // OFFSET2 has no default: an invalid QVariant is returned, not a zero point.
        return QVariant();
    }
    return Element::propertyDefault(id);
}

void SpannerSegment::resetProperty(Pid id)
{
    if (Element* e = propertyDelegate(id)) {
        e->resetProperty(id);
        return;
    }
    Element::resetProperty(id);
}

void SpannerSegment::reset()
{
    // Goes through undo like the resets that follow. The spanner is reset last, along with the
    // segment the user picked.
    undoChangeProperty(Pid::OFFSET2, QPointF());
    Element::reset();
    if (_spanner) {
        _spanner->reset();
    }
}

PropertyFlags SpannerSegment::propertyFlags(Pid id) const
{
    if (Element* e = const_cast<SpannerSegment*>(this)->propertyDelegate(id)) {
        return e->propertyFlags(id);
    }
    return Element::propertyFlags(id);
}

void SpannerSegment::setPropertyFlags(Pid id, PropertyFlags f)
{
    if (Element* e = propertyDelegate(id)) {
        e->setPropertyFlags(id, f);
        return;
    }
    Element::setPropertyFlags(id, f);
}

Sid SpannerSegment::getPropertyStyle(Pid id) const
{
    if (Element* e = const_cast<SpannerSegment*>(this)->propertyDelegate(id)) {
        return e->getPropertyStyle(id);
    }
    return Element::getPropertyStyle(id);
}

void SpannerSegment::styleChanged()
{
    // Styled values are refreshed on the spanner, not on the segment.
    if (_spanner) {
        _spanner->styleChanged();
    }
}

// A delegated property changes on the spanner, so that its styling flag
// goes with the value.
void SpannerSegment::undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps)
{
    if (Element* e = propertyDelegate(id)) {
        e->undoChangeProperty(id, v, ps);
        return;
    }
    // Must come before the change, while autoplace() still gives the old state.
    if (id == Pid::AUTOPLACE && v.toBool() && !autoplace()) {
        // the end point moves without undo once autoplacement is on
        undoPushProperty(Pid::OFFSET2);
    }
    Element::undoChangeProperty(id, v, ps);
}

Element* SpannerSegment::nextSegmentElement()
{
    return _spanner ? _spanner->nextSegmentElement() : Element::nextSegmentElement();
}

Element* SpannerSegment::prevSegmentElement()
{
    return _spanner ? _spanner->prevSegmentElement() : Element::prevSegmentElement();
}

QString SpannerSegment::accessibleInfo() const
{
    return _spanner ? _spanner->accessibleInfo() : Element::accessibleInfo();
}

void SpannerSegment::triggerLayout() const
{
    if (_spanner) {
        _spanner->triggerLayout();
    }
}

// Moves the segment up or down until it keeps its minimum distance from what is already on the
// staff. The order matters: the styled offset is fetched first, then a user's move is rebased,
// then the distance is measured at the resulting position.
void SpannerSegment::autoplaceSpannerSegment()
{
    System* sys = system();
    // With no system there is no skyline to measure against, so the segment goes back to its plain
    // position.
    if (!sys || !_spanner) {
        setOffset(QPointF());
        return;
    }
    if (isStyled(Pid::OFFSET)) {
        setOffset(_spanner->propertyDefault(Pid::OFFSET).toPointF());
    }
    // Lines between notes stay where the notes put them and are not pushed away.
    if (_spanner->anchor() == Spanner::Anchor::NOTE) {
        return;
    }
    double rebase = 0.0;
    if (offsetChanged() != 0) {
        rebase = rebaseOffset();
    }
    if (autoplace()) {
        double sp = score()->spatium();
        const Staff* st = staff();
        // The distance shrinks with a small staff, but not for elements of the whole system.
        if (!systemFlag() && !_spanner->systemFlag() && st) {
            sp *= st->mag(_spanner->tick());
        }
        const bool above = _spanner->placeAbove();
        double md = minDistance().val() * sp;
        const Shape sh = shape();
        SkylineLine line(!above);
        // The shape is relative to the segment, so it is shifted by pos() into the coordinates of
        // the skyline.
        line.add(sh.translated(pos()));
        double yd = 0.0;
        if (above) {
            const double d = sys->topDistance(staffIdx(), line);
            // A free gap is negative here. With md = 5 and d = -3 the gap is 3, two short, so yd =
            // -2 moves the segment up; with d = -8 there is room enough. Below the staff the same
            // numbers give +2.
            if (d > -md) {
                yd = -(d + md);
            }
        } else {
            const double d = sys->bottomDistance(staffIdx(), line);
            if (d > -md) {
                yd = d + md;
            }
        }
        if (yd != 0.0) {
            if (offsetChanged() != 0) {
                const double y = pos().y() + rebase;
                // Whether the shape still reaches into the staff: above, its bottom lies under the
                // top line at y = 0; below, its top lies over the staff's lower edge.
                const bool inside = above ? sh.bottom() + y > 0.0 : sh.top() + y < (st ? st->height() : 0.0);
                rebaseMinDistance(md, yd, sp, rebase, above, inside);
            }
            move(QPointF(0.0, yd));
        }
    }
    // Clears the mark of a user's move, so that the next layout does not rebase it again.
    setOffsetChanged(false, true, QPointF());
}

// ---------------------------------------------------------------------------
// Spanner: copies, ticks and segments
// ---------------------------------------------------------------------------

Spanner::Spanner(const Spanner& s)
    : Element(s),
      _startElement(s._startElement),
      _endElement(s._endElement),
      _anchor(s._anchor),
      _tick(s._tick),
      _ticks(s._ticks),
      _track2(s._track2)
{
}

// The spanner owns its segments, used and waiting, and deletes both kinds.
Spanner::~Spanner()
{
    eraseSpannerSegments();
}

// the map's interval tree is built anew only when the range of one of its
// spanners has changed
void Spanner::setTick(const Fraction& v)
{
    // This only marks the tree. The map is keyed by start tick, so a spanner already in it must
    // change its start through setProperty, which takes it out and puts it back.
    const bool moved = _tick != v;
    _tick = v;
    if (moved && _inSpannerMap && score()) {
        score()->spannerMap().setDirty();
    }
}

void Spanner::setTicks(const Fraction& v)
{
    const bool changed = _ticks != v;
    _ticks = v;
    if (changed && _inSpannerMap && score()) {
        score()->spannerMap().setDirty();
    }
}

// Takes over the segment and gives it the spanner's selection and track; null and other elements
// are ignored. Autoplacement is left alone, so a value just read from a file survives. The caller
// must not add a segment twice, since each entry is deleted once at the end.
void Spanner::add(Element* e)
{
    if (!e || !e->isSpannerSegment()) {
        return;
    }
    SpannerSegment* ls = static_cast<SpannerSegment*>(e);
    ls->setSpanner(this);
    ls->setFlag(ElementFlag::SELECTED, selected());
    ls->setTrack(track());
    _segments.push_back(ls);
}

// Detaches the segment from its system and the list but does not delete it, nor keep it for later
// use: it belongs to the caller from here on. An element not in the list is ignored.
void Spanner::remove(Element* e)
{
    auto i = std::find(_segments.begin(), _segments.end(), e);
    if (i == _segments.end()) {
        return;
    }
    if (System* sys = (*i)->system()) {
        sys->remove(*i);
    }
    _segments.erase(i);
}

SpannerSegment* Spanner::popUnusedSegment()
{
    // Taken in the order they were put away; null tells the caller to create a new one.
    if (_unusedSegments.empty()) {
        return nullptr;
    }
    SpannerSegment* seg = _unusedSegments.front();
    _unusedSegments.pop_front();
    return seg;
}

void Spanner::pushUnusedSegment(SpannerSegment* seg)
{
    if (!seg) {
        return;
    }
    // A waiting segment has no system, which eraseSpannerSegments counts on when it deletes it.
    // Taking it out of _segments is left to the caller.
    seg->setSystem(nullptr);
    _unusedSegments.push_back(seg);
}

// A segment the layout makes or takes back for a system places itself as the
// spanner does: one that waited unused missed the changes made meanwhile.
void Spanner::reuse(SpannerSegment* seg)
{
    add(seg);
    seg->setFlag(ElementFlag::NO_AUTOPLACE, flag(ElementFlag::NO_AUTOPLACE));
}

// Returns how many are still missing: asked for 3 with one waiting, it returns 2.
int Spanner::reuseSegments(int n)
{
    while (n > 0) {
        SpannerSegment* seg = popUnusedSegment();
        if (!seg) {
            break;
        }
        reuse(seg);
        --n;
    }
    return n;
}

void Spanner::fixupSegments(int n, const std::function<SpannerSegment*()>& create)
{
    // Going from 1 to 3 segments with one waiting takes that one back and creates one more.
    // Shrinking takes from the end, so the front segments keep their edits. An equal count changes
    // nothing.
    const int diff = n - nsegments();
    if (diff > 0) {
        const int missing = reuseSegments(diff);
        for (int i = 0; i < missing; ++i) {
            reuse(create());
        }
    } else {
        for (int i = 0; i < -diff; ++i) {
            SpannerSegment* seg = _segments.back();
            _segments.pop_back();
            pushUnusedSegment(seg);
        }
    }
}

// Finds a segment for the given system in three steps: one in the list without a system, then a
// waiting one, then a new one. A segment that has a system counts as already placed in this pass,
// so the layout must have detached the old ones beforehand.
SpannerSegment* Spanner::getNextLayoutSystemSegment(System* system, const std::function<SpannerSegment*()>& create)
{
    SpannerSegment* seg = nullptr;
    for (SpannerSegment* ss : _segments) {
        if (!ss->system()) {
            seg = ss;
            break;
        }
    }
    if (!seg) {
        seg = popUnusedSegment();
        if (seg) {
            reuse(seg);
        } else {
            seg = create();
            reuse(seg);
        }
    }
    seg->setSystem(system);
    // Repeated for all three cases, because a segment found in the list did not pass through add
    // again and may carry an old track or visibility.
    seg->setSpanner(this);
    seg->setTrack(track());
    seg->setFlag(ElementFlag::INVISIBLE, !visible());
    return seg;
}

void Spanner::layoutSystemsDone()
{
    std::vector<SpannerSegment*> used;
    for (SpannerSegment* ss : _segments) {
        if (ss->system()) {
            used.push_back(ss);
        } else {
            // Segments the layout did not place are put away. This does not alter _segments, which
            // is replaced as a whole at the end, so the loop stays valid.
            pushUnusedSegment(ss);
        }
    }
    // in the order of their systems, as a file read back lays them out: a
    // line that starts a system earlier than before got that segment last
    const QList<System*>& systems = score()->systems();
    // With segments on systems 1, 2 and 0 the list becomes 0, 1, 2. The order also matters for
    // files, since SlurTie::writeProperties numbers segments by their position.
    std::stable_sort(used.begin(), used.end(), [&systems](const SpannerSegment* a, const SpannerSegment* b) {
        return systems.indexOf(a->system()) < systems.indexOf(b->system());
    });
    _segments = used;
}

void Spanner::eraseSpannerSegments()
{
    for (SpannerSegment* ss : _segments) {
        // The system must drop its pointer before the segment is deleted.
        ss->setSystem(nullptr);
        delete ss;
    }
    for (SpannerSegment* ss : _unusedSegments) {
        delete ss;
    }
    _segments.clear();
    _unusedSegments.clear();
}

// ---------------------------------------------------------------------------
// start and end elements
// ---------------------------------------------------------------------------

namespace {

// The element of the first of the staff's four tracks that holds one.
Element* firstVoiceElement(const Segment* s, int staffIdx)
{
    // With four voices, staff 1 covers tracks 4 to 7, searched from the lowest up.
    for (int t = staffIdx * VOICES; t < (staffIdx + 1) * VOICES; ++t) {
        if (Element* e = s->element(t)) {
            return e;
        }
    }
    return nullptr;
}

}  // namespace

// Finds the start from tick and track for spanners tied to time. With CHORD and NOTE anchors the
// element itself is what defines the spanner, so it is left as it was set.
void Spanner::computeStartElement()
{
    switch (_anchor) {
    case Anchor::SEGMENT: {
        Segment* seg = score()->tick2segmentMM(tick(), false, SegmentType::ChordRest);
        _startElement = seg ? firstVoiceElement(seg, track() / VOICES) : nullptr;
        break;
    }
    case Anchor::MEASURE:
        _startElement = score()->tick2measure(tick());
        break;
    case Anchor::CHORD:
    case Anchor::NOTE:
        break;
    }
}

// Finds the end element and, for the SEGMENT anchor, may also correct the length. It needs a valid
// start tick, as the length is counted from there.
void Spanner::computeEndElement()
{
    if (score()->isPaletteScore()) {
        _endElement = nullptr;
        return;
    }
    switch (_anchor) {
    case Anchor::SEGMENT: {
        // -1 means that no end track was set; the spanner then ends on its own track.
        if (_track2 == -1) {
            _track2 = track();
        }
        // A text line without a length is stretched to the last segment of the score.
        if (_ticks.isZero() && type() == ElementType::TEXT_LINE && parent()) {
            if (Segment* last = score()->lastSegment()) {
                setTicks(last->tick() - tick());
            }
        }
        _endElement = score()->findCRinStaff(tick2(), _track2 / VOICES);
        if (!_endElement) {
            return;
        }
        ChordRest* cr = static_cast<ChordRest*>(_endElement);
        const Measure* m = cr->measure();
        // A multi-measure rest stands for several measures, so its own length must not be used to
        // adjust the spanner.
        if (m && m->mmRestCount() > 0) {
            return;
        }
        // Rounds the length to the end of the chord or rest found. If it starts at 1/4 and lasts
        // 1/4, a spanner from 0 with length 3/8 gets 1/2.
        const Fraction n = cr->tick() + cr->actualTicks() - tick();
        if (n != _ticks) {
            setTicks(n);
            // An ottava changes the staff's own record of octave shifts, so that has to follow the
            // new length.
            if (type() == ElementType::OTTAVA && staff()) {
                staff()->updateOttava();
            }
        }
        break;
    }
    case Anchor::MEASURE: {
        // The end tick is exclusive. For two 4/4 measures from 0 it is 2/1, where a third measure
        // begins; one tick less falls in the second. If nothing is found, the last measure serves.
        Measure* m = score()->tick2measure(tick2() - Fraction::fromTicks(1));
        _endElement = m ? m : score()->lastMeasure();
        break;
    }
    case Anchor::CHORD:
    case Anchor::NOTE:
        break;
    }
}

// Looks the element up only when none is cached. A rest found there stays cached, yet the result
// is null.
Chord* Spanner::startChord()
{
    if (!_startElement) {
        _startElement = score()->findCR(tick(), track());
    }
    return _startElement && _startElement->type() == ElementType::CHORD ? static_cast<Chord*>(_startElement)
                                                                          : nullptr;
}

Chord* Spanner::endChord()
{
    // Only slurs look for their end here; for other types an unset end gives null. Unlike in
    // startChord, an element that is no chord is not cached.
    if (!_endElement && type() == ElementType::SLUR) {
        if (Segment* s = score()->tick2segmentMM(tick2(), false, SegmentType::ChordRest)) {
            Element* e = s->element(effectiveTrack2());
            _endElement = e && e->type() == ElementType::CHORD ? e : nullptr;
        }
    }
    return _endElement && _endElement->type() == ElementType::CHORD ? static_cast<Chord*>(_endElement) : nullptr;
}

ChordRest* Spanner::startCR()
{
    // The cached element may belong to another score, since copying a spanner copies its pointers;
    // it is then looked up again in this one.
    if (!_startElement || _startElement->score() != score()) {
        _startElement = score()->findCR(tick(), track());
    }
    return _startElement && _startElement->isChordRest() ? static_cast<ChordRest*>(_startElement) : nullptr;
}

ChordRest* Spanner::endCR()
{
    if (!_endElement || _endElement->score() != score()) {
        Segment* s = score()->tick2segmentMM(tick2(), false, SegmentType::ChordRest);
        // Uses the end track where one is set. No segment at the end tick leaves the cache empty,
        // and the next call tries again.
        _endElement = s ? s->element(effectiveTrack2()) : nullptr;
    }
    return _endElement && _endElement->isChordRest() ? static_cast<ChordRest*>(_endElement) : nullptr;
}

Segment* Spanner::startSegment() const
{
    return score()->tick2rightSegment(tick());
}

Segment* Spanner::endSegment() const
{
    return score()->tick2leftSegment(tick2());
}

// Gives a result only if the cached start is a measure; it does no lookup of its own.
Measure* Spanner::startMeasure() const
{
    return _startElement && _startElement->type() == ElementType::MEASURE ? static_cast<Measure*>(_startElement)
                                                                           : nullptr;
}

Measure* Spanner::endMeasure() const
{
    return _endElement && _endElement->type() == ElementType::MEASURE ? static_cast<Measure*>(_endElement)
                                                                       : nullptr;
}

// Ties the spanner to two notes and derives score, ticks and tracks from them, so that these
// cannot disagree. Both notes must be set and belong to chords; other anchors are left untouched.
void Spanner::setNoteSpan(Note* startNote, Note* endNote)
{
    if (_anchor != Anchor::NOTE) {
        return;
    }
    setScore(startNote->score());
    setParent(startNote);
    setStartElement(startNote);
    setEndElement(endNote);
    // The start goes before the end, because the spanner stores a start and a length. Notes at 1/4
    // and 3/4 give a length of 1/2.
    setTick(startNote->chord()->tick());
    setTick2(endNote->chord()->tick());
    setTrack(startNote->track());
    setTrack2(endNote->track());
}

namespace {

// Among the linked copies of note, the one in score on track.
Note* linkedNoteOn(Note* note, const Score* score, int track)
{
    return static_cast<Note*>(linkedCopyOnTrack(note, score, track));
}

}  // namespace

// Finds the start note for a copy of sp whose end is newEnd. The distance between the tracks is
// kept: if sp runs from track 4 to 5 and newEnd is on 9, the start is looked for on 8. Null unless
// sp is anchored to two notes.
Note* Spanner::startElementFromSpanner(Spanner* sp, Element* newEnd)
{
    Note* start = asNote(sp->startElement());
    Note* end = asNote(sp->endElement());
    if (sp->anchor() != Anchor::NOTE || !start || !end) {
        return nullptr;
    }
    return linkedNoteOn(start, newEnd->score(), newEnd->track() + (start->track() - end->track()));
}

// The mirror case, counting from the start: with the same spanner and newStart on track 8, the end
// is looked for on 9.
Note* Spanner::endElementFromSpanner(Spanner* sp, Element* newStart)
{
    Note* start = asNote(sp->startElement());
    Note* end = asNote(sp->endElement());
    if (sp->anchor() != Anchor::NOTE || !start || !end) {
        return nullptr;
    }
    return linkedNoteOn(end, newStart->score(), newStart->track() + (end->track() - start->track()));
}

// ---------------------------------------------------------------------------
// time, layout requests and navigation
// ---------------------------------------------------------------------------

void Spanner::removeUnmanaged()
{
    // The segments leave their systems but stay in the spanner's list, so they can be laid out
    // again later.
    for (SpannerSegment* ss : _segments) {
        if (ss->system()) {
            ss->setSystem(nullptr);
        }
    }
    score()->removeUnmanagedSpanner(this);
}

// Adapts a spanner to time inserted (len positive) or removed (len negative) at fromTick. New ends
// are worked out first and applied only if some length remains.
void Spanner::insertTimeUnmanaged(const Fraction& fromTick, const Fraction& len)
{
    if (len.isZero()) {
        return;
    }
    const Fraction tick1 = tick();
    const Fraction tick2 = this->tick2();
    Fraction t1 = tick1;
    Fraction t2 = tick2;
    if (len > Fraction(0, 1)) {
        // An end moves only if it lies strictly after fromTick. Inserting 1/4 at 1/2 turns a
        // spanner from 1/4 to 3/4 into one from 1/4 to 1/1, and one that starts exactly at 1/2
        // grows longer.
        if (tick1 > fromTick) {
            t1 += len;
        }
        if (tick2 > fromTick) {
            t2 += len;
        }
    } else {
        // The removed time runs from fromTick to here: 1/4 with len = -1/2 gives 3/4.
        const Fraction toTick = fromTick - len;
        if (tick1 > fromTick) {
            if (tick1 < toTick) {
                // the start lies in the removed time
                if (parent()) {
                    parent()->remove(this);
                    return;
                }
                t1 = fromTick;
            } else {
                t1 += len;
            }
        }
        if (tick2 > fromTick) {
            // An end inside the removed time falls back to where the removal starts; a later one
            // moves by len, so an end at 1/1 becomes 1/2 in that example.
            t2 = tick2 < toTick ? fromTick : t2 + len;
        }
    }
    // If both ends met, nothing is left to span: the parent removes the spanner, and one without a
    // parent keeps its old range.
    if (t1 < t2) {
        if (t2 - t1 != ticks()) {
            setProperty(Pid::SPANNER_TICKS, QVariant::fromValue(t2 - t1));
        }
        if (t1 != tick1) {
            setProperty(Pid::SPANNER_TICK, QVariant::fromValue(t1));
        }
    } else if (parent()) {
        parent()->remove(this);
    }
}

// Asks for a layout of the spanner's own range, on the staves of both its start and end. Without a
// master score the request is dropped.
void Spanner::triggerLayout() const
{
    if (!score() || !score()->masterScore()) {
        return;
    }
    score()->masterScore()->setLayout(_tick, tick2(), staffIdx(), effectiveTrack2() / VOICES,
                                      const_cast<Spanner*>(this));
}

void Spanner::triggerLayoutAll() const
{
    if (!score() || !score()->masterScore()) {
        return;
    }
    score()->masterScore()->setLayoutAll(staffIdx(), const_cast<Spanner*>(this));
    // The end may be on another staff, which needs its own request.
    if (_track2 != -1 && _track2 != track()) {
        score()->masterScore()->setLayoutAll(_track2 / VOICES, const_cast<Spanner*>(this));
    }
}

namespace {

// Among the spanners that start at sp's tick, the first one after (before) e
// that starts at e's segment on activeStaff (a measure counting as staff 0).
Spanner* neighbourSpanner(Spanner* sp, Element* e, int activeStaff, bool forward)
{
    // A local copy; the iterators below point into it, not into the score's map.
    const std::multimap<int, Spanner*> map = sp->score()->spannerMap().map();
    const auto range = map.equal_range(sp->tick().ticks());
    std::vector<Spanner*> atTick;
    for (auto i = range.first; i != range.second; ++i) {
        atTick.push_back(i->second);
    }
    // Finding e in the list also proves that it is a Spanner, so the cast after this check holds.
    // An element that is not among those at this tick has no neighbour.
    const auto at = std::find(atTick.begin(), atTick.end(), e);
    if (at == atTick.end()) {
        return nullptr;
    }
    const Segment* seg = static_cast<Spanner*>(e)->startSegment();
    const int n = int(atTick.size());
    // Steps in one direction from e and skips those that do not match. Reaching either end of the
    // list gives null; the search does not wrap around.
    for (int i = int(at - atTick.begin()) + (forward ? 1 : -1); i >= 0 && i < n; i += forward ? 1 : -1) {
        Spanner* s = atTick[size_t(i)];
        Element* start = s->startElement();
        if (!start || s->startSegment() != seg) {
            continue;
        }
        if (start->staffIdx() == activeStaff || (activeStaff == 0 && start->type() == ElementType::MEASURE)) {
            return s;
        }
    }
    return nullptr;
}

}  // namespace

Spanner* Spanner::nextSpanner(Element* e, int activeStaff)
{
    return neighbourSpanner(this, e, activeStaff, true);
}

Spanner* Spanner::prevSpanner(Element* e, int activeStaff)
{
    return neighbourSpanner(this, e, activeStaff, false);
}

// Leaves the spanner at its first segment, so that navigation goes on with the elements there;
// without one it falls back to the last element of the score.
Element* Spanner::nextSegmentElement()
{
    if (Segment* s = startSegment()) {
        return s->firstElement(staffIdx());
    }
    return score()->lastElement();
}

Element* Spanner::prevSegmentElement()
{
    if (Segment* s = endSegment()) {
        return s->lastElement(staffIdx());
    }
    return score()->firstElement();
}

// ---------------------------------------------------------------------------
// flags reaching the segments
// ---------------------------------------------------------------------------

void Spanner::setScore(Score* s)
{
    Element::setScore(s);
    for (SpannerSegment* ss : _segments) {
        ss->setScore(s);
    }
}

void Spanner::setSelected(bool f)
{
    // The segments get the bare flag, since their setSelected would call this method again.
    for (SpannerSegment* ss : _segments) {
        ss->setFlag(ElementFlag::SELECTED, f);
    }
    Element::setSelected(f);
}

void Spanner::setVisible(bool f)
{
    for (SpannerSegment* ss : _segments) {
        ss->setFlag(ElementFlag::INVISIBLE, !f);
    }
    Element::setVisible(f);
}

void Spanner::setAutoplace(bool f)
{
    // The flag says that autoplacement is off, hence the negation. Waiting segments are not
    // reached here and get the state in reuse.
    for (SpannerSegment* ss : _segments) {
        ss->setFlag(ElementFlag::NO_AUTOPLACE, !f);
    }
    Element::setAutoplace(f);
}

void Spanner::setColor(const QColor& c)
{
    for (SpannerSegment* ss : _segments) {
        ss->Element::setColor(c);
    }
    Element::setColor(c);
}

double Spanner::mag() const
{
    if (systemFlag() || !staff()) {
        return 1.0;
    }
    return staff()->mag(tick());
}

// Only the segments are visited: func is not called with the spanner itself.
void Spanner::scanElements(void* data, void (*func)(void*, Element*), bool)
{
    for (SpannerSegment* ss : _segments) {
        ss->scanElements(data, func, true);
    }
}

// ---------------------------------------------------------------------------
// properties
// ---------------------------------------------------------------------------

QVariant Spanner::getProperty(Pid id) const
{
    switch (id) {
    case Pid::SPANNER_TICK: return QVariant::fromValue(_tick);
    case Pid::SPANNER_TICKS: return QVariant::fromValue(_ticks);
    case Pid::SPANNER_TRACK2: return _track2;
    case Pid::ANCHOR: return int(_anchor);
    // Tracks count the voices of all staves in one row. With four voices, track 1 and end track 6
    // are one staff apart (1 - 0) and one voice apart (2 - 1).
    case Pid::DISTANCE_STAVES: return effectiveTrack2() / VOICES - track() / VOICES;
    case Pid::DISTANCE_VOICES: return effectiveTrack2() % VOICES - track() % VOICES;
    case Pid::DISTANCE_FRACTIONS: return QVariant::fromValue(_ticks);
    case Pid::DISTANCE_MEASURES:
    case Pid::GRACE_INDEX:
    case Pid::NOTE_INDEX:
        // These distances are measured between the two elements, so without both there is no
        // value.
        if (!_startElement || !_endElement) {
            return QVariant();
        }
        return Location::getLocationProperty(id, _startElement, _endElement);
    default: return Element::getProperty(id);
    }
}

bool Spanner::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::SPANNER_TICK:
        // Asked for here with the old range and again at the end with the new one, so that the
        // place the spanner leaves is laid out too.
        triggerLayout();
        // the spanner map keys by start tick: take it out and put it back
        if (score() && score()->removeSpanner(this)) {
            setTick(v.value<Fraction>());
            score()->addSpanner(this);
        } else {
            setTick(v.value<Fraction>());
        }
        // The cached elements belong to the old position; cleared, they are looked up again when
        // needed. The cases below clear just the ends they affect.
        _startElement = nullptr;
        _endElement = nullptr;
        break;
    case Pid::SPANNER_TICKS:
        triggerLayout();
        setTicks(v.value<Fraction>());
        _endElement = nullptr;
        break;
    case Pid::SPANNER_TRACK2:
        _track2 = v.toInt();
        _endElement = nullptr;
        break;
    case Pid::ANCHOR:
        _anchor = Anchor(v.toInt());
        break;
    case Pid::TRACK:
        setTrack(v.toInt());
        _startElement = nullptr;
        break;
    default:
        return Element::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

QVariant Spanner::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::SPANNER_TICK:
    case Pid::SPANNER_TICKS:
    case Pid::SPANNER_TRACK2:
        // The current value is the default, so position and length never count as changed and a
        // reset leaves them alone.
        return getProperty(id);
    case Pid::ANCHOR:
        return int(Anchor::SEGMENT);
    default:
        return Element::propertyDefault(id);
    }
}

void Spanner::undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps)
{
    // Placement takes its own way, because offsets of segments that follow the style depend on it
    // and must change with it. Offsets set by the user are not touched.
    if (id != Pid::PLACEMENT) {
        Element::undoChangeProperty(id, v, ps);
        return;
    }
    ScoreElement::undoChangeProperty(id, v, ps);
    // styled segment offsets follow the new placement
    for (SpannerSegment* ss : _segments) {
        if (ss->isStyled(Pid::OFFSET)) {
            ss->setOffset(ss->propertyDefault(Pid::OFFSET).toPointF());
            ss->triggerLayout();
        }
    }
    cvCore->updateInspector();
}

// ---------------------------------------------------------------------------
// file form
// ---------------------------------------------------------------------------

static Fraction fractionInMeasure(const XmlWriter& xml, const Element* current, const Fraction& frac)
{
    // In a file the position is counted from the start of the measure: in a measure at 2/1, 9/4
    // becomes 1/4. The clipboard keeps the full position, and a negative value is passed on as it
    // is.
    if (frac.negative() || xml.clipboardMode()) {
        return frac;
    }
    const Measure* m = current->findMeasure();
    return m ? frac - m->tick() : frac;
}

void Spanner::writeSpannerStart(XmlWriter& xml, const Element* current, int track, Fraction frac) const
{
    // The same test guards start and end, so the file does not get one half without the other.
    if (unwritten()) {
        return;
    }
    SpannerWriter w(xml, current, this, track, fractionInMeasure(xml, current, frac), true);
    w.write();
}

void Spanner::writeSpannerEnd(XmlWriter& xml, const Element* current, int track, Fraction frac) const
{
    if (unwritten()) {
        return;
    }
    SpannerWriter w(xml, current, this, track, fractionInMeasure(xml, current, frac), false);
    w.write();
}

void Spanner::readSpanner(XmlReader& e, Element* current, int track)
{
    // The reader object is handed over with its ownership, so it must not be used here afterwards.
    ConnectorInfoReader::readConnector(std::make_unique<ConnectorInfoReader>(e, current, track), e);
}

void Spanner::readSpanner(XmlReader& e, Score* current, int track)
{
    ConnectorInfoReader::readConnector(std::make_unique<ConnectorInfoReader>(e, current, track), e);
}

// The length travels with the spanner only inside the clipboard.
void Spanner::writeProperties(XmlWriter& xml) const
{
    if (xml.clipboardMode()) {
        xml.tag("ticks_f", _ticks);
    }
    Element::writeProperties(xml);
}

bool Spanner::readProperties(XmlReader& e)
{
    // The counterpart of writeProperties: outside a paste this tag is not taken here and goes on
    // to Element.
    if (e.pasteMode() && e.name() == "ticks_f") {
        setTicks(e.readFraction());
        return true;
    }
    return Element::readProperties(e);
}

// Finds the spanner an element is part of, either as one of its segments or as a direct child. The
// result is null for other elements and for a segment without a spanner; e itself must not be
// null.
Spanner* Spanner::ofPiece(Element* e)
{
    if (e->isSpannerSegment()) {
        return static_cast<SpannerSegment*>(e)->spanner();
    }
    return (e->parent() && e->parent()->isSpanner()) ? static_cast<Spanner*>(e->parent()) : nullptr;
}

}  // namespace Cv
