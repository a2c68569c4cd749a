/*
 * Implements the behaviour that chords and rests have in common: duration, beam membership,
 * lyrics, spacing, ordering in time, keyboard navigation, file form and drops. A chord-rest owns
 * its lyrics and its tablature duration symbol, but shares its beam and tuplets with other
 * members, so scanning and writing leave a beam to its first member. Edits made by the user go
 * through the score's undo calls, while the reading code sets fields directly. Reading depends on
 * tag order, because the duration type sets a length that a later duration tag may replace. Code
 * that needs a position goes through segment() or measure(), and many callers check for null
 * because a grace chord hangs on a chord and not on a segment.
 */
#include "chordrest.h"

#include <algorithm>

#include <QCoreApplication>

#include "marks/articulation.h"
#include "marks/barline.h"
#include "core/canzo.h"
#include "spanners/connectorinforeader.h"
#include "edit/editdata.h"
#include "marks/fretdiagram.h"
#include "marks/icon.h"
#include "signatures/keysig.h"
#include "chord.h"
#include "signatures/clef.h"
#include "text/lyrics.h"
#include "model/measure.h"
#include "note.h"
#include "model/part.h"
#include "text/rehearsalmark.h"
#include "signatures/sigevent.h"
#include "model/score.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "model/system.h"
#include "tabdurationsymbol.h"
#include "maps/timesigmap.h"
#include "tuplet.h"
#include "undo/undo.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

ChordRest::ChordRest(Score* s)
    : DurationElement(s, ElementFlag::MOVABLE | ElementFlag::ON_STAFF)
{
}

// The lyrics are cloned, so the copy owns its own set. With link set, each clone is also linked to
// its source. The beam, the _el list and _tabDur are not taken from cr: two owners of those
// pointers would delete them twice.
ChordRest::ChordRest(const ChordRest& cr, bool link)
    : DurationElement(cr),
      _durationType(cr._durationType),
      _staffMove(cr._staffMove),
      _beamMode(cr._beamMode),
      _up(cr._up),
      _small(cr._small),
      _melismaEnd(cr._melismaEnd),
      _crossMeasure(cr._crossMeasure)
{
    for (Lyrics* l : cr._lyrics) {
        Lyrics* nl = l->clone();
        if (link) {
            nl->linkTo(l);
        }
        nl->setParent(this);
        nl->setTrack(track());
        _lyrics.push_back(nl);
    }
}

// Whichever beam member is destroyed first takes the beam with it. That clears _beam in the other
// members, so their own destructors do not delete it again.
ChordRest::~ChordRest()
{
    for (Lyrics* l : _lyrics) {
        delete l;
    }
    for (Element* e : _el) {
        delete e;
    }
    delete _tabDur;
    // a beam left empty is kept by the member that left it last
    if (_beam && (_beam->contains(this) || _beam->empty())) {
        delete _beam;   // clears the beam of every member
    }
}

// Null when there is no parent or the parent is something else, as for a grace chord, whose parent
// is its main chord. Callers have to allow for that.
Segment* ChordRest::segment() const
{
    Element* p = parent();
    return (p && p->type() == ElementType::SEGMENT) ? static_cast<Segment*>(p) : nullptr;
}

// ---------------------------------------------------------------------------
// duration type
// ---------------------------------------------------------------------------

void ChordRest::setDurationType(TDuration::DurationType t)
{
    // A new duration type makes any earlier result about crossing the bar line stale, so all four
    // overloads reset it to UNKNOWN. None of them touches ticks(); a caller that wants the length
    // to follow must also call setTicks().
    _durationType.setType(t);
    _crossMeasure = CrossMeasure::UNKNOWN;
}

void ChordRest::setDurationType(const QString& s)
{
    _durationType.setType(s);
    _crossMeasure = CrossMeasure::UNKNOWN;
}

void ChordRest::setDurationType(const Fraction& ticks)
{
    _durationType.setVal(ticks.ticks());
    _crossMeasure = CrossMeasure::UNKNOWN;
}

void ChordRest::setDurationType(const TDuration& v)
{
    _durationType = v;
    _crossMeasure = CrossMeasure::UNKNOWN;
}

// The type to show, as opposed to the type stored. The first of two chords joined across a bar
// line shows the joined duration; the others show their own.
TDuration ChordRest::actualDurationType() const
{
    return _crossMeasure == CrossMeasure::FIRST ? _crossMeasureTDur : _durationType;
}

// Must agree with actualDurationType(). If the joined duration has one dot, the FIRST chord
// reports 1 and the SECOND reports 0, even if its own type is dotted.
int ChordRest::actualDots() const
{
    switch (_crossMeasure) {
    case CrossMeasure::FIRST:
        return _crossMeasureTDur.dots();
    case CrossMeasure::SECOND:
        return 0;
    default:
        return _durationType.dots();
    }
}

// Builds a name such as "Triplet Dotted N", where N is the name of the duration type. Outside a
// tuplet it is just "Dotted N", or N alone without dots.
QString ChordRest::durationUserName() const
{
    QString tupletType;
    if (const Tuplet* t = tuplet()) {
        // Only the numerator decides the name, so 3:2 and 3:4 are both a triplet. A numerator
        // outside 2 to 9 gives the custom name.
        switch (t->ratio().numerator()) {
        case 2: tupletType = QCoreApplication::translate("QObject", "Duplet"); break;
        case 3: tupletType = QCoreApplication::translate("QObject", "Triplet"); break;
        case 4: tupletType = QCoreApplication::translate("QObject", "Quadruplet"); break;
        case 5: tupletType = QCoreApplication::translate("QObject", "Quintuplet"); break;
        case 6: tupletType = QCoreApplication::translate("QObject", "Sextuplet"); break;
        case 7: tupletType = QCoreApplication::translate("QObject", "Septuplet"); break;
        case 8: tupletType = QCoreApplication::translate("QObject", "Octuplet"); break;
        case 9: tupletType = QCoreApplication::translate("QObject", "Nonuplet"); break;
        default: tupletType = QCoreApplication::translate("QObject", "Custom tuplet"); break;
        }
    }
    // The separating space is added only when a tuplet name stands before it, so a plain duration
    // has no leading blank.
    QString dotString = tupletType.isEmpty() ? QString() : QString(" ");
    const QString name = actualDurationType().durationTypeUserName();
    switch (actualDots()) {
    case 1:
        // Each dot count has a whole phrase of its own with a place for the name, so a translation
        // can put the words in its own order. trimmed() removes the blank left over if the name is
        // empty.
        dotString += QCoreApplication::translate("QObject", "Dotted %1").arg(name).trimmed();
        break;
    case 2:
        dotString += QCoreApplication::translate("QObject", "Double dotted %1").arg(name).trimmed();
        break;
    case 3:
        dotString += QCoreApplication::translate("QObject", "Triple dotted %1").arg(name).trimmed();
        break;
    case 4:
        dotString += QCoreApplication::translate("QObject", "Quadruple dotted %1").arg(name).trimmed();
        break;
    default:
        dotString += name;
        break;
    }
    return QString("%1%2").arg(tupletType, dotString);
}

// ---------------------------------------------------------------------------
// beam
// ---------------------------------------------------------------------------

namespace {

// The index is checked against the measure's staves before the measure is asked. Without a
// measure, or with an index out of range, the staff counts as having stems.
bool stemlessStaff(const Measure* m, int staffIdx)
{
    return m && staffIdx >= 0 && staffIdx < int(m->mstaves().size()) && m->stemless(staffIdx);
}

}  // namespace

// Hides the beam on a stemless staff without giving up membership. Code that manages membership or
// ownership therefore uses _beam and not this method.
Beam* ChordRest::beam() const
{
    return stemlessStaff(measure(), staffIdx()) ? nullptr : _beam;
}

void ChordRest::undoSetBeamMode(Beam::Mode m)
{
    undoChangeProperty(Pid::BEAM_MODE, int(m));
}

// Takes this chord-rest out of its beam. Pass true for beamed when another beam follows at once,
// as replaceBeam() does; the stem is then left alone here. Pass false when it is to stand alone,
// so that a chord gets its own stem back.
void ChordRest::removeDeleteBeam(bool beamed)
{
    const bool wasBeamed = _beam != nullptr;
    if (_beam) {
        Beam* b = _beam;
        b->remove(this);
        if (b->empty()) {
            // The emptied beam is removed through the undo stack and not deleted, so that undo can
            // bring it back. A beam that still has members is laid out again without this one.
            score()->undoRemoveElement(b);
        } else {
            b->layout1();
        }
    }
    if (!beamed && type() == ElementType::CHORD) {
        Chord* c = static_cast<Chord*>(this);
        // the beam gave it the beam's direction; alone it takes its own,
        // and an acciaccatura its slash
        if (wasBeamed) {
            const bool up = c->up();
            c->computeUp();
            // The first stem layout is repeated only if the direction changed or a slash is due.
            // layoutStem() below runs for any chord left without a beam.
            if (c->up() != up || c->noteType() == NoteType::ACCIACCATURA) {
                c->layoutStem1();
            }
        }
        c->layoutStem();
    }
}

void ChordRest::replaceBeam(Beam* b)
{
    // Without this return, a chord-rest that is the sole member of b would empty b, have it
    // removed from the score and then be added to it again.
    if (_beam == b) {
        return;
    }
    // b must not be null here, since it is used right after the old beam has been left.
    removeDeleteBeam(true);
    b->add(this);
}

void ChordRest::undoSetSmall(bool v)
{
    undoChangeProperty(Pid::SMALL, v);
}

// ---------------------------------------------------------------------------
// lyrics and annotations
// ---------------------------------------------------------------------------

Lyrics* ChordRest::lyrics(int verse, Placement p) const
{
    // Verse numbers are compared within one placement, so verse 0 above and verse 0 below are
    // different lyrics. The first match wins, and null means there is none.
    for (Lyrics* l : _lyrics) {
        if (l->no() == verse && l->placement() == p) {
            return l;
        }
    }
    return nullptr;
}

// Gives the highest verse number and not a count: verses 0 and 2 give 2. Without lyrics at this
// placement it gives -1, so adding one yields the next free number in either case.
int ChordRest::lastVerse(Placement p) const
{
    int lastVerse = -1;
    for (Lyrics* l : _lyrics) {
        if (l->placement() == p && l->no() > lastVerse) {
            lastVerse = l->no();
        }
    }
    return lastVerse;
}

// Lyrics come last in the order in which nextElement() walks the markings, so the last lyric is
// the one to reach when moving backwards.
Element* ChordRest::lastElementBeforeSegment()
{
    return _lyrics.empty() ? nullptr : _lyrics.back();
}

void ChordRest::undoAddAnnotation(Element* a)
{
    Segment* seg = segment();
    Measure* m = measure();
    // A multimeasure rest stands in for the measures it covers. The annotation goes to the
    // chord-rest segment at the start of the first of these, so it belongs to a real measure.
    if (m && m->mmRestCount() > 0) {
        if (Measure* first = m->mmRestFirst()) {
            seg = first->findSegmentR(SegmentType::ChordRest, Fraction(0, 1));
        }
    }
    // Elements that apply to the whole system are kept on track 0, whichever staff they were added
    // from. Track and parent are set before the undo step is made.
    a->setTrack(a->systemFlag() ? 0 : track());
    a->setParent(seg);
    score()->undoAddElement(a);
}

// ---------------------------------------------------------------------------
// children
// ---------------------------------------------------------------------------

void ChordRest::add(Element* e)
{
    // Parent and track are set before the type is looked at, so an articulation gets them here
    // too, although its list is kept elsewhere.
    e->setParent(this);
    e->setTrack(track());
    switch (e->type()) {
    case ElementType::LYRICS:
        // An offset that still follows the style is taken from the property default. One that was
        // set by hand is kept.
        if (e->isStyled(Pid::OFFSET)) {
            e->setOffset(e->propertyDefault(Pid::OFFSET).toPointF());
        }
        _lyrics.push_back(static_cast<Lyrics*>(e));
        break;
    case ElementType::ARTICULATION:
        // kept by the chord; a chord-rest only takes it as its child
        break;
    default:
        // qFatal() ends the program, so a subclass has to handle its own element types before it
        // passes the rest on to this method.
        qFatal("ChordRest::add: unknown element %s", e->name());
    }
}

// Takes the lyric out of the list without deleting it, so the caller, such as an undo step, has it
// from then on. A lyric that is not in the list is ignored; any other type ends the program.
void ChordRest::remove(Element* e)
{
    if (e->type() != ElementType::LYRICS) {
        qFatal("ChordRest::remove: unknown element <%s>", e->name());
    }
    Lyrics* l = static_cast<Lyrics*>(e);
    auto i = std::find(_lyrics.begin(), _lyrics.end(), l);
    if (i != _lyrics.end()) {
        l->removeFromScore();
        _lyrics.erase(i);
    }
}

// Deletes the markings at once, with no undo step. The lists are cleared as well, since the
// destructor would otherwise delete the same elements again. The argument has no effect at this
// level.
void ChordRest::removeMarkings(bool /*keepTremolo*/)
{
    for (Element* e : _el) {
        delete e;
    }
    _el.clear();
    for (Lyrics* l : _lyrics) {
        delete l;
    }
    _lyrics.clear();
}

// Calls f for the elements that go along with this one. The beam and the tuplet are shared, so f
// reaches them once for each member it is run on and must give the same result when repeated. f
// must not change _lyrics, which is being iterated. The elements in _el are not visited.
void ChordRest::processSiblings(const std::function<void(Element*)>& f)
{
    if (_beam) {
        f(_beam);
    }
    if (_tabDur) {
        f(_tabDur);
    }
    for (Lyrics* l : _lyrics) {
        f(l);
    }
    if (tuplet()) {
        f(tuplet());
    }
}

// Setting the track of one member also sets it on the shared beam and tuplet, so the members of a
// group have to be moved together.
void ChordRest::setTrack(int t)
{
    Element::setTrack(t);
    processSiblings([t](Element* e) { e->setTrack(t); });
}

void ChordRest::setScore(Score* s)
{
    Element::setScore(s);
    processSiblings([s](Element* e) { e->setScore(s); });
}

void ChordRest::undoUnlink()
{
    Element::undoUnlink();
    for (Lyrics* l : _lyrics) {
        l->undoUnlink();
    }
}

// Passed on only to what this chord-rest owns in its lists. The shared beam and tuplet are not
// included, as they would be told once for each member.
void ChordRest::localSpatiumChanged(double oldValue, double newValue)
{
    Element::localSpatiumChanged(oldValue, newValue);
    for (Lyrics* l : _lyrics) {
        l->localSpatiumChanged(oldValue, newValue);
    }
    for (Element* e : _el) {
        e->localSpatiumChanged(oldValue, newValue);
    }
}

void ChordRest::scanElements(void* data, void (*func)(void*, Element*), bool all)
{
    // A beam belongs to several chord-rests, so only its first member passes it on and a scan
    // meets it once. On a stemless staff it is left out, in line with beam().
    if (_beam && !_beam->elements().empty() && _beam->elements().front() == this
        && !stemlessStaff(measure(), staffIdx())) {
        _beam->scanElements(data, func, all);
    }
    for (Lyrics* l : _lyrics) {
        l->scanElements(data, func, all);
    }
    const DurationElement* de = this;
    // Climbs through nested tuplets for as long as the current one is the first element of the
    // next. The first note of a triplet that itself opens a quintuplet passes on both; if the
    // triplet stands second in the quintuplet, the climb stops after the triplet.
    for (Tuplet* t = tuplet(); t; t = t->tuplet()) {
        if (t->elements().empty() || t->elements().front() != de) {
            break;
        }
        t->scanElements(data, func, all);
        de = t;
    }
    if (_tabDur) {
        func(data, _tabDur);
    }
}

Shape ChordRest::shape() const
{
    Shape shape;
    // Start values beyond any real coordinate, so the first lyric or chord symbol replaces both
    // edges. The found flags keep these values out of the shape when nothing was measured.
    const double big = 1000000.0;
    {
        double left = big;
        double right = -big;
        bool found = false;
        for (const Lyrics* l : _lyrics) {
            if (!l->visible() || !l->autoplace()) {
                continue;
            }
            // Half the minimum distance goes on each side, and the neighbour brings the other
            // half. With a distance of 6 the margin is 3: a lyric at position 0 whose box runs
            // from -10 to 10 claims -13 to 13.
            const double margin = score()->styleV(Sid::lyricsMinDistance).value<Spatium>().val() * spatium() * 0.5;
            double rightMargin = margin;
            const Lyrics::Syllabic syl = l->syllabic();
            // A syllable that begins or continues a word is followed by a dash. If the style
            // insists on dashes, the right side has to leave room for the shortest one.
            if ((syl == Lyrics::Syllabic::BEGIN || syl == Lyrics::Syllabic::MIDDLE)
                && score()->styleB(Sid::lyricsDashForce)) {
                rightMargin = std::max(margin, styleP(Sid::lyricsDashMinLength));
            }
            left = std::min(left, l->bbox().x() - margin + l->pos().x());
            right = std::max(right, l->bbox().x() + l->bbox().width() + rightMargin + l->pos().x());
            if (l->ticks() == Fraction::fromTicks(1)) {
                right += spatium();
            }
            found = true;
        }
        if (found) {
            shape.addHorizontalSpacing(Shape::SPACING_LYRICS, left, right);
        }
    }
    {
        double left = big;
        double right = -big;
        bool found = false;
        if (const Segment* s = segment()) {
            for (Element* e : s->annotations()) {
                if (!e->visible() || !e->autoplace() || e->type() != ElementType::HARMONY
                    || e->staffIdx() != staffIdx()) {
                    continue;
                }
                // The symbol is laid out here because its box and position are read just below and
                // must be up to date. The test above goes by staff and not by track, so symbols
                // from any voice of the staff count.
                e->layout();
                const double margin = styleP(Sid::minHarmonyDistance) * 0.5;
                left = std::min(left, e->bbox().x() - margin + e->pos().x());
                right = std::max(right, e->bbox().x() + e->bbox().width() + margin + e->pos().x());
                found = true;
            }
        }
        if (found) {
            shape.addHorizontalSpacing(Shape::SPACING_HARMONY, left, right);
        }
    }
    // A melisma that ends here adds a span of no width at the right edge. The lyrics band then
    // reaches this far even if this chord has no lyric of its own.
    if (_melismaEnd) {
        const double re = rightEdge();
        shape.addHorizontalSpacing(Shape::SPACING_LYRICS, re, re);
    }
    return shape;
}

// ---------------------------------------------------------------------------
// grace chords and time
// ---------------------------------------------------------------------------

bool ChordRest::isGrace() const
{
    return type() == ElementType::CHORD && static_cast<const Chord*>(this)->noteType() != NoteType::NORMAL;
}

bool ChordRest::isGraceBefore() const
{
    // Grace types before the main chord use the low five bits and those after it start at 0x20. A
    // type of 0x08 masks to 8 and counts as before; 0x20 masks to 0 and counts as after. A new
    // type must keep to one of the two ranges, since 0x21 would pass both tests.
    return type() == ElementType::CHORD && (int(static_cast<const Chord*>(this)->noteType()) & 0x1f);
}

bool ChordRest::isGraceAfter() const
{
    return type() == ElementType::CHORD && int(static_cast<const Chord*>(this)->noteType()) >= 0x20;
}

namespace {

// The offset of a grace chord among the grace chords of its main chord; 0 for others.
int graceOffset(const ChordRest* cr)
{
    if (!cr->isGrace()) {
        return 0;
    }
    const Chord* c = static_cast<const Chord*>(cr);
    const Element* p = c->parent();
    const int n = (p && p->type() == ElementType::CHORD)
                  ? int(static_cast<const Chord*>(p)->graceNotes().size()) : 0;
    // Counts back from the end of the list: with three grace chords the indexes 0, 1 and 2 give 2,
    // 1 and 0.
    return n - (c->graceIndex() + 1);
}

// Grace chords share the tick of their main chord, so this makes up a value used only for
// comparing. For three grace chords before a chord at tick 480 it gives 478, 479 and 480.
int graceAdjustedTick(const ChordRest* cr)
{
    const int t = cr->tick().ticks();
    const int off = graceOffset(cr);
    return cr->isGraceAfter() ? t + off : t - off;
}

}  // namespace

// Real ticks decide first, and the adjusted ones matter only at the same tick. A null argument and
// the chord-rest itself both give true, so this is no strict order and does not suit sorting.
bool ChordRest::isBefore(const ChordRest* o) const
{
    if (!o || o == this) {
        return true;
    }
    const int t = tick().ticks();
    const int ot = o->tick().ticks();
    if (t != ot) {
        return t < ot;
    }
    return graceAdjustedTick(this) < graceAdjustedTick(o);
}

namespace {

// -1 for a grace chord before its chord, 1 for one after it, 0 for others.
int graceSide(const ChordRest* cr)
{
    return cr->isGraceAfter() ? 1 : (cr->isGrace() ? -1 : 0);
}

}  // namespace

// A strict order by tick, then track, then side, then place among the grace chords. The side has
// to come before the adjusted tick, because the last grace chord before a chord has the same
// adjusted tick as the chord itself.
bool chordRestLessThan(const ChordRest* a, const ChordRest* b)
{
    if (a->tick() != b->tick()) {
        return a->tick() < b->tick();
    }
    if (a->track() != b->track()) {
        return a->track() < b->track();
    }
    const int sa = graceSide(a);
    const int sb = graceSide(b);
    if (sa != sb) {
        return sa < sb;
    }
    return graceAdjustedTick(a) < graceAdjustedTick(b);
}

// Higher tracks come first, and within a track the order is reversed. Swapping the arguments keeps
// the order strict: equal elements give false both ways, where negating the result would give true
// and break std::sort.
bool chordRestLaterFirst(const ChordRest* a, const ChordRest* b)
{
    if (a->track() != b->track()) {
        return a->track() > b->track();
    }
    return chordRestLessThan(b, a);
}

// Finds the first segment of the given types that starts at or after the end of this chord-rest.
// One at 1/4 with a length of 1/4 skips everything before 2/4. Without a segment of its own, or
// with nothing that late, the result is null.
Segment* ChordRest::nextSegmentAfterCR(SegmentType types) const
{
    const Fraction end = tick() + actualTicks();
    const Segment* seg = segment();
    for (Segment* s = seg ? seg->next1MM(types) : nullptr; s; s = s->next1MM(types)) {
        // In a chord-rest segment the tick is asked of the first element present. An empty one,
        // like other segment types, answers for itself.
        const Element* ref = s;
        if (s->isChordRestType()) {
            for (Element* e : s->elist()) {
                if (e) {
                    ref = e;
                    break;
                }
            }
        }
        if (ref->tick() >= end) {
            return s;
        }
    }
    return nullptr;
}

Element* ChordRest::hasBreathMark() const
{
    const Measure* m = measure();
    if (!m) {
        return nullptr;
    }
    // Segments are looked up by their tick within the measure. In a measure that starts at 4/4, a
    // quarter at 5/4 ends at 6/4, which gives 2/4. drop() puts a breath at the same place, so the
    // two calculations have to stay alike.
    const Fraction rt = tick() + actualTicks() - m->tick();
    const Segment* s = m->findSegmentR(SegmentType::Breath, rt);
    return s ? s->element(track()) : nullptr;
}

// ---------------------------------------------------------------------------
// keyboard navigation
// ---------------------------------------------------------------------------

namespace {

// The selected element, or the first (last) of a list selection.
Element* currentSelected(const Score* s, bool last)
{
    const QList<Element*>& el = s->selection().elements();
    if (el.isEmpty()) {
        return nullptr;
    }
    return last ? el.back() : el.front();
}

}  // namespace

// Starts from what is selected, not from this element alone. From a note the walk goes through the
// articulations, then the lyrics, and then on to the next element of the segment.
Element* ChordRest::nextElement()
{
    Element* e = currentSelected(score(), false);
    if (!e) {
        return nullptr;
    }
    if (e->type() == ElementType::ARTICULATION || e->type() == ElementType::LYRICS) {
        // Null here means that the markings are used up, and control falls through to the segment.
        if (Element* next = nextArticulationOrLyric(e)) {
            return next;
        }
    } else {
        if (type() == ElementType::CHORD && !static_cast<Chord*>(this)->articulations().empty()) {
            return static_cast<Chord*>(this)->articulations().front();
        }
        if (!_lyrics.empty()) {
            return _lyrics.front();
        }
    }
    Segment* s = segment();
    return s ? s->nextElement(e->staffIdx()) : nullptr;
}

// The mirror of nextElement(), starting from the last selected element. When no marking comes
// earlier, a chord offers its own last element, while a rest goes straight to the segment.
Element* ChordRest::prevElement()
{
    Element* e = currentSelected(score(), true);
    if (!e) {
        return nullptr;
    }
    if (e->type() == ElementType::ARTICULATION || e->type() == ElementType::LYRICS) {
        if (Element* prev = prevArticulationOrLyric(e)) {
            return prev;
        }
        if (type() == ElementType::CHORD) {
            return static_cast<Chord*>(this)->lastElementBeforeSegment();
        }
    }
    Segment* s = segment();
    return s ? s->prevElement(e->staffIdx()) : nullptr;
}

Element* ChordRest::nextArticulationOrLyric(Element* e)
{
    if (type() == ElementType::CHORD && e->type() == ElementType::ARTICULATION) {
        const auto& arts = static_cast<Chord*>(this)->articulations();
        auto i = std::find(arts.begin(), arts.end(), e);
        if (i == arts.end()) {
            return nullptr;
        }
        // After the last articulation the walk goes on with the first lyric, so the two lists act
        // as one sequence.
        if (++i != arts.end()) {
            return *i;
        }
        return _lyrics.empty() ? nullptr : _lyrics.front();
    }
    auto i = std::find(_lyrics.begin(), _lyrics.end(), e);
    // The order of the tests matters: the iterator is advanced only once it is known not to be at
    // the end.
    if (i == _lyrics.end() || ++i == _lyrics.end()) {
        return nullptr;
    }
    return *i;
}

Element* ChordRest::prevArticulationOrLyric(Element* e)
{
    auto i = std::find(_lyrics.begin(), _lyrics.end(), e);
    if (i != _lyrics.end()) {
        if (i != _lyrics.begin()) {
            return *(i - 1);
        }
        // The first lyric steps back to the last articulation, the reverse of the change of list
        // in nextArticulationOrLyric().
        if (type() == ElementType::CHORD && !static_cast<Chord*>(this)->articulations().empty()) {
            return static_cast<Chord*>(this)->articulations().back();
        }
        return nullptr;
    }
    if (type() == ElementType::CHORD && e->type() == ElementType::ARTICULATION) {
        const auto& arts = static_cast<Chord*>(this)->articulations();
        auto j = std::find(arts.begin(), arts.end(), e);
        if (j != arts.end() && j != arts.begin()) {
            return *(j - 1);
        }
    }
    return nullptr;
}

Element* ChordRest::nextSegmentElement()
{
    Segment* s = segment();
    return s ? s->firstInNextSegments(staffIdx()) : nullptr;
}

Element* ChordRest::prevSegmentElement()
{
    Segment* s = segment();
    return s ? s->lastInPrevSegments(staffIdx()) : nullptr;
}

QString ChordRest::accessibleExtraInfo() const
{
    QString rez;
    for (const Lyrics* l : _lyrics) {
        // Both values go into one arg() call, which replaces the two places in a single pass. With
        // two calls, a percent sign followed by a digit in a lyric could be taken for a place to
        // fill.
        rez = QString("%1 %2").arg(rez, l->accessibleInfo());
    }
    const Segment* s = segment();
    if (s) {
        for (const Element* e : s->annotations()) {
            // Only annotations on this very track are read out, so those of another voice on the
            // staff are left to that voice.
            if (e->track() == track()) {
                rez = QString("%1 %2").arg(rez, e->accessibleInfo());
            }
        }
    }
    if (!score()) {
        return rez;
    }
    const int t = tick().ticks();
    for (const auto& iv : score()->spannerMap().findOverlapping(t, t)) {
        const Spanner* sp = iv.value;
        const ElementType st = sp->type();
        if (st == ElementType::VOLTA || st == ElementType::TIE) {
            continue;
        }
        if (st == ElementType::SLUR) {
            // A slur is tied to a voice and ends at the tick of its last chord, so its end is
            // compared with tick(). The spanners in the other branch are matched by staff and end
            // where this chord-rest stops, so theirs is compared with tick() + ticks().
            if (sp->tick() == tick() && sp->track() == track()) {
                rez = QCoreApplication::translate("QObject", "%1 Start of %2").arg(rez, sp->accessibleInfo());
            }
            if (sp->tick2() == tick() && sp->track2() == track()) {
                rez = QCoreApplication::translate("QObject", "%1 End of %2").arg(rez, sp->accessibleInfo());
            }
        } else if (sp->staffIdx() == staffIdx()) {
            const bool start = sp->tick() == tick();
            const bool end = sp->tick2() == tick() + ticks();
            // A spanner exactly as long as this chord-rest is announced once, with both its start
            // and its end.
            if (start && end) {
                rez = QCoreApplication::translate("QObject", "%1 Start and end of %2").arg(rez, sp->accessibleInfo());
            } else if (start) {
                rez = QCoreApplication::translate("QObject", "%1 Start of %2").arg(rez, sp->accessibleInfo());
            } else if (end) {
                rez = QCoreApplication::translate("QObject", "%1 End of %2").arg(rez, sp->accessibleInfo());
            }
        }
    }
    return rez;
}

// ---------------------------------------------------------------------------
// file form
// ---------------------------------------------------------------------------

void ChordRest::writeProperties(XmlWriter& xml) const
{
    Element::writeProperties(xml);

    // a rest says when it is beamed, a chord when it is not beamed automatically
    const ElementType t = type();
    if ((t == ElementType::REST && _beamMode != Beam::Mode::NONE)
        || (t == ElementType::CHORD && _beamMode != Beam::Mode::AUTO)) {
        const QString name = QString::fromLatin1(Beam::modeName(_beamMode));
        xml.tag("BeamMode", name.isEmpty() ? QString("?") : name);
    }
    xml.tag(Pid::SMALL, _small, false);
    // Written ahead of the duration type, because reading the type sets the length at once, while
    // reading the dots only stores their number.
    if (_durationType.dots()) {
        xml.tag("dots", _durationType.dots());
    }
    xml.tag(Pid::STAFF_MOVE, _staffMove, 0);
    if (_durationType.isValid()) {
        xml.tag("durationType", _durationType.name());
    }
    const Fraction typeLen = _durationType.fraction();
    // The length is written only if the type does not already imply it. A quarter of 1/4 needs no
    // tag; a measure rest does, as its type has no valid length. It follows the type so that on
    // reading it has the last word.
    if (ticks().isNotZero() && (!typeLen.isValid() || typeLen != ticks())) {
        xml.tag("duration", ticks());
    }
    for (const Lyrics* l : _lyrics) {
        l->write(xml);
    }

    // slurs are found at the writer's tick, before it moves on
    const int p = xml.currentTick().ticks() - 1;
    // A grace chord takes no time, so the writer stays where it is. For the others the length is
    // divided by the staff's time stretch at the old tick, before the tick changes.
    if (!isGrace()) {
        Fraction len = globalTicks();
        if (const Staff* st = staff()) {
            len /= st->timeStretch(xml.currentTick());
        }
        xml.setCurrentTick(xml.currentTick() + len);
    }
    // The window reaches one tick to either side of the old position: at tick 480, p is 479 and
    // the search covers 479 to 481. It can catch slurs of neighbours, so start and end are then
    // matched by element.
    for (const auto& iv : score()->spannerMap().findOverlapping(p, p + 2)) {
        const Spanner* sp = iv.value;
        if (sp->generated() || sp->type() != ElementType::SLUR || !xml.canWrite(sp)) {
            continue;
        }
        if (sp->startElement() == this) {
            sp->writeSpannerStart(xml, this, track());
        } else if (sp->endElement() == this) {
            sp->writeSpannerEnd(xml, this, track());
        }
    }
}

// Reads one tag and returns true if it was used. Tags not known here go to Element, whose answer
// is returned.
bool ChordRest::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (tag == "durationType") {
        readDurationType(e);
    } else if (tag == "BeamMode") {
        const QString val(e.readElementText());
        Beam::Mode m = Beam::modeFromName(val);
        // Text that names no mode is taken as a number. One outside the known range falls back to
        // AUTO, so the cast cannot produce a value beyond the two bounds.
        if (m == Beam::Mode::INVALID) {
            const int i = val.toInt();
            m = e.inBounds("BeamMode", i, int(Beam::Mode::AUTO), int(Beam::Mode::BEGIN64)) ? Beam::Mode(i)
                                                                                           : Beam::Mode::AUTO;
        }
        _beamMode = m;
    } else if (tag == "Articulation") {
        Articulation* a = new Articulation(score());
        a->setTrack(track());
        a->read(e);
        add(a);
    } else if (tag == "leadingSpace" || tag == "trailingSpace") {
        e.skipCurrentElement();
    } else if (tag == "small") {
        _small = e.readInt() != 0;
    } else if (tag == "duration") {
        // a positive length of at most the longest measure (a multimeasure
        // rest's is its measure's); else the duration type's
        const Fraction f = e.readFraction();
        const Measure* in = e.currentMeasure();
        const Fraction longest = in && in->ticks() > Fraction(Measure::maxFileLength, 1)
                                     ? in->ticks() : Fraction(Measure::maxFileLength, 1);
        // The fractions are compared by cross-multiplying, which is valid only because the
        // denominators are positive. For 3/2 against a limit of 4/1 this is 3 * 1 <= 4 * 2. The
        // products are taken in 64 bits, since two large values from a file could overflow an int.
        if (f.numerator() > 0 && f.denominator() > 0
            && qint64(f.numerator()) * longest.denominator() <= qint64(longest.numerator()) * f.denominator()) {
            setTicks(f);
        } else {
            e.skipped("duration", QString("%1/%2").arg(f.numerator()).arg(f.denominator()));
        }
    } else if (tag == "ticklen") {
        readTicklen(e);
    } else if (tag == "dots") {
        _durationType.setDots(e.readInt());
    } else if (tag == "staffMove") {
        // Stored first, so that vStaffIdx() gives the staff after the move. In a part with staves
        // 2 and 3, a move of 1 from staff 3 would lead to 4 and is reset to 0. The track must be
        // set by now, as the part is found from it.
        _staffMove = e.readInt();
        // a move out of the part is dropped
        const Part* pt = part();
        if (pt && !pt->staves().isEmpty()) {
            const int idx = vStaffIdx();
            if (idx < pt->staves().front()->idx() || idx > pt->staves().back()->idx()) {
                _staffMove = 0;
            }
        }
    } else if (tag == "Spanner") {
        Spanner::readSpanner(e, this, track());
    } else if (tag == "Lyrics") {
        Lyrics* l = new Lyrics(score());
        l->setTrack(e.track());
        l->read(e);
        add(l);
    } else if (tag == "pos") {
        // Positions in the file are counted in spatium units and have to be scaled to this
        // element's spatium.
        setOffset(e.readPoint() * spatium());
    } else {
        return Element::readProperties(e);
    }
    return true;
}

// Sets the type and, where the type has a length of its own, ticks() as well. A measure rest has
// no such length, so for newer files it waits for the duration tag.
void ChordRest::readDurationType(XmlReader& e)
{
    setDurationType(e.readElementText());
    const int version = score()->cvcVersion();
    if (_durationType.type() != TDuration::DurationType::V_MEASURE) {
        // old files wrote a measure rest as a whole rest of the measure's length
        if (version <= 111 && type() == ElementType::REST && ticks().isNotZero()
            && ticks().numerator() <= ticks().denominator()
            && _durationType.type() == TDuration::DurationType::V_WHOLE) {
            setDurationType(TDuration::DurationType::V_MEASURE);
        } else {
            setTicks(_durationType.fraction());
        }
    } else if (version <= 114) {
        // Files up to this version get the length of a measure rest from the time signature at the
        // reader's tick.
        const TimeSigFrac ts = score()->sigmap()->timesig(e.tick()).timesig();
        setTicks(Fraction(ts.numerator(), ts.denominator()));
    }
}

// Reads a length in ticks. Zero stands for a full measure, and a rest whose length equals the
// measure becomes a measure rest as well. In 3/4 time that is three times Canzo::division.
void ChordRest::readTicklen(XmlReader& e)
{
    const TimeSigFrac ts = score()->sigmap()->timesig(e.tick()).timesig();
    const int measureTicks = Fraction(ts.numerator(), ts.denominator()).ticks();
    const int v = e.readInt();
    // The limit is worked out in 64 bits so that the product cannot overflow. If the value is out
    // of bounds, type and length stay as they were.
    if (!e.inBounds("ticklen", v, 0, qint64(Measure::maxFileLength) * 4 * Canzo::division)) {
        return;
    }
    const bool rest = type() == ElementType::REST;
    bool measureRest = false;
    int len = v;
    if (v == 0) {
        // A chord with a length of zero is filled to the measure's length too, but gets an
        // ordinary duration type, since only a rest can be a measure rest.
        measureRest = rest;
        len = measureTicks;
    } else if (rest && v == measureTicks) {
        measureRest = true;
    }
    if (measureRest) {
        setDurationType(TDuration::DurationType::V_MEASURE);
        setTicks(Fraction::fromTicks(measureTicks));
    } else {
        const Fraction f = Fraction::fromTicks(len);
        setTicks(f);
        setDurationType(TDuration(f, 4, TDuration::DurationType::V_LONG));
    }
}

// Only the first member writes the beam, so it appears once in the file. Generated beams are left
// out except in test mode, and nothing is written for a stemless staff.
void ChordRest::writeBeam(XmlWriter& xml) const
{
    if (stemlessStaff(measure(), staffIdx())) {
        return;
    }
    if (_beam && !_beam->elements().empty() && _beam->elements().front() == this
        && (!_beam->generated() || Canzo::testMode)) {
        _beam->write(xml);
    }
}

// Finds the linked copy of this chord-rest on the spanner's staff. Dividing by VOICES drops the
// voice, so a copy in another voice of that staff is found too, and callers then take over its
// track. Null if no copy is there.
ChordRest* ChordRest::linkedOnStaffOf(const Spanner* sp)
{
    for (ScoreElement* se : linkList()) {
        ChordRest* cr = static_cast<ChordRest*>(se);
        if (cr->track() / VOICES == sp->track() / VOICES) {
            return cr;
        }
    }
    return nullptr;
}

// Handles one end of a slur per call, the start before the end, on the same spanner. False means
// that the connector is no slur, or that the call is for neither end, and leaves it to the caller.
bool ChordRest::readAddConnector(ConnectorInfoReader* info, bool pasteMode)
{
    Element* c = info->connector();
    if (!c || c->type() != ElementType::SLUR) {
        return false;
    }
    Spanner* s = static_cast<Spanner*>(c);
    const Location& l = info->currentLocation();
    if (info->isStart()) {
        s->setTrack(l.track());
        s->setTick(tick());
        s->setStartElement(this);
        if (!pasteMode) {
            score()->addSpanner(s);
            return true;
        }
        // Pasting is an edit and has to be undoable, unlike loading. The add comes before the
        // loop, so the link list is walked as the add has left it, with any copies it linked.
        score()->undoAddElement(s);
        for (ScoreElement* se : s->linkList()) {
            if (se == s) {
                continue;
            }
            Spanner* ls = static_cast<Spanner*>(se);
            // Linked slurs get the tick in any case, but track and start element only where a
            // linked chord-rest exists on their staff.
            ls->setTick(s->tick());
            if (ChordRest* cr = linkedOnStaffOf(ls)) {
                ls->setTrack(cr->track());
                if (ls->type() == ElementType::SLUR) {
                    ls->setStartElement(cr);
                }
            }
        }
        return true;
    }
    if (info->isEnd()) {
        s->setTrack2(l.track());
        s->setTick2(tick());
        s->setEndElement(this);
        // When loading, the slur was added to the score at its start, so setting the end fields is
        // all that is left to do.
        if (!pasteMode) {
            return true;
        }
        for (ScoreElement* se : s->linkList()) {
            if (se == s) {
                continue;
            }
            Spanner* ls = static_cast<Spanner*>(se);
            ls->setTick2(s->tick2());
            if (ChordRest* cr = linkedOnStaffOf(ls)) {
                ls->setTrack2(cr->track());
                if (ls->type() == ElementType::SLUR) {
                    ls->setEndElement(cr);
                }
            }
        }
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// drops
// ---------------------------------------------------------------------------

namespace {

Placement placementForTrack(int track)
{
    // Even tracks go above and odd ones below: tracks 0 and 2 give ABOVE, 1 and 3 give BELOW.
    return track % 2 ? Placement::BELOW : Placement::ABOVE;
}

// The beam mode a beam icon asks for; INVALID for other icons.
Beam::Mode iconBeamMode(int iconType)
{
    switch (iconType) {
    case 8: return Beam::Mode::BEGIN;
    case 9: return Beam::Mode::MID;
    case 10: return Beam::Mode::NONE;
    case 11: return Beam::Mode::BEGIN32;
    case 12: return Beam::Mode::BEGIN64;
    case 13: return Beam::Mode::AUTO;
    default: return Beam::Mode::INVALID;
    }
}

}  // namespace

// Takes over the dropped element. It is put into the score, handed on to another command, or
// deleted. The return value is the element now in the score, or null, and the caller must not use
// the dropped pointer after null.
Element* ChordRest::drop(EditData& data)
{
    Element* e = data.dropElement;
    Measure* m = measure();
    // An element that has never been placed in a score has track -1. This is read first, because
    // the cases below change the track.
    const bool fromPalette = e->track() == -1;
    Segment* seg = segment();
    // The first track of this staff, for elements that belong to the staff and not to one voice.
    const int staffTrack = (track() / VOICES) * VOICES;

    switch (e->type()) {
    case ElementType::BAR_LINE: {
        // With the control key the bar line itself is not used; it only asks for the measure to be
        // split at this segment.
        if (data.control()) {
            score()->splitMeasure(seg);
            delete e;
            return nullptr;
        }
        BarLine* bl = static_cast<BarLine*>(e);
        bl->setPos(QPointF());
        bl->setTrack(staffTrack);
        bl->setGenerated(false);
        // At the start of a measure the bar line belongs to the measure, which then deals with the
        // drop. The code below handles places inside a measure.
        if (tick() == m->tick()) {
            return m->drop(data);
        }
        BarLine* first = nullptr;
        for (Staff* st : staff()->staffList()) {
            Score* sc = st->score();
            Measure* lm = sc->tick2measure(m->tick());
            Segment* ls = lm->undoGetSegmentR(SegmentType::BarLine, rtick());
            // Every linked staff gets a bar line, also in other scores. The first is a plain clone
            // and later ones are linked clones of it, so they form one linked group. The dropped
            // bar line serves only as a pattern and is deleted at the end.
            BarLine* l = first ? static_cast<BarLine*>(first->linkedClone()) : bl->clone();
            if (!first) {
                first = l;
            }
            l->setTrack(st->idx() * VOICES);
            l->setScore(sc);
            l->setParent(ls);
            sc->undoAddElement(l);
            l->layout();
        }
        delete e;
        return nullptr;
    }
    case ElementType::NOTE: {
        Note* note = static_cast<Note*>(e);
        // The note's values are copied out first, since the dropped note is deleted. The new note
        // gets the length and track of this chord-rest.
        NoteVal nval;
        nval.pitch = note->pitch();
        nval.tpc1 = note->tpc1();
        nval.fret = note->fret();
        nval.string = note->string();
        nval.headGroup = note->headGroup();
        score()->setNoteRest(seg, track(), nval, ticks(), Direction::AUTO);
        delete e;
        return nullptr;
    }
    case ElementType::CLEF:
        score()->cmdInsertClef(static_cast<Clef*>(e), this);
        return nullptr;
    case ElementType::KEY_SIG: {
        // The key is copied out before its element is deleted, and only the copy is used
        // afterwards.
        const KeySigEvent k = static_cast<KeySig*>(e)->keySigEvent();
        delete e;
        score()->undoChangeKeySig(staff(), tick(), k);
        return nullptr;
    }
    case ElementType::TIME_SIG: {
        System* sys = m ? m->system() : nullptr;
        if (!sys) {
            delete e;
            return nullptr;
        }
        // A copy of the data is adjusted, so the caller's position stays unchanged. An element
        // that did not come from a palette uses this chord-rest's place on the page. The offset of
        // the system's parent is then added before the measure gets the drop.
        EditData ed(data);
        if (!fromPalette) {
            ed.pos = pagePos();
        }
        if (sys->parent()) {
            ed.pos += sys->parent()->pos();
        }
        return m->drop(ed);
    }
    case ElementType::BREATH: {
        e->setPos(QPointF());
        e->setTrack(track());
        e->setPlacement(placementForTrack(track()));
        // The breath goes to the end of this chord-rest, as a tick within the measure, where
        // hasBreathMark() looks for it. The segment is created through undo if need be.
        const Fraction rt = tick() + actualTicks() - m->tick();
        e->setParent(m->undoGetSegmentR(SegmentType::Breath, rt));
        score()->undoAddElement(e);
        return e;
    }
    case ElementType::FERMATA: {
        e->setPlacement(placementForTrack(track()));
        for (Element* a : seg->annotations()) {
            if (a->type() != ElementType::FERMATA || a->track() != track()) {
                continue;
            }
            // A track keeps one fermata per segment. The same kind dropped again changes nothing
            // and the existing one is returned; another kind replaces it and takes over its
            // placement, not the default for the track.
            if (a->subtype() == e->subtype()) {
                delete e;
                return a;
            }
            e->setPlacement(a->placement());
            e->setTrack(track());
            e->setParent(seg);
            score()->undoChangeElement(a, e);
            return e;
        }
        e->setTrack(track());
        e->setParent(seg);
        score()->undoAddElement(e);
        return e;
    }
    case ElementType::FRET_DIAGRAM:
        e->setTrack(track());
        e->setParent(seg);
        static_cast<FretDiagram*>(e)->undoAddToBeat();
        return e;
    case ElementType::SYMBOL:
    case ElementType::DYNAMIC:
    case ElementType::TEMPO:
    case ElementType::TREMOLO_BAR:
        e->setTrack(track());
        e->setParent(seg);
        score()->undoAddElement(e);
        return e;
    case ElementType::IMAGE:
        e->setParent(seg);
        score()->undoAddElement(e);
        return e;
    case ElementType::INSTRUMENT_CHANGE: {
        const Part* pt = part();
        // The part already changes its instrument at this tick, so a second change is refused.
        if (pt->instruments().count(tick().ticks())) {
            delete e;
            return nullptr;
        }
        e->setParent(seg);
        e->setTrack(staffTrack);
        score()->undoAddElement(e);
        return e;
    }
    case ElementType::HARMONY:
    case ElementType::TEXT:
    case ElementType::STAFF_TEXT:
    case ElementType::SYSTEM_TEXT:
    case ElementType::REHEARSAL_MARK:
    case ElementType::STAFF_STATE:
    case ElementType::STICKING:
        e->setParent(seg);
        e->setTrack(staffTrack);
        // A new mark from the palette gets its text from the score, after parent and track are
        // set. A mark that was dragged here from a score keeps its own text.
        if (e->type() == ElementType::REHEARSAL_MARK && fromPalette) {
            RehearsalMark* rm = static_cast<RehearsalMark*>(e);
            rm->setXmlText(score()->createRehearsalMarkText(rm));
        }
        score()->undoAddElement(e);
        return e;
    case ElementType::HAIRPIN: {
        Spanner* sp = static_cast<Spanner*>(e);
        sp->setTick(tick());
        sp->setTrack(track());
        sp->setTrack2(track());
        score()->undoAddElement(sp);
        return e;
    }
    case ElementType::ICON: {
        const Beam::Mode mode = iconBeamMode(static_cast<Icon*>(e)->iconType());
        // Icons that stand for no beam mode change nothing. The icon is deleted in either case, as
        // it is only a carrier for the command.
        if (mode != Beam::Mode::INVALID) {
            undoChangeProperty(Pid::BEAM_MODE, int(mode));
        }
        delete e;
        return nullptr;
    }
    default:
        delete e;
        return nullptr;
    }
}

// ---------------------------------------------------------------------------
// properties
// ---------------------------------------------------------------------------

QVariant ChordRest::getProperty(Pid id) const
{
    switch (id) {
    case Pid::SMALL:
        return _small;
    case Pid::BEAM_MODE:
        return int(_beamMode);
    case Pid::STAFF_MOVE:
        return _staffMove;
    case Pid::DURATION_TYPE:
        return QVariant::fromValue(_durationType);
    default:
        return DurationElement::getProperty(id);
    }
}

bool ChordRest::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::VISIBLE:
        setVisible(v.toBool());
        if (Measure* m = measure()) {
            // Hiding or showing an element can change whether the staff counts as having several
            // voices, so the measure checks that staff again.
            m->checkMultiVoices(staffIdx());
        }
        break;
    case Pid::SMALL:
        setSmall(v.toBool());
        break;
    case Pid::BEAM_MODE:
        setBeamMode(Beam::Mode(v.toInt()));
        break;
    case Pid::STAFF_MOVE:
        setStaffMove(v.toInt());
        break;
    case Pid::DURATION_TYPE:
        // A value that holds no duration gives a default TDuration. As with the setter itself,
        // ticks() does not change here.
        setDurationType(v.canConvert<TDuration>() ? v.value<TDuration>() : TDuration());
        break;
    default:
        return DurationElement::setProperty(id, v);
    }
    // Reached only by the properties handled above. The others return from the base class call,
    // which looks after its own layout.
    triggerLayout();
    return true;
}

QVariant ChordRest::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::SMALL:
        return false;
    case Pid::BEAM_MODE:
        return int(Beam::Mode::AUTO);
    case Pid::STAFF_MOVE:
        return 0;
    default:
        return DurationElement::propertyDefault(id);
    }
}

// Maps a selected element to its chord or rest. A note gives its chord, and null stays null. Other
// elements, such as a lyric, give null and not the chord they hang on.
ChordRest* chordRestOf(Element* e)
{
    if (!e) {
        return nullptr;
    }
    if (e->type() == ElementType::NOTE) {
        return static_cast<Note*>(e)->chord();
    }
    return e->isChordRest() ? static_cast<ChordRest*>(e) : nullptr;
}

}  // namespace Cv
