/*
 * Holds what stands at one point of a measure: a slot for each track and a list of annotations
 * beside the slots. add() and remove() also keep the staves' clef, key and time signature lists,
 * the part's instruments and the playlist in step, while setElement() and swapElements() bypass
 * that bookkeeping. Slots, dot positions and shapes are sized by the number of staves, so
 * inserting or removing a staff changes all three. For spacing, createShapes() must run first, as
 * the distance methods compare the shapes it leaves behind.
 */
#include "segment.h"

#include <algorithm>

#include <QObject>
#include <QtGlobal>

#include "marks/barline.h"
#include "notes/chord.h"
#include "marks/fretdiagram.h"
#include "text/harmony.h"
#include "instruments/instrument.h"
#include "text/instrumentchange.h"
#include "signatures/keysig.h"
#include "masterscore.h"
#include "measure.h"
#include "notes/note.h"
#include "part.h"
#include "notes/rest.h"
#include "score.h"
#include "segmentnav.h"
#include "edit/selectionfilter.h"
#include "spanners/spanner.h"
#include "staff.h"
#include "staffstate.h"
#include "signatures/timesig.h"
#include "notes/tuplet.h"
#include "undo/undocommands.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

// Without a measure there is no score either, and the segment starts without slots.
Segment::Segment(Measure* m)
    : Element(m ? m->score() : nullptr, MFlag::ENABLED | MFlag::EMPTY | ElementFlag::NOT_SELECTABLE)
{
    setParent(m);
    init();
}

// The tick is stored as given and so has to be relative to the measure, unlike the one setTick()
// takes.
Segment::Segment(Measure* m, SegmentType st, const Fraction& t)
    : Segment(m)
{
    _segmentType = st;
    _tick = t;
}

// A deep copy: slots and annotations are cloned, while the links to the neighbours are not taken
// over, so the copy stands outside the measure's chain.
Segment::Segment(const Segment& s)
    : Element(s), _segmentType(s._segmentType), _tick(s._tick), _extraLeadingSpace(s._extraLeadingSpace),
      _stretch(s._stretch), _dotPosX(s._dotPosX), _shapes(s._shapes)
{
    for (Element* e : s._annotations) {
        add(e->clone());
    }
    _elist.reserve(s._elist.size());
    // The clones go straight into the slots instead of through add(), which would enter their
    // clefs, keys and time signatures in the staves. Empty slots are copied as null, because the
    // position in the list is the track.
    for (Element* e : s._elist) {
        Element* ne = e ? e->clone() : nullptr;
        if (ne) {
            ne->setParent(this);
        }
        _elist.push_back(ne);
    }
}

Segment::~Segment()
{
    // a dying score takes its staves along: only a living one is told
    if (Score::validScores.count(score())) {
        // The staff was given the pointer itself in add(), so it must let go of it before the
        // element is deleted.
        for (Element* e : _elist) {
            if (e && e->type() == ElementType::TIME_SIG) {
                if (Staff* st = e->staff()) {
                    st->removeTimeSig(static_cast<TimeSig*>(e));
                }
            }
        }
    }
    qDeleteAll(_elist);
    qDeleteAll(_annotations);
}

// The constructor sets a measure or null as the parent, which is what the cast relies on.
Measure* Segment::measure() const
{
    return static_cast<Measure*>(parent());
}

// Sizes the lists for the score's staves. The old pointers are overwritten without being deleted,
// so this is meant for a segment that holds no elements yet. Three staves give 3 * VOICES slots, 3
// dot positions and 3 shapes.
void Segment::init()
{
    const int staves = score() ? score()->nstaves() : 0;
    _elist.assign(size_t(staves * VOICES), nullptr);
    _dotPosX.assign(size_t(staves), 0.0);
    _shapes.assign(size_t(staves), Shape());
}

void Segment::setScore(Score* s)
{
    Element::setScore(s);
    for (Element* e : _elist) {
        if (e) {
            e->setScore(s);
        }
    }
    for (Element* e : _annotations) {
        e->setScore(s);
    }
}

// Expects a single type. A combination of several matches no case and gives the question marks.
const char* Segment::subTypeName(SegmentType t)
{
    switch (t) {
    case SegmentType::Invalid: return "Invalid";
    case SegmentType::BeginBarLine: return "BeginBarLine";
    case SegmentType::HeaderClef: return "HeaderClef";
    case SegmentType::KeySig: return "Key Signature";
    case SegmentType::Ambitus: return "Ambitus";
    case SegmentType::TimeSig: return "Time Signature";
    case SegmentType::StartRepeatBarLine: return "Begin Repeat";
    case SegmentType::Clef: return "Clef";
    case SegmentType::BarLine: return "BarLine";
    case SegmentType::Breath: return "Breath";
    case SegmentType::ChordRest: return "ChordRest";
    case SegmentType::EndBarLine: return "EndBarLine";
    case SegmentType::KeySigAnnounce: return "Key Sig Precaution";
    case SegmentType::TimeSigAnnounce: return "Time Sig Precaution";
    default: return "??";
    }
}

// The type of segment an element of this type belongs in. Markers and jumps, which have no slot of
// their own kind, go with the chords and rests. Invalid tells the caller that there is no such
// segment.
SegmentType Segment::segmentType(ElementType type)
{
    switch (type) {
    case ElementType::BAR_LINE: return SegmentType::StartRepeatBarLine;
    case ElementType::CLEF: return SegmentType::Clef;
    case ElementType::KEY_SIG: return SegmentType::KeySig;
    case ElementType::TIME_SIG: return SegmentType::TimeSig;
    case ElementType::BREATH: return SegmentType::Breath;
    case ElementType::REST:
    case ElementType::REPEAT_MEASURE:
    case ElementType::MARKER:
    case ElementType::JUMP:
    case ElementType::CHORD:
        return SegmentType::ChordRest;
    default:
        return SegmentType::Invalid;
    }
}

// ---------------------------------------------------------------------------
// walks
// ---------------------------------------------------------------------------

Segment* Segment::next(SegmentType types) const
{
    // The _next chain ends with the measure, so this finds nothing beyond the bar line;
    // next1(types) goes on into the next measure. The types can be a combination.
    for (Segment* s = _next; s; s = s->_next) {
        if (s->isType(types)) {
            return s;
        }
    }
    return nullptr;
}

Segment* Segment::nextInStaff(int staffIdx, SegmentType types) const
{
    const int strack = staffIdx * VOICES;
    for (Segment* s = next(types); s; s = s->next(types)) {
        // The upper bound is inclusive, hence the -1. Annotations alone do not make a segment
        // count for the staff.
        if (s->hasElements(strack, strack + VOICES - 1)) {
            return s;
        }
    }
    return nullptr;
}

// The distance to the next segment of these types that holds something in the staff, passing over
// segments used by other staves only. Without one it reaches to the end of the measure.
double Segment::widthInStaff(int staffIdx, SegmentType types) const
{
    if (const Segment* ns = nextInStaff(staffIdx, types)) {
        return ns->x() - x();
    }
    const Measure* m = measure();
    const Segment* last = m ? m->last() : nullptr;
    // Disabled segments at the end of the measure are passed over when looking for its right edge.
    while (last && !last->enabled()) {
        last = last->prev();
    }
    if (!last) {
        return width();
    }
    // A last segment of the wanted types still belongs to the width, so its right edge is the end.
    // Otherwise, as with a closing bar line, its left edge is: from x 10 to a bar line at 50 the
    // result is 40.
    const double end = last->isType(types) ? last->x() + last->width() : last->x();
    return end - x();
}

// How long the staff rests on this segment, whatever the other staves do in between. If its next
// chord or rest comes a half note later, the result is 1/2 even with segments of other staves at
// the quarter.
Fraction Segment::ticksInStaff(int staffIdx) const
{
    if (const Segment* ns = nextInStaff(staffIdx, SegmentType::ChordRest)) {
        return ns->tick() - tick();
    }
    const Measure* m = measure();
    // Nothing more follows in this staff, so the time runs to the end of the measure's last
    // segment.
    const Segment* last = m ? m->last() : nullptr;
    return last ? last->tick() + last->ticks() - tick() : ticks();
}

Segment* Segment::prev(SegmentType types) const
{
    for (Segment* s = _prev; s; s = s->_prev) {
        if (s->isType(types)) {
            return s;
        }
    }
    return nullptr;
}

// Steps over the bar line when the measure has no further segment. It needs a measure once the
// chain ends; null means the end of the score.
Segment* Segment::next1() const
{
    if (_next) {
        return _next;
    }
    Measure* m = measure()->nextMeasure();
    return m ? m->first() : nullptr;
}

Segment* Segment::prev1() const
{
    if (_prev) {
        return _prev;
    }
    Measure* m = measure()->prevMeasure();
    return m ? m->last() : nullptr;
}

// Crosses the bar line with nextMeasureMM(). A walk must keep to one family of steps, since
// next1() and next1MM() can lead to different measures.
Segment* Segment::next1MM() const
{
    if (_next) {
        return _next;
    }
    Measure* m = measure()->nextMeasureMM();
    return m ? m->first() : nullptr;
}

Segment* Segment::prev1MM() const
{
    if (_prev) {
        return _prev;
    }
    Measure* m = measure()->prevMeasureMM();
    return m ? m->last() : nullptr;
}

// The search begins behind this segment, which is itself not tested.
Segment* Segment::next1(SegmentType types) const
{
    for (Segment* s = next1(); s; s = s->next1()) {
        if (s->isType(types)) {
            return s;
        }
    }
    return nullptr;
}

Segment* Segment::prev1(SegmentType types) const
{
    for (Segment* s = prev1(); s; s = s->prev1()) {
        if (s->isType(types)) {
            return s;
        }
    }
    return nullptr;
}

Segment* Segment::next1MM(SegmentType types) const
{
    for (Segment* s = next1MM(); s; s = s->next1MM()) {
        if (s->isType(types)) {
            return s;
        }
    }
    return nullptr;
}

Segment* Segment::prev1MM(SegmentType types) const
{
    for (Segment* s = prev1MM(); s; s = s->prev1MM()) {
        if (s->isType(types)) {
            return s;
        }
    }
    return nullptr;
}

// Passes over disabled segments, across bar lines too.
Segment* Segment::next1enabled() const
{
    Segment* s = next1();
    while (s && !s->enabled()) {
        s = s->next1();
    }
    return s;
}

Segment* Segment::prev1enabled() const
{
    Segment* s = prev1();
    while (s && !s->enabled()) {
        s = s->prev1();
    }
    return s;
}

Segment* Segment::next1MMenabled() const
{
    Segment* s = next1MM();
    while (s && !s->enabled()) {
        s = s->next1MM();
    }
    return s;
}

Segment* Segment::prev1MMenabled() const
{
    Segment* s = prev1MM();
    while (s && !s->enabled()) {
        s = s->prev1MM();
    }
    return s;
}

// The next chord-rest segment with an element in the track, or with sameStaff in one of the voices
// of the track's staff. For track VOICES + 1 that means tracks VOICES to 2 * VOICES - 1. This
// segment itself is not considered.
Segment* Segment::nextCR(int track, bool sameStaff) const
{
    const int strack = sameStaff ? (track / VOICES) * VOICES : track;
    const int etrack = sameStaff ? strack + VOICES : track + 1;
    for (Segment* s = next1(); s; s = s->next1()) {
        if (!s->isChordRestType()) {
            continue;
        }
        // Track -1 asks for the next chord-rest segment whatever it holds, and has to be answered
        // before the loop, where no slot has that number.
        if (track == -1) {
            return s;
        }
        for (int t = strack; t < etrack; ++t) {
            if (s->element(t)) {
                return s;
            }
        }
    }
    return nullptr;
}

// The walks over single elements live in SegmentNav. The methods from here to lastElement() just
// hand it this segment.
Element* Segment::nextElement(int staffIdx)
{
    return SegmentNav::nextElement(this, staffIdx);
}

Element* Segment::prevElement(int staffIdx)
{
    return SegmentNav::prevElement(this, staffIdx);
}

Element* Segment::firstInNextSegments(int staffIdx)
{
    return SegmentNav::firstInNextSegments(this, staffIdx);
}

Element* Segment::lastInPrevSegments(int staffIdx)
{
    return SegmentNav::lastInPrevSegments(this, staffIdx);
}

Element* Segment::firstElement(int staffIdx)
{
    return SegmentNav::firstElement(this, staffIdx);
}

Element* Segment::lastElement(int staffIdx)
{
    return SegmentNav::lastElement(this, staffIdx);
}

// Unlike nextCR(), the search starts with this segment itself and returns the element rather than
// its segment.
Element* Segment::nextChordRest(int track, bool backwards) const
{
    for (const Segment* s = this; s; s = backwards ? s->prev1() : s->next1()) {
        Element* e = s->element(track);
        if (e && e->isChordRest()) {
            return e;
        }
    }
    return nullptr;
}

// Tells whether a cut before this segment would go through a tuplet, which is so when one of its
// chords or rests is not the first entry of its tuplet.
bool Segment::splitsTuplet() const
{
    for (const Element* e : _elist) {
        if (!e || !e->isChordRest()) {
            continue;
        }
        const DurationElement* de = static_cast<const DurationElement*>(e);
        // Climbs through nested tuplets: after each level the tuplet itself becomes the entry to
        // test in the one around it. The first note of a triplet passes the inner test, but if
        // that triplet is the second entry of a larger tuplet, the outer test reports a split.
        for (const Tuplet* t = de->tuplet(); t; de = t, t = t->tuplet()) {
            if (t->elements().empty() || t->elements().front() != de) {
                return true;
            }
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// slots and annotations
// ---------------------------------------------------------------------------

Element* Segment::element(int track) const
{
    return (track >= 0 && track < nslots()) ? _elist[size_t(track)] : nullptr;
}

// A track without a slot stores nothing. The EMPTY flag is cleared even for a null element, which
// is why remove() ends with checkEmpty().
void Segment::store(Element* e, int track)
{
    if (track >= 0 && track < nslots()) {
        _elist[size_t(track)] = e;
    }
    setFlag(MFlag::EMPTY, false);
}

// Whether e stands in its slot: a header clef or key the layout already took
// out leaves the one that stands there now when a command takes it out again.
bool Segment::holds(const Element* e, int track) const
{
    return track >= 0 && track < nslots() && _elist[size_t(track)] == e;
}

// These are the types that add() and remove() keep in the annotation list. Another type that has
// no slot case there ends the program, so a new kind of annotation has to be entered here.
bool Segment::isAnnotationType(ElementType t)
{
    switch (t) {
    case ElementType::INSTRUMENT_CHANGE:
    case ElementType::STAFF_STATE:
    case ElementType::SYMBOL:
    case ElementType::TEXT:
    case ElementType::FERMATA:
    case ElementType::DYNAMIC:
    case ElementType::FIGURED_BASS:
    case ElementType::MARKER:
    case ElementType::TEMPO:
    case ElementType::STAFF_TEXT:
    case ElementType::SYSTEM_TEXT:
    case ElementType::REHEARSAL_MARK:
    case ElementType::HARMONY:
    case ElementType::FRET_DIAGRAM:
    case ElementType::TREMOLO_BAR:
    case ElementType::IMAGE:
    case ElementType::TAB_DURATION_SYMBOL:
    case ElementType::STICKING:
        return true;
    default:
        return false;
    }
}

// The instrument that an instrument change or an instrument staff state
// brings, null for other staff states.
static const Instrument* instrumentOfChange(const Element* e)
{
    if (e->type() == ElementType::INSTRUMENT_CHANGE) {
        return static_cast<const InstrumentChange*>(e)->instrument();
    }
    if (e->type() == ElementType::STAFF_STATE) {
        const StaffState* ss = static_cast<const StaffState*>(e);
        return ss->staffStateType() == StaffStateType::INSTRUMENT ? ss->instrument() : nullptr;
    }
    return nullptr;
}

namespace {

// A rest without the invisible flag, or a chord with a note without it.
bool segmentVoiceShown(const Element* e)
{
    const Chord* c = dynamic_cast<const Chord*>(e);
    // What is not a chord answers by its own flag. A chord answers through its notes, so one with
    // hidden notes only is not shown.
    if (!c) {
        return e->visible();
    }
    const std::vector<Note*>& notes = c->notes();
    return std::any_of(notes.begin(), notes.end(), [](const Note* n) { return n->visible(); });
}

}  // namespace

// Takes e over: the destructor deletes what stands in the slots and the annotation list. The track
// has to be set beforehand, as it decides both the slot and the staff whose lists are updated.
void Segment::add(Element* e)
{
    e->setParent(this);
    // An offset that still follows the style is read again from its default. One that was set by
    // hand is kept.
    if (e->propertyFlags(Pid::OFFSET) == PropertyFlags::STYLED) {
        e->setOffset(e->propertyDefault(Pid::OFFSET).toPointF());
    }
    const int track = e->track();
    Staff* staff = e->staff();
    switch (e->type()) {
    case ElementType::BAR_LINE:
    case ElementType::BREATH:
    case ElementType::AMBITUS:
    case ElementType::REPEAT_MEASURE:
        store(e, track);
        break;
    case ElementType::CLEF:
        store(e, track);
        if (staff) {
            staff->setClef(e);   // generated clefs are left out
        }
        break;
    case ElementType::KEY_SIG:
        if (track >= 0 && track < nslots()) {
            // a key the layout put where a command brings one back gives way;
            // the history frees it, as nothing else reaches it
            Element* old = _elist[size_t(track)];
            UndoStack* history = score()->undoStack();
            if (old && old != e && old->generated() && old->type() == ElementType::KEY_SIG && history) {
                history->keepDetached(old);
            }
        }
        store(e, track);
        // Keys made by the layout do not enter the staff's key list. remove() makes the same
        // distinction, so the two stay matched.
        if (staff && !e->generated()) {
            staff->setKey(tick(), static_cast<KeySig*>(e)->keySigEvent());
        }
        break;
    case ElementType::TIME_SIG:
        store(e, track);
        if (staff) {
            staff->addTimeSig(static_cast<TimeSig*>(e));
        }
        break;
    case ElementType::REST:
    case ElementType::CHORD:
        // The first voice of a staff has remainder 0 and does not make it polyphonic; a shown
        // chord or rest in another voice does. Track VOICES + 1 marks staff 1. Hidden ones leave
        // the flag alone.
        if (track % VOICES && segmentVoiceShown(e) && track < nslots()) {
            measure()->setHasVoices(track / VOICES, true);
        }
        score()->setPlaylistDirty();
        store(e, track);
        break;
    default:
        if (!isAnnotationType(e->type())) {
            qFatal("Segment::add() unknown %s", e->name());
        }
        // An instrument change also takes effect in the part from this tick on. Other annotations
        // just join the list.
        if (const Instrument* instr = instrumentOfChange(e)) {
            if (Part* part = e->part()) {
                part->setInstrument(*instr, tick());
            }
        }
        _annotations.push_back(e);
        break;
    }
}

// Undoes what add() entered, in the slot and in the staff or part. The element is not deleted, so
// whoever removes it has to take care of it.
void Segment::remove(Element* e)
{
    const int track = e->track();
    Staff* staff = e->staff();
    switch (e->type()) {
    case ElementType::BAR_LINE:
    case ElementType::AMBITUS:
    case ElementType::REPEAT_MEASURE:
        store(nullptr, track);
        break;
    case ElementType::CLEF:
        if (holds(e, track)) {
            if (staff) {
                staff->removeClef(e);
            }
            store(nullptr, track);
        }
        break;
    case ElementType::KEY_SIG:
        if (holds(e, track)) {
            store(nullptr, track);
            if (staff && !e->generated()) {
                staff->removeKey(tick());
            }
        }
        break;
    case ElementType::TIME_SIG:
        store(nullptr, track);
        if (staff) {
            staff->removeTimeSig(static_cast<TimeSig*>(e));
        }
        break;
    case ElementType::BREATH:
        store(nullptr, track);
        // The pause in the tempo map came from the breath mark and must go with it.
        score()->setPause(tick(), 0.0);
        break;
    case ElementType::REST:
    case ElementType::CHORD: {
        store(nullptr, track);
        // Runs after the slot is cleared, so that the staff is judged without e.
        measure()->checkMultiVoices(track / VOICES);
        // spanners that start or end at e lose that end
        const int t = tick().ticks();
        std::vector<Spanner*> ends;
        // The spanners are gathered before the first command runs, so that the result of the
        // search is not being walked while spanners change.
        for (const auto& i : score()->spannerMap().findOverlapping(t, t)) {
            if (i.value->startElement() == e || i.value->endElement() == e) {
                ends.push_back(i.value);
            }
        }
        for (Spanner* s : ends) {
            // The end that is not at e is passed on unchanged. A spanner with both ends at e loses
            // both. The change is a command of its own, so undo restores the ends.
            Element* se = s->startElement() == e ? nullptr : s->startElement();
            Element* ee = s->endElement() == e ? nullptr : s->endElement();
            score()->undo(new ChangeStartEndSpanner(s, se, ee));
        }
        score()->setPlaylistDirty();
        break;
    }
    default:
        if (!isAnnotationType(e->type())) {
            qFatal("Segment::remove() unknown %s", e->name());
        }
        if (instrumentOfChange(e)) {
            if (Part* part = e->part()) {
                part->removeInstrument(tick());
            }
        }
        removeAnnotation(e);
        break;
    }
    triggerLayout();
    // store() has cleared the EMPTY flag, so it is worked out afresh at the end.
    checkEmpty();
}

// Puts e into the slot without updating staves, parts or playlist and without deleting what was
// there. The track is not checked and has to be a valid slot.
void Segment::setElement(int track, Element* e)
{
    if (e) {
        e->setParent(this);
        _elist[size_t(track)] = e;
        setFlag(MFlag::EMPTY, false);
    } else {
        _elist[size_t(track)] = nullptr;
        checkEmpty();
    }
}

// Exchanges two slots, either of which may be empty, and gives the elements the tracks they now
// stand in.
void Segment::swapElements(int i, int j)
{
    std::swap(_elist[size_t(i)], _elist[size_t(j)]);
    if (_elist[size_t(i)]) {
        _elist[size_t(i)]->setTrack(i);
    }
    if (_elist[size_t(j)]) {
        _elist[size_t(j)]->setTrack(j);
    }
    triggerLayout();
}

// An element that is not in the list is ignored. It is not deleted.
void Segment::removeAnnotation(Element* e)
{
    auto i = std::find(_annotations.begin(), _annotations.end(), e);
    if (i != _annotations.end()) {
        _annotations.erase(i);
    }
}

void Segment::checkEmpty()
{
    // Annotations count as content too: a segment without elements but with a text is not empty.
    setFlag(MFlag::EMPTY, _annotations.empty() && !hasElements());
}

// The slot position is the truth for an element's track. Changes to the staves move the slots
// first and then call this to bring the elements in line.
void Segment::fixStaffIdx()
{
    for (int track = 0; track < nslots(); ++track) {
        if (Element* e = _elist[size_t(track)]) {
            e->setTrack(track);
        }
    }
}

// True for a header segment without annotations whose elements, if there are any, were all
// generated. A single element that is not generated makes the segment worth keeping.
bool Segment::madeByLayout() const
{
    if (!header() || !_annotations.empty()) {
        return false;
    }
    for (const Element* e : _elist) {
        if (e && !e->generated()) {
            return false;
        }
    }
    return true;
}

bool Segment::hasElements() const
{
    return std::any_of(_elist.begin(), _elist.end(), [](Element* e) { return e != nullptr; });
}

bool Segment::hasElements(int minTrack, int maxTrack) const
{
    // Both bounds are inclusive. Tracks outside the slots are left out rather than read.
    for (int t = std::max(minTrack, 0); t <= maxTrack && t < nslots(); ++t) {
        if (_elist[size_t(t)]) {
            return true;
        }
    }
    return false;
}

// The type applies to the annotations alone; an element of whatever type in the track range is
// enough.
bool Segment::hasAnnotationOrElement(ElementType type, int minTrack, int maxTrack) const
{
    return findAnnotation(type, minTrack, maxTrack) || hasElements(minTrack, maxTrack);
}

// Gives the first match in the order the annotations were added. Both track bounds are inclusive.
Element* Segment::findAnnotation(ElementType type, int minTrack, int maxTrack) const
{
    for (Element* e : _annotations) {
        if (e->type() == type && e->track() >= minTrack && e->track() <= maxTrack) {
            return e;
        }
    }
    return nullptr;
}

std::vector<Element*> Segment::findAnnotations(ElementType type, int minTrack, int maxTrack) const
{
    std::vector<Element*> l;
    for (Element* e : _annotations) {
        if (e->type() == type && e->track() >= minTrack && e->track() <= maxTrack) {
            l.push_back(e);
        }
    }
    return l;
}

bool Segment::allElementsInvisible() const
{
    // Bar line and chord-rest segments are never reported as invisible, whatever they hold.
    if (isType(SegmentType::BarLineType | SegmentType::ChordRest)) {
        return false;
    }
    for (Element* e : _elist) {
        // An element without width takes no room and counts as invisible. A segment without
        // elements therefore gives true.
        if (e && e->visible() && e->width() != 0.0) {
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// staves
// ---------------------------------------------------------------------------

void Segment::insertStaff(int staff)
{
    const int track = staff * VOICES;
    // Opens VOICES empty slots at the staff's first track; what stood there moves down by one
    // staff. With staff equal to the old staff count they are added at the end.
    _elist.insert(_elist.begin() + track, size_t(VOICES), nullptr);
    _dotPosX.insert(_dotPosX.begin() + staff, 0.0);
    _shapes.insert(_shapes.begin() + staff, Shape());
    for (Element* e : _annotations) {
        // Annotations are not in slots, so fixStaffIdx() does not reach them and they are moved
        // here. Those that belong to the system keep their track.
        if (e->staffIdx() >= staff && !e->systemFlag()) {
            e->setTrack(e->track() + VOICES);
        }
    }
    fixStaffIdx();
}

void Segment::removeStaff(int staff)
{
    const int track = staff * VOICES;
    // a bar line, clef or key the layout made for the staff is reached from
    // nothing else: the history frees it, since a command may still name it
    UndoStack* history = score()->undoStack();
    for (int t = track; t < track + VOICES && t < int(_elist.size()); ++t) {
        Element* e = _elist[size_t(t)];
        if (!e || !history || !e->generated()) {
            continue;
        }
        const ElementType type = e->type();
        if (type == ElementType::BAR_LINE || type == ElementType::CLEF || type == ElementType::KEY_SIG) {
            history->keepDetached(e);
        }
    }
    // The slots go without the elements in them being deleted.
    _elist.erase(_elist.begin() + track, _elist.begin() + track + VOICES);
    _dotPosX.erase(_dotPosX.begin() + staff);
    _shapes.erase(_shapes.begin() + staff);
    for (Element* e : _annotations) {
        // Annotations on the removed staff itself keep their track; those below move up by one
        // staff.
        if (e->staffIdx() > staff && !e->systemFlag()) {
            e->setTrack(e->track() - VOICES);
        }
    }
    fixStaffIdx();
}

// dst holds the old staff index for each new position: {1, 0} puts the slots of old staff 1 first.
// A staff missing from dst would lose its slots, so dst has to name them all.
void Segment::sortStaves(const std::vector<int>& dst)
{
    std::vector<Element*> dl;
    dl.reserve(_elist.size());
    for (int old : dst) {
        for (int v = 0; v < VOICES; ++v) {
            dl.push_back(_elist[size_t(old * VOICES + v)]);
        }
    }
    _elist.swap(dl);
    std::vector<Shape> sl;
    sl.reserve(_shapes.size());
    for (int old : dst) {
        // The shape list can be shorter than the number of staves. Such a staff gets an empty
        // shape until shapes are made again.
        sl.push_back(old < int(_shapes.size()) ? _shapes[size_t(old)] : Shape());
    }
    _shapes.swap(sl);
    for (Element* e : _annotations) {
        if (e->systemFlag()) {
            continue;
        }
        auto i = std::find(dst.begin(), dst.end(), e->staffIdx());
        // The search turns the order around, from old index to new. An annotation whose staff is
        // not in dst goes to the first staff.
        const int pos = i == dst.end() ? 0 : int(i - dst.begin());
        e->setTrack(pos * VOICES + e->voice());
    }
    fixStaffIdx();
}

// ---------------------------------------------------------------------------
// time
// ---------------------------------------------------------------------------

Fraction Segment::tick() const
{
    // a measure's tick is its base's: asked for without the virtual call
    const Measure* m = measure();
    // A segment at 1/4 in a measure that starts at 4/4 gives 5/4. Moving a measure therefore moves
    // its segments without touching them.
    return m ? m->MeasureBase::tick() + _tick : _tick;
}

// Takes an absolute tick and stores it relative to the measure: 5/4 in a measure at 4/4 becomes
// 1/4. The measure's own tick has to be right at this point.
void Segment::setTick(const Fraction& t)
{
    _tick = measure() ? t - measure()->tick() : t;
}

bool Segment::operator<(const Segment& s) const
{
    if (tick() < s.tick()) {
        return true;
    }
    if (tick() > s.tick()) {
        return false;
    }
    // Several segments can share a tick, such as a clef, a key and the first chord, so their order
    // in the chain decides. The walk ends as soon as the tick changes. A segment is not less than
    // itself.
    for (Segment* ns = next1(); ns && ns->tick() == s.tick(); ns = ns->next1()) {
        if (ns == &s) {
            return true;
        }
    }
    return false;
}

bool Segment::operator>(const Segment& s) const
{
    if (tick() > s.tick()) {
        return true;
    }
    if (tick() < s.tick()) {
        return false;
    }
    // The mirror image of operator<, walking backwards through the segments of the same tick.
    for (Segment* ns = prev1(); ns && ns->tick() == s.tick(); ns = ns->prev1()) {
        if (ns == &s) {
            return true;
        }
    }
    return false;
}

void Segment::scanElements(void* data, void (*func)(void*, Element*), bool all)
{
    for (size_t track = 0; track < _elist.size(); ++track) {
        Element* e = _elist[track];
        // Elements on staves the measure does not show are skipped unless all are asked for.
        if (e && (all || measure()->visible(int(track) / VOICES))) {
            e->scanElements(data, func, all);
        }
    }
    for (Element* e : _annotations) {
        // A system annotation is passed on even when the staff it is attached to is hidden.
        if (all || e->systemFlag() || measure()->visible(e->staffIdx())) {
            e->scanElements(data, func, all);
        }
    }
}

// ---------------------------------------------------------------------------
// file I/O
// ---------------------------------------------------------------------------

void Segment::write(XmlWriter& xml) const
{
    if (written()) {
        return;
    }
    // Marks the segment even when there is nothing to write, so a second call returns at once. The
    // cast is needed because writing is otherwise const.
    const_cast<Segment*>(this)->setWritten(true);
    if (_extraLeadingSpace == 0.0) {
        return;
    }
    xml.stag(this);
    xml.tag("leadingSpace", _extraLeadingSpace);
    xml.etag();
}

void Segment::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "subtype") {
            // Read past without being used: the segment's type does not come from here.
            e.skipCurrentElement();
        } else if (tag == "leadingSpace") {
            _extraLeadingSpace = e.readDouble();
        } else if (tag == "trailingSpace") {
            // The value is read so that the reader moves on, and then dropped.
            e.readDouble();
        } else {
            e.unknown();
        }
    }
}

// ---------------------------------------------------------------------------
// properties
// ---------------------------------------------------------------------------

QVariant Segment::getProperty(Pid id) const
{
    switch (id) {
    case Pid::LEADING_SPACE: return QVariant::fromValue(Spatium(_extraLeadingSpace));
    // This is the tick relative to the measure, not the absolute one from tick(). setProperty()
    // stores it the same way.
    case Pid::TICK: return QVariant::fromValue(_tick);
    default: return Element::getProperty(id);
    }
}

bool Segment::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::LEADING_SPACE:
        _extraLeadingSpace = v.value<Spatium>().val();
        // Space set by hand must outlast the layout. Once its elements are no longer generated,
        // madeByLayout() stops treating a header segment as the layout's own.
        for (Element* e : _elist) {
            if (e) {
                e->setGenerated(false);
            }
        }
        break;
    case Pid::TICK:
        _tick = v.value<Fraction>();
        break;
    default:
        return Element::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

QVariant Segment::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::LEADING_SPACE: return QVariant::fromValue(Spatium(0.0));
    // Other properties report their current value as the default, so they look unchanged.
    default: return getProperty(id);
    }
}

// ---------------------------------------------------------------------------
// shapes and spacing distances
// ---------------------------------------------------------------------------

namespace {

// Annotations that take no room in horizontal spacing.
bool spacingIgnores(ElementType t)
{
    switch (t) {
    case ElementType::REHEARSAL_MARK:
    case ElementType::FRET_DIAGRAM:
    case ElementType::TEMPO:
    case ElementType::DYNAMIC:
    case ElementType::FIGURED_BASS:
    case ElementType::SYMBOL:
    case ElementType::FSYMBOL:
    case ElementType::SYSTEM_TEXT:
    case ElementType::INSTRUMENT_CHANGE:
    case ElementType::ARTICULATION:
    case ElementType::FERMATA:
    case ElementType::STAFF_TEXT:
        return true;
    default:
        return false;
    }
}

}  // namespace

void Segment::createShapes()
{
    // Starts as not visible; the methods that add shapes switch it on when they meet something on
    // a staff that is shown.
    setVisible(false);
    const int n = score()->nstaves();
    if (int(_shapes.size()) < n) {
        // The list grows for new staves but is not cut here.
        _shapes.resize(size_t(n));
    }
    if (isType(SegmentType::BarLineType)) {
        for (int staffIdx = 0; staffIdx < n; ++staffIdx) {
            createShape(staffIdx);
        }
        return;
    }
    // one pass over the elements, each into the shape of the staff it shows on
    std::vector<char> shown(static_cast<size_t>(n), 0);
    for (int staffIdx = 0; staffIdx < n; ++staffIdx) {
        _shapes[size_t(staffIdx)].clear();
        const Staff* staff = score()->staff(staffIdx);
        // On a hidden staff the shape stays empty, and its elements do not make the segment
        // visible.
        shown[size_t(staffIdx)] = !staff || staff->show();
    }
    for (Element* e : _elist) {
        // The staff where the element shows can differ from the one its track belongs to. An empty
        // slot gives -1 and fails the range test below.
        const int staffIdx = e ? e->vStaffIdx() : -1;
        if (staffIdx >= 0 && staffIdx < n && shown[size_t(staffIdx)]) {
            addElementShape(_shapes[size_t(staffIdx)], e);
        }
    }
    for (Element* e : _annotations) {
        const int staffIdx = e->track() / VOICES;
        if (staffIdx >= 0 && staffIdx < n && shown[size_t(staffIdx)]) {
            addAnnotationShape(_shapes[size_t(staffIdx)], e);
        }
    }
}

// Makes the shape of a single staff anew, with the same result for it as createShapes().
void Segment::createShape(int staffIdx)
{
    if (staffIdx >= int(_shapes.size())) {
        _shapes.resize(size_t(staffIdx + 1));
    }
    Shape& s = _shapes[size_t(staffIdx)];
    s.clear();

    if (isType(SegmentType::BarLineType)) {
        // A bar line segment is visible even if this staff has no bar line in it.
        setVisible(true);
        if (Element* e = element(staffIdx * VOICES)) {
            if (e->type() == ElementType::BAR_LINE) {
                s.add(static_cast<BarLine*>(e)->layoutRect().translated(e->pos()));
            }
        }
        // Spacing lines without width, for general and lyrics spacing, go in whether or not a bar
        // line was found.
        s.addHorizontalSpacing(Shape::SPACING_GENERAL, 0.0, 0.0);
        s.addHorizontalSpacing(Shape::SPACING_LYRICS, 0.0, 0.0);
        return;
    }

    const Staff* staff = score()->staff(staffIdx);
    if (staff && !staff->show()) {
        return;
    }

    // Goes through the slots of all staves, since an element shown on this staff can be stored
    // under the tracks of another.
    for (Element* e : _elist) {
        if (e && e->vStaffIdx() == staffIdx) {
            addElementShape(s, e);
        }
    }
    for (Element* e : _annotations) {
        if (e->track() / VOICES == staffIdx) {
            addAnnotationShape(s, e);
        }
    }
}

void Segment::addElementShape(Shape& s, Element* e)
{
    setVisible(true);
    // Such an element has already made the segment visible but takes no room in the spacing.
    if (!e->visible() || e->flag(ElementFlag::NO_AUTOPLACE)) {
        return;
    }
    const QPointF p = e->pos();
    if (!e->isChordRest() || p.y() == 0.0) {
        s.add(e->shape().translated(p));
        return;
    }
    // the spacing lines of lyrics and chord symbols keep the heights they
    // share with the other chords' and rests', wherever on the staff a rest sits
    for (const ShapeElement& r : e->shape()) {
        // A part without height is a spacing line and follows the element sideways only. The
        // others move with it in both directions.
        s.add(r.height() == 0.0 ? r.translated(p.x(), 0.0) : r.translated(p));
    }
}

void Segment::addAnnotationShape(Shape& s, Element* e)
{
    setVisible(true);
    if (!e->visible() || e->flag(ElementFlag::NO_AUTOPLACE)) {
        return;
    }
    if (e->type() == ElementType::HARMONY) {
        // its box as this pass lays it out, not as an earlier pass left it
        if (Harmony* h = dynamic_cast<Harmony*>(e)) {
            h->layout1();
        }
        const double d = score()->styleP(Sid::minHarmonyDistance);
        const QRectF& bb = e->bbox();
        const double x = e->pos().x();
        // Half the distance on either side adds up to the full one between two neighbours. A box
        // from 0 to 10 with a distance of 4 takes the room from -2 to 12.
        s.addHorizontalSpacing(Shape::SPACING_HARMONY, x + bb.left() - d * 0.5, x + bb.right() + d * 0.5);
    } else if (e->type() == ElementType::FRET_DIAGRAM) {
        // a diagram and its chord symbol keep the distance of chord symbols
        // from the neighbours' in their row
        const double d = score()->styleP(Sid::minHarmonyDistance);
        const std::pair<double, double> x = static_cast<FretDiagram*>(e)->horizontalExtent();
        s.addHorizontalSpacing(Shape::SPACING_HARMONY, x.first - d * 0.5, x.second + d * 0.5);
    } else if (!spacingIgnores(e->type())) {
        s.add(e->shape().translated(e->pos()));
    }
}

// The room needed to the right of the segment's origin: the widest reach among the staves, at
// least 0. A clef segment adds the distance to a bar line.
double Segment::minRight() const
{
    double d = 0.0;
    for (const Shape& sh : _shapes) {
        d = qMax(d, sh.right());
    }
    if (isType(SegmentType::Clef)) {
        d += score()->styleP(Sid::clefBarlineDistance);
    }
    return d;
}

// The same shape on the left is held against each staff's shape, and the largest distance wins, so
// that the segment clears it on all staves.
double Segment::minLeft(const Shape& ls) const
{
    double distance = 0.0;
    for (const Shape& sh : _shapes) {
        distance = qMax(distance, ls.minHorizontalDistance(sh));
    }
    return distance;
}

double Segment::minLeft() const
{
    double distance = 0.0;
    for (const Shape& sh : _shapes) {
        distance = qMax(distance, sh.left());
    }
    return distance;
}

// Compares shapes staff by staff with no style distances added. Staves that one of the segments
// has no shape for are left out.
double Segment::minHorizontalCollidingDistance(Segment* ns) const
{
    double w = 0.0;
    const size_t n = qMin(_shapes.size(), ns->_shapes.size());
    for (size_t i = 0; i < n; ++i) {
        w = qMax(w, _shapes[i].minHorizontalDistance(ns->_shapes[i]));
    }
    return w;
}

// The larger of the shape distance and the style distance of the pair of
// segment types; a chord-rest segment of gap rests only takes no room.
double Segment::minHorizontalDistance(Segment* ns, bool systemHeaderGap) const
{
    const SegmentType st = segmentType();
    const SegmentType nst = ns ? ns->segmentType() : SegmentType::Invalid;
    const Score* sc = score();

    // The raw distance can be negative where the shapes would fit past each other, while w is
    // limited to 0. Clefs next to chords use the raw value, so that they can move into free room:
    // a raw -5 with a margin of 8 gives 3 instead of 8.
    double ww = Shape::lowestDistance;
    for (size_t i = 0; i < _shapes.size(); ++i) {
        // Without a following segment, or without a shape for this staff in it, the staff asks for
        // no distance.
        double d = 0.0;
        if (ns && i < ns->_shapes.size()) {
            d = _shapes[i].minHorizontalDistance(ns->_shapes[i]);
        }
        if (systemHeaderGap) {
            d = qMax(d, _shapes[i].right());
        }
        ww = qMax(ww, d);
    }
    double w = qMax(ww, 0.0);

    auto isClef = [](SegmentType t) { return t == SegmentType::HeaderClef || t == SegmentType::Clef; };
    auto isKey = [](SegmentType t) { return t == SegmentType::KeySig || t == SegmentType::KeySigAnnounce; };
    auto isTime = [](SegmentType t) { return t == SegmentType::TimeSig || t == SegmentType::TimeSigAnnounce; };

    // The order of the branches matters. A chord-rest segment is handled by what follows it even
    // in a system header, and a following chord-rest segment is looked at before the pairs of
    // signatures and bar lines.
    if (st == SegmentType::ChordRest) {
        if (nst == SegmentType::EndBarLine) {
            // The segment is taken to be at least one notehead wide before the distance is added.
            // With shapes asking for 6, a notehead of 10 and a distance of 3, the result is 13.
            w = qMax(w, sc->noteHeadWidth()) + sc->styleP(Sid::noteBarDistance);
        } else if (nst == SegmentType::Clef) {
            w = ww + sc->styleP(Sid::clefLeftMargin);
        } else {
            // Becomes true when there is at least one element and no element other than gap rests.
            // A segment without elements stays false and gets the normal distance.
            bool gapsOnly = false;
            for (const Element* e : _elist) {
                if (!e) {
                    continue;
                }
                if (!isGapRest(e)) {
                    gapsOnly = false;
                    break;
                }
                gapsOnly = true;
            }
            if (gapsOnly) {
                // Returns at once, so the extra leading space of the next segment is not added
                // either.
                return 0.0;
            }
            w = qMax(w, sc->noteHeadWidth()) + sc->styleP(Sid::minNoteDistance);
        }
    } else if (systemHeaderGap) {
        w += sc->styleP(st == SegmentType::TimeSig ? Sid::systemHeaderTimeSigDistance : Sid::systemHeaderDistance);
    } else if (nst == SegmentType::ChordRest) {
        if (st == SegmentType::Clef) {
            w = ww + sc->styleP(Sid::midClefKeyRightMargin);
        } else if (st == SegmentType::KeySig) {
            w += sc->styleP(Sid::midClefKeyRightMargin);
        } else if (st == SegmentType::StartRepeatBarLine) {
            w += sc->styleP(Sid::barNoteDistance);
            const Element* bl = element(0);
            if (bl && bl->type() == ElementType::BAR_LINE && w < bl->width()) {
                w += bl->width();
            }
        } else {
            w += sc->styleP(Sid::barNoteDistance);
        }
    } else if (isClef(st)) {
        // Pairs of types not named in this chain keep the distance of their shapes alone.
        if (isKey(nst)) {
            w += sc->styleP(Sid::clefKeyDistance);
        } else if (isTime(nst)) {
            w += sc->styleP(Sid::clefTimesigDistance);
        } else if (nst == SegmentType::StartRepeatBarLine || nst == SegmentType::EndBarLine) {
            w += sc->styleP(Sid::clefBarlineDistance);
        } else if (nst == SegmentType::Ambitus) {
            w += sc->styleP(Sid::ambitusMargin);
        }
    } else if (isKey(st) && isTime(nst)) {
        w += sc->styleP(Sid::keyTimesigDistance);
    } else if (st == SegmentType::KeySig && nst == SegmentType::StartRepeatBarLine) {
        w += sc->styleP(Sid::keyBarlineDistance);
    } else if (st == SegmentType::StartRepeatBarLine) {
        w += sc->styleP(Sid::noteBarDistance);
    } else if (st == SegmentType::BeginBarLine) {
        if (isClef(nst)) {
            w += sc->styleP(Sid::clefLeftMargin);
        } else if (nst == SegmentType::KeySig) {
            w += sc->styleP(Sid::keysigLeftMargin);
        }
    } else if (st == SegmentType::EndBarLine) {
        if (nst == SegmentType::KeySigAnnounce) {
            w += sc->styleP(Sid::keysigLeftMargin);
        } else if (nst == SegmentType::TimeSigAnnounce) {
            w += sc->styleP(Sid::timesigLeftMargin);
        } else if (nst == SegmentType::Clef) {
            w += sc->styleP(Sid::clefLeftMargin);
        }
    } else if (st == SegmentType::TimeSig && nst == SegmentType::StartRepeatBarLine) {
        w += sc->styleP(Sid::timesigBarlineDistance);
    } else if (st == SegmentType::Breath) {
        // A fixed gap of one and a half spatium, not taken from the style.
        w += spatium() * 1.5;
    } else if (st == SegmentType::Ambitus) {
        w += sc->styleP(Sid::ambitusMargin);
    }

    // Needed again because the clef branches started from the raw distance.
    w = qMax(w, 0.0);
    if (ns) {
        // The extra space belongs to the next segment and is counted in spatium: 1.5 with a
        // spatium of 5 adds 7.5.
        w += ns->extraLeadingSpace() * spatium();
    }
    return w;
}

// Describes the annotations and the spanners that start or end here, as far as the selection
// filter lets them through. Dynamics are left out.
QString Segment::accessibleExtraInfo() const
{
    const SelectionFilter& filter = score()->selectionFilter();
    QString rez;
    QString annotations;
    for (const Element* a : _annotations) {
        if (!filter.canSelect(a) || a->type() == ElementType::DYNAMIC) {
            continue;
        }
        annotations += " " + a->accessibleInfo();
    }
    if (!annotations.isEmpty()) {
        rez = QObject::tr("Annotations:") + annotations;
    }

    QString startSpanners;
    QString endSpanners;
    const bool barLine = segmentType() == SegmentType::BarLine || segmentType() == SegmentType::EndBarLine
                         || segmentType() == SegmentType::StartRepeatBarLine;
    const int t = tick().ticks();
    for (const auto& iv : score()->spannerMap().findOverlapping(t, t)) {
        const Spanner* sp = iv.value;
        if (!filter.canSelect(sp)) {
            continue;
        }
        const ElementType st = sp->type();
        // Voltas are not reported here, and ties only on bar line segments.
        if (st == ElementType::VOLTA || (st == ElementType::TIE && !barLine)) {
            continue;
        }
        if (sp->tick() == tick()) {
            startSpanners += QObject::tr("Start of %1").arg(sp->accessibleInfo());
        }
        // A slur ends at the tick of its last chord, so this segment is compared. The end tick of
        // other spanners lies behind the last segment they cover, so the next chord-rest segment
        // is compared: one ending at 4/4 is reported on the last chord or rest before that tick.
        const Segment* end = st == ElementType::SLUR ? this : next1MM(SegmentType::ChordRest);
        if (end && end->tick() == sp->tick2()) {
            endSpanners += QObject::tr("End of %1").arg(sp->accessibleInfo());
        }
    }
    return rez + " " + startSpanners + " " + endSpanners;
}

}  // namespace Cv
