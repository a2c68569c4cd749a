/*
 * Implements what score elements share: positions, time and staff lookup, colour, symbols, XML,
 * automatic placement, dragging, clipboard data, properties and navigation. Much of it climbs the
 * parent chain, usually segment, measure, system and page, so an element without a parent gets
 * fallback values. A drag or offset edit leaves a pending change in _offsetChanged and
 * _changedPos; the next autoplace call turns it into undoable properties and clears it. Links
 * depend on writeLinks() and readLinks() counting elements at a location in the same way.
 */
#include "element.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <QBuffer>
#include <QPainter>

#include "notes/accidental.h"
#include "marks/arpeggio.h"
#include "marks/articulation.h"
#include "marks/barline.h"
#include "marks/bend.h"
#include "marks/bracket.h"
#include "marks/breath.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "marks/chordline.h"
#include "notes/durationelement.h"
#include "edit/elementeditdata.h"
#include "signatures/clef.h"
#include "frames/fbox.h"
#include "marks/fermata.h"
#include "text/fingering.h"
#include "symbols/fsymbol.h"
#include "spanners/glissando.h"
#include "frames/hbox.h"
#include "marks/icon.h"
#include "marks/image.h"
#include "text/instrumentchange.h"
#include "instrumentname.h"
#include "signatures/keysig.h"
#include "marks/layoutbreak.h"
#include "linkedelements.h"
#include "location.h"
#include "text/lyrics.h"
#include "masterscore.h"
#include "measure.h"
#include "notes/note.h"
#include "notes/notedot.h"
#include "notes/notehead.h"
#include "page.h"
#include "notes/rest.h"
#include "score.h"
#include "scoreload.h"
#include "symbols/scorefont.h"
#include "segment.h"
#include "segmentnav.h"
#include "edit/singleelementgroup.h"
#include "staff.h"
#include "marks/spacer.h"
#include "stafflines.h"
#include "staffstate.h"
#include "style/stafftype.h"
#include "notes/stem.h"
#include "symbols/symbol.h"
#include "system.h"
#include "notes/tabdurationsymbol.h"
#include "frames/tbox.h"
#include "spanners/tie.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"
#include "notes/tremolo.h"
#include "undo/undo.h"
#include "frames/vbox.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"
#include "marks/ambitus.h"
#include "marks/bagpipeembellishment.h"
#include "marks/dynamic.h"
#include "text/figuredbass.h"
#include "marks/fretdiagram.h"
#include "spanners/hairpin.h"
#include "text/harmony.h"
#include "text/jump.h"
#include "spanners/letring.h"
#include "text/marker.h"
#include "text/measurenumber.h"
#include "notes/mmrestrange.h"
#include "notes/noteline.h"
#include "marks/ossia.h"
#include "spanners/ottava.h"
#include "spanners/palmmute.h"
#include "spanners/pedal.h"
#include "text/rehearsalmark.h"
#include "notes/repeatmeasure.h"
#include "spanners/slur.h"
#include "text/stafftext.h"
#include "marks/stafftypechange.h"
#include "text/sticking.h"
#include "marks/systemdivider.h"
#include "text/systemtext.h"
#include "text/tempotext.h"
#include "text/text.h"
#include "spanners/textline.h"
#include "marks/tremolobar.h"
#include "spanners/trill.h"
#include "spanners/vibrato.h"
#include "spanners/volta.h"

namespace Cv {

Element::Element(Score* s, ElementFlags f)
    : ScoreElement(s), _flags(f), _color(Canzo::defaultColor)
{
}

// The copy points to the source's parent, but the parent is not told about it; whoever clones has
// to add the copy where it belongs.
Element::Element(const Element& e)
    : ScoreElement(e),
      _parent(e._parent),
      _bbox(e._bbox),
      _mag(e._mag),
      _pos(e._pos),
      _offset(e._offset),
      _minDistance(e._minDistance),
      _offsetChanged(e._offsetChanged),
      _track(e._track),
      _flags(e._flags),
      _tag(e._tag),
      _z(e._z),
      _color(e._color)
{
    // Copying must not leave a second element selected along with the first.
    setSelected(false);
}

// A callback for scanElements(); data must point to a QList<Element*>, which receives the elements
// in the order they are scanned.
void collectElements(void* data, Element* e)
{
    static_cast<QList<Element*>*>(data)->append(e);
}

Element::~Element()
{
    // The score may be gone before its element is. The set is asked about the pointer value alone,
    // so a deleted score is not touched.
    if (Score::validScores.count(_score)) {
        _score->onElementDestruction(this);
    }
}

// The copy starts with autoplacement on, whatever the source has. The link is made by an undo
// command, so undoing the step separates the two again.
Element* Element::linkedClone()
{
    Element* e = clone();
    e->setAutoplace(true);
    _score->undo(new Link(e, this));
    return e;
}

// The search begins with the element itself, so a measure asked for its measure returns itself.
// The result is null when the chain ends without a match.
const Element* Element::findAncestor(ElementType t) const
{
    const Element* e = this;
    while (e && e->type() != t) {
        e = e->parent();
    }
    return e;
}

Element* Element::findAncestor(ElementType t)
{
    return const_cast<Element*>(static_cast<const Element*>(this)->findAncestor(t));
}

const Measure* Element::findMeasure() const
{
    return static_cast<const Measure*>(findAncestor(ElementType::MEASURE));
}

Measure* Element::findMeasure()
{
    return static_cast<Measure*>(findAncestor(ElementType::MEASURE));
}

// Unlike findMeasure() this also stops at a box, whichever comes first on the way up.
const MeasureBase* Element::findMeasureBase() const
{
    for (const Element* e = this; e; e = e->parent()) {
        if (e->type() == ElementType::MEASURE || e->isBox()) {
            return static_cast<const MeasureBase*>(e);
        }
    }
    return nullptr;
}

MeasureBase* Element::findMeasureBase()
{
    return const_cast<MeasureBase*>(static_cast<const Element*>(this)->findMeasureBase());
}

// Offsets on a staff scale with the staff even if the element itself has a fixed size; otherwise
// it would drift away from the staff lines.
bool Element::offsetIsSpatiumDependent() const
{
    return sizeIsSpatiumDependent() || flag(ElementFlag::ON_STAFF);
}

// Containers, boxes and the helpers of selecting and note entry have no printed form of their own.
bool Element::isPrintable() const
{
    switch (type()) {
    case ElementType::SPACER:
    case ElementType::MEASURE:
    case ElementType::SELECTION:
    case ElementType::LASSO:
    case ElementType::SHADOW_NOTE:
    case ElementType::PAGE:
    case ElementType::SEGMENT:
    case ElementType::SYSTEM:
    case ElementType::ELEMENT_LIST:
    case ElementType::STAFF_LIST:
    case ElementType::MEASURE_LIST:
    case ElementType::HBOX:
    case ElementType::VBOX:
    case ElementType::TBOX:
    case ElementType::FBOX:
        return false;
    default:
        return true;
    }
}

// The score-wide style and the element's own flag must both allow placement. While the style is
// off this is false for elements whose own switch is on, which writeProperties() has to work
// around.
bool Element::autoplace() const
{
    return _score && _score->styleB(Sid::autoplaceEnabled) && !flag(ElementFlag::NO_AUTOPLACE);
}

// ---------------------------------------------------------------------------
// geometry
// ---------------------------------------------------------------------------

// Staff-relative elements (ON_STAFF) are measured from the top line of their
// staff in the system: under a measure, a segment or a chord, the staff
// lines' own offset, the staff's y in the measure's system and the system's
// y are added; under a system (spanner segments, beams) the staff's y and the
// system's y. Under a fret diagram such elements are placed like others.
namespace {

const Measure* measureOnStaffPath(const Element* parent)
{
    // The measure is the parent itself, one level up from a segment or two levels up from a chord.
    // The type check at the end turns a chain of another shape into null.
    const Element* m = nullptr;
    switch (parent->type()) {
    case ElementType::MEASURE:
        m = parent;
        break;
    case ElementType::SEGMENT:
        m = parent->parent();
        break;
    case ElementType::CHORD:
        m = parent->parent() ? parent->parent()->parent() : nullptr;
        break;
    default:
        break;
    }
    return (m && m->type() == ElementType::MEASURE) ? static_cast<const Measure*>(m) : nullptr;
}

// The y of the top line of the staff on the page, or on the canvas of all
// pages, seen from an ON_STAFF element's parent; 0 without a system.
double staffTopY(const Element* parent, int staffIdx, bool canvas)
{
    double y = 0.0;
    const System* system = nullptr;
    if (parent->type() == ElementType::SYSTEM) {
        system = static_cast<const System*>(parent);
    } else if (const Measure* m = measureOnStaffPath(parent)) {
        // The index is checked first because the element's staff may lie outside the measure's
        // staves, for example with no staff set.
        if (staffIdx >= 0 && size_t(staffIdx) < m->mstaves().size()) {
            if (const StaffLines* lines = m->staffLines(staffIdx)) {
                y += lines->y();
            }
        }
        system = m->system();
    }
    if (!system) {
        return y;
    }
    // System positions count from their page, so only canvas coordinates need the page's own y.
    if (canvas) {
        if (const Page* page = system->page()) {
            y += page->y();
        }
    }
    return y + system->staffYpage(staffIdx);
}

}  // namespace

// Staff-relative elements take x from the parent chain but y from the staff, because the chain has
// no node for the staff between segment and system.
QPointF Element::pagePos() const
{
    const QPointF p(pos());
    if (!_parent) {
        return p;
    }
    if (flag(ElementFlag::ON_STAFF)) {
        switch (_parent->type()) {
        case ElementType::SEGMENT:
        case ElementType::CHORD:
        case ElementType::MEASURE:
        case ElementType::SYSTEM:
            return QPointF(pageX(), p.y() + staffTopY(_parent, vStaffIdx(), false));
        case ElementType::FRET_DIAGRAM:
            return p + _parent->pagePos();
        default:
            // A staff-relative element under another kind of parent has no defined staff position,
            // and qFatal ends the program.
            qFatal("this %s parent %s\n", name(), _parent->name());
        }
    }
    // The topmost ancestor, normally the page, is left out, since the result counts from it. An
    // element at (2, 3) under a parent at (10, 20) that sits directly on the page gives (12, 23).
    if (_parent->parent()) {
        return p + _parent->pagePos();
    }
    return p;
}

// Works like pagePos(), except that the topmost ancestor's position is added too, which places the
// result among the other pages.
QPointF Element::canvasPos() const
{
    const QPointF p(pos());
    if (!_parent) {
        return p;
    }
    if (flag(ElementFlag::ON_STAFF)) {
        switch (_parent->type()) {
        case ElementType::SEGMENT:
        case ElementType::CHORD:
        case ElementType::MEASURE:
        case ElementType::SYSTEM:
            return QPointF(canvasX(), p.y() + staffTopY(_parent, vStaffIdx(), true));
        case ElementType::FRET_DIAGRAM:
            return p + _parent->canvasPos();
        default:
            qFatal("this %s parent %s\n", name(), _parent->name());
        }
    }
    return p + _parent->canvasPos();
}

double Element::pageX() const
{
    double xp = x();
    // The loop stops before an ancestor that has no parent, which keeps the page's x out of the
    // sum; canvasX() runs on and includes it.
    for (const Element* e = _parent; e && e->parent(); e = e->parent()) {
        xp += e->x();
    }
    return xp;
}

double Element::canvasX() const
{
    double xp = x();
    for (const Element* e = _parent; e; e = e->parent()) {
        xp += e->x();
    }
    return xp;
}

void Element::setOffsetChanged(bool v, bool absolute, const QPointF& diff)
{
    // 1 stands for an absolute change, -1 for a relative one and 0 for none. _changedPos records
    // where the element was put, so that the next placement can compare it with the position
    // layout computes.
    _offsetChanged = v ? (absolute ? 1 : -1) : 0;
    _changedPos = pos() + diff;
}

void Element::spatiumChanged(double oldValue, double newValue)
{
    // The offset is stored in absolute units and has to be scaled to stay the same in spatium
    // units: 10 at a spatium of 5 becomes 12 at 6. The old value must not be 0.
    if (offsetIsSpatiumDependent()) {
        _offset *= (newValue / oldValue);
    }
}

void Element::localSpatiumChanged(double oldValue, double newValue)
{
    if (offsetIsSpatiumDependent()) {
        _offset *= (newValue / oldValue);
    }
}

// ---------------------------------------------------------------------------
// time
// ---------------------------------------------------------------------------

Fraction Element::tick() const
{
    // Starts at the parent, so the classes listed here have to supply their own tick. An element
    // with none of them above it is at 0.
    for (const Element* e = _parent; e; e = e->parent()) {
        switch (e->type()) {
        case ElementType::SEGMENT:
        case ElementType::MEASURE:
        case ElementType::HBOX:
        case ElementType::VBOX:
        case ElementType::TBOX:
        case ElementType::FBOX:
            return e->tick();
        default:
            break;
        }
    }
    return Fraction(0, 1);
}

Fraction Element::rtick() const
{
    // Only a segment has a position within its measure; an element attached directly to a measure
    // gives 0.
    for (const Element* e = _parent; e; e = e->parent()) {
        if (e->type() == ElementType::SEGMENT) {
            return e->rtick();
        }
    }
    return Fraction(0, 1);
}

Fraction Element::beat() const
{
    const int t = tick().ticks();
    const TimeSigMap* sigmap = _score->sigmap();
    int bar = 0;
    int beat = 0;
    int ticks = 0;
    sigmap->tickValues(t, &bar, &beat, &ticks);
    // The result counts beats from 1 with the rest as a fraction. With 480 ticks to a beat, beat
    // index 1 and 240 ticks left over give (2 * 480 + 240) / 480, reduced to 5/2.
    const int ticksPerBeat = ticks_beat(std::abs(sigmap->timesig(t).timesig().denominator()));
    return Fraction((beat + 1) * ticksPerBeat + ticks, ticksPerBeat).reduced();
}

// ---------------------------------------------------------------------------
// staff
// ---------------------------------------------------------------------------

Staff* Element::staff() const
{
    // Track -1 means that the element belongs to no staff; part() and staffType() then return null
    // as well.
    if (_track == -1 || !_score) {
        return nullptr;
    }
    return _score->staff(staffIdx());
}

Part* Element::part() const
{
    const Staff* st = staff();
    return st ? st->part() : nullptr;
}

const StaffType* Element::staffType() const
{
    const Staff* st = staff();
    return st ? st->staffTypeForElement(this) : nullptr;
}

bool Element::onTabStaff() const
{
    const StaffType* st = staffType();
    return st && st->group() == StaffGroup::TAB;
}

void Element::remove(Element* e)
{
    // Reaching this ends the program: a class that holds children must handle their removal
    // itself.
    qFatal("Element: cannot remove %s from %s", e->name(), name());
}

void Element::change(Element* o, Element* n)
{
    // The old child goes first, so a class with room for a single child of that type has the place
    // free when the new one is added.
    remove(o);
    add(n);
}

// ---------------------------------------------------------------------------
// appearance
// ---------------------------------------------------------------------------

QColor Element::curColor() const
{
    return curColor(visible());
}

QColor Element::curColor(bool isVisible) const
{
    return curColor(isVisible, color());
}

QColor Element::curColor(bool isVisible, QColor normalColor) const
{
    // The order of the tests is the priority. Printing comes first, so selection, drop and hidden
    // colours do not reach paper, and the default colour prints as black.
    if (_score && _score->printing()) {
        return normalColor == Canzo::defaultColor ? QColor(Qt::black) : normalColor;
    }
    if (flag(ElementFlag::DROP_TARGET)) {
        return Canzo::dropColor;
    }
    // a note the sequencer marks as sounding is painted as selected
    const bool marked = type() == ElementType::NOTE && static_cast<const Note*>(this)->mark();
    if (selected() || marked) {
        // Each voice has its own selection colour. An element without a track has no voice and
        // uses the first colour.
        const QColor c = Canzo::selectColor[_track == -1 ? 0 : voice()];
        if (isVisible) {
            return c;
        }
        // A hidden selected element gets its colour moved 60 percent of the way to white: a
        // component of 0 becomes 153 and 255 stays 255.
        auto lighter = [](int v) { return int((255 - v) * 0.6 + v); };
        return QColor(lighter(c.red()), lighter(c.green()), lighter(c.blue()), 255);
    }
    if (!isVisible) {
        return Qt::gray;
    }
    return normalColor;
}

double Element::magS() const
{
    // Symbols have scale 1 at a spatium of 25 and magnification 1; a spatium of 50 doubles them.
    return mag() * (_score->spatium() / 25.0);
}

int Element::z() const
{
    // -1 marks an order not set yet. It is filled in on first use, when the virtual type() gives
    // the real class, which a constructor of this base could not get.
    if (_z == -1) {
        _z = int(type()) * 100;
    }
    return _z;
}

double Element::spatium() const
{
    // Elements that belong to the whole system, or hang on one that does, use the score's spatium,
    // so a small staff does not shrink them. Others follow the size of their staff.
    const bool system = systemFlag() || (_parent && _parent->systemFlag());
    const Staff* st = system ? nullptr : staff();
    return st ? st->spatium(this) : _score->spatium();
}

bool Element::concertPitch() const
{
    return _score->styleB(Sid::concertPitch);
}

double Element::styleP(Sid idx) const
{
    return _score->styleP(idx);
}

// ---------------------------------------------------------------------------
// symbols
// ---------------------------------------------------------------------------

QRectF Element::symBbox(SymId id) const
{
    // The symbol helpers from here on measure and draw at magS(), so the box found in layout fits
    // the painted symbol unless a drawing call passes a further scale.
    return _score->scoreFont()->bbox(id, magS());
}

QRectF Element::symBbox(const std::vector<SymId>& s) const
{
    return _score->scoreFont()->bbox(s, magS());
}

double Element::symWidth(SymId id) const
{
    return symBbox(id).width();
}

double Element::symHeight(SymId id) const
{
    return symBbox(id).height();
}

double Element::symAdvance(SymId id) const
{
    return _score->scoreFont()->advance(id, magS());
}

void Element::drawSymbol(SymId id, QPainter* p, const QPointF& o, qreal scale) const
{
    _score->scoreFont()->draw(id, p, magS() * scale, o);
}

void Element::drawSymbol(SymId id, QPainter* p, const QPointF& o, int n) const
{
    _score->scoreFont()->draw(id, p, magS(), o, n);
}

void Element::drawSymbols(const std::vector<SymId>& s, QPainter* p, const QPointF& o, qreal scale) const
{
    // The extra scale comes on top of magS(); a box measured with symBbox() has to be scaled by
    // the caller in the same way.
    _score->scoreFont()->draw(s, p, magS() * scale, o);
}

void Element::drawSymbols(const std::vector<SymId>& s, QPainter* p, const QPointF& o, const QSizeF& scale) const
{
    _score->scoreFont()->draw(s, p, scale * magS(), o);
}

double Element::symWidth(const std::vector<SymId>& s) const
{
    return _score->scoreFont()->width(s, magS());
}

QPointF Element::symStemDownNW(SymId id) const
{
    return _score->scoreFont()->stemDownNW(id, magS());
}

QPointF Element::symStemUpSE(SymId id) const
{
    return _score->scoreFont()->stemUpSE(id, magS());
}

QPointF Element::symStemDownSW(SymId id) const
{
    return _score->scoreFont()->stemDownSW(id, magS());
}

QPointF Element::symStemUpNW(SymId id) const
{
    return _score->scoreFont()->stemUpNW(id, magS());
}

QPointF Element::symCutOutNE(SymId id) const
{
    return _score->scoreFont()->cutOutNE(id, magS());
}

QPointF Element::symCutOutNW(SymId id) const
{
    return _score->scoreFont()->cutOutNW(id, magS());
}

QPointF Element::symCutOutSE(SymId id) const
{
    return _score->scoreFont()->cutOutSE(id, magS());
}

QPointF Element::symCutOutSW(SymId id) const
{
    return _score->scoreFont()->cutOutSW(id, magS());
}

bool Element::symIsValid(SymId id) const
{
    return _score->scoreFont()->sym(id).isValid();
}

// ---------------------------------------------------------------------------
// file I/O
// ---------------------------------------------------------------------------

void Element::write(XmlWriter& xml) const
{
    xml.stag(this);
    writeProperties(xml);
    xml.etag();
}

void Element::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        // A true result means that the child has been read to its end; a false one leaves it to
        // unknown(). An override has to keep to this, or the reader loses its place among the
        // siblings.
        if (!readProperties(e)) {
            e.unknown();
        }
    }
}

// The generic properties. Linked copies record where their main element is:
// the main element writes "linkedMain", every other copy "linked" with the
// main element's location relative to its own and, when several main
// elements share that location, how far the reader's count is off.
void Element::writeProperties(XmlWriter& xml) const
{
    // the element's own switch, whatever the score's style says
    const bool autoplaceEnabled = !_score || _score->styleB(Sid::autoplaceEnabled);
    // autoplace() gives false for the whole score while the style is off, and the property would
    // be written for elements that never changed it. The style is therefore switched on for this
    // one write and must be switched back straight after.
    if (!autoplaceEnabled) {
        _score->style().set(Sid::autoplaceEnabled, true);
    }
    writeProperty(xml, Pid::AUTOPLACE);
    if (!autoplaceEnabled) {
        _score->style().set(Sid::autoplaceEnabled, false);
    }

    LinkedElements* le = links();
    // A group of one has nothing to refer to, and clipboard data leaves links out because the
    // element it names may not exist where it is pasted.
    if (le && le->size() > 1 && !xml.clipboardMode()) {
        writeLinks(xml);
    }

    // The track is written only where it differs from the one the writer is in, unless the writer
    // asks for it. A reader that finds none keeps the track it assumes.
    if (_track != -1 && type() != ElementType::BEAM && (xml.writeTrack() || _track != xml.currentTrack())) {
        xml.tag("track", _track + xml.trackOffset());
    }
    if (xml.writePosition()) {
        xml.tag(Pid::POSITION, QVariant::fromValue(rtick()));
    }
    if (_tag != 1 && _score) {
        // _tag is a mask with one bit per layer, and bit i has the name at index i: a value of 4
        // is written with the name at index 2. The value 1 is the default and is not written.
        for (int i = 1; i < 32; ++i) {
            if (_tag == (1 << i)) {
                xml.tag("tag", _score->layerTags()[i]);
                break;
            }
        }
    }
    for (Pid id : { Pid::OFFSET, Pid::COLOR, Pid::VISIBLE, Pid::Z, Pid::PLACEMENT }) {
        // Styled properties are left out here, also when their value differs from the style.
        if (propertyFlags(id) == PropertyFlags::NOSTYLE) {
            writeProperty(xml, id);
        }
    }
}

void Element::writeLinks(XmlWriter& xml) const
{
    LinkedElements* le = links();
    if (Canzo::debugMode) {
        xml.tag("lid", le->lid());
    }
    // The main element is the one the others refer to. readLinks() has to come to the same
    // location and count as this method, so a change here needs its counterpart there.
    const Element* me = static_cast<const Element*>(le->mainElement());
    // the reader places the element in the voice being read: its own track,
    // written after its links, may be another
    Location thisLoc = Location::positionForElement(this);
    if (xml.currentTrack() >= 0) {
        thisLoc.setTrack(xml.currentTrack());
    }
    // Four tracks make a staff, so current track 6 means staff 1. Outside a track the element's
    // own staff is used.
    Staff* s = xml.currentTrack() >= 0 ? _score->staff(xml.currentTrack() / 4) : staff();
    if (!s) {
        qWarning("Element::writeProperties: linked element's staff not found (%s)", name());
    }
    if (me == this) {
        // The main element only marks itself and records its location and its index there. Copies
        // written later look the record up by link id.
        xml.tagE("linkedMain");
        const int index = xml.assignLocalIndex(thisLoc);
        xml.linkMains().insert(le->lid(), { thisLoc, index });
        return;
    }

    xml.stag("linked");
    // The reader searches the master score by default for a staff linked to it; this note sends it
    // to the copy's own score instead.
    if (!me->score()->isMaster()) {
        if (me->score() == _score) {
            xml.tag("score", "same");
        } else {
            qWarning("Element::writeProperties: linked elements belong to different scores but none of them "
                     "is master score: (%s lid=%d)", name(), le->lid());
        }
    }
    // The copy's staff is replaced by the main staff before the comparison. A copy at the same
    // spot as its main element then needs no location, even if the staves have different numbers.
    if (s && s->links()) {
        const Staff* mainStaff = static_cast<const Staff*>(s->links()->mainElement());
        thisLoc.setStaff(mainStaff->idx());
    }
    // where the main element was written, as the reader found it there
    const auto written = xml.linkMains().constFind(le->lid());
    const bool mainWritten = written != xml.linkMains().constEnd();
    // If the main element has not been written by this writer, its location is worked out from the
    // element itself.
    const Location mainLoc = mainWritten ? written->location : Location::positionForElement(me);
    if (mainLoc != thisLoc) {
        Location rel = mainLoc;
        rel.toRelative(thisLoc);
        rel.write(xml);
    }
    // The reader counts elements at the main location by itself, and this call makes the same
    // count. Only a difference is written: main index 0 against a count of 1 gives -1.
    const int guessedLocalIndex = xml.assignLocalIndex(mainLoc);
    const int indexDiff = (mainWritten ? written->index : 0) - guessedLocalIndex;
    if (indexDiff != 0) {
        xml.tag("indexDiff", indexDiff);
    }
    xml.etag();
}

bool Element::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    // These four are tried first; readProperty() consumes the tag if it matches, and the || chain
    // stops there.
    if (readProperty(tag, e, Pid::SIZE_SPATIUM_DEPENDENT)
        || readProperty(tag, e, Pid::OFFSET)
        || readProperty(tag, e, Pid::MIN_DISTANCE)
        || readProperty(tag, e, Pid::AUTOPLACE)) {
        return true;
    }
    if (tag == "track") {
        // a file's track lies within its score; pasted tracks are checked by the paste
        const qint64 t = qint64(e.readInt()) + e.trackOffset();
        if (e.pasteMode() || !ScoreLoad::loading() || e.inBounds("track", t, 0, _score->ntracks() - 1)) {
            setTrack(int(t));
        }
    } else if (tag == "color") {
        setColor(e.readColor());
    } else if (tag == "visible") {
        setVisible(e.readInt());
    } else if (tag == "selected") {
        // The value is consumed and dropped, as a selection is not restored from a file.
        e.readInt();
    } else if (tag == "linked" || tag == "linkedMain") {
        readLinks(e);
    } else if (tag == "lid") {
        readLinkId(e);
    } else if (tag == "tick") {
        // This moves the reader's position and not the element, whose tick comes from its parents.
        // Negative ticks are ignored.
        const int val = e.readInt();
        if (val >= 0) {
            e.setTick(_score->fileTickToFraction(val, e));
        }
    } else if (tag == "pos") {
        // Another name for the offset, which propertyId() accepts too.
        readProperty(e, Pid::OFFSET);
    } else if (tag == "voice") {
        const int v = e.readInt();
        if (e.inBounds("voice", v, 0, VOICES - 1)) {
            // The staff part of the track stays and only the voice changes: track 5 with voice 3
            // becomes 4 + 3 = 7.
            setTrack((_track / VOICES) * VOICES + v);
        }
    } else if (tag == "tag") {
        const QString val(e.readElementText());
        // A name that is not among the score's layers leaves the element on its present layer.
        for (int i = 1; i < 32; ++i) {
            if (_score->layerTags()[i] == val) {
                _tag = 1 << i;
                break;
            }
        }
    } else if (readProperty(tag, e, Pid::PLACEMENT)) {
    } else if (tag == "z") {
        setZ(e.readInt());
    } else {
        return false;
    }
    return true;
}

void Element::readLinks(XmlReader& e)
{
    Staff* s = staff();
    // The element may have no track yet when its links are read, so the reader's current track
    // stands in for it.
    if (!s) {
        s = _score->staff((e.track() + e.trackOffset()) / 4);
        if (!s) {
            qWarning("Element::readProperties: linked element's staff not found (%s)", name());
            // The subtree is skipped before returning, so that the reader goes on with the next
            // sibling.
            e.skipCurrentElement();
            return;
        }
    }
    // The main element starts the group and registers it under its staff, where getLink() finds it
    // for copies read later.
    if (e.name() == "linkedMain") {
        LinkedElements* le = new LinkedElements(_score);
        le->append(this);
        setLinks(le);
        e.addLink(s, le);
        e.skipCurrentElement();
        return;
    }

    Location loc = e.location(true);
    // a staff without linked copies has its main elements in its own score
    bool isMaster = _score->isMaster();
    // The counterpart of the staff replacement in writeLinks(): the search runs at the main staff,
    // in the score that staff belongs to.
    if (s->links()) {
        if (const Staff* mainStaff = static_cast<const Staff*>(s->links()->mainElement())) {
            loc.setStaff(mainStaff->idx());
            isMaster = mainStaff->score()->isMaster();
        }
    }
    // Without a location child the main element is at the same place as this one, apart from the
    // staff set above.
    Location mainLoc = loc;
    int localIndexDiff = 0;
    while (e.readNextStartElement()) {
        const QStringRef ntag(e.name());
        if (ntag == "score") {
            const QString val(e.readElementText());
            if (val == "same") {
                isMaster = _score->isMaster();
            }
        } else if (ntag == "location") {
            // The stored location is a difference from this element's, so it has to be read into a
            // relative location and then made absolute against loc.
            mainLoc = Location::relative();
            mainLoc.read(e);
            mainLoc.toAbsolute(loc);
        } else if (ntag == "indexDiff") {
            localIndexDiff = e.readInt();
        } else {
            e.unknown();
        }
    }
    if (LinkedElements* link = e.getLink(isMaster, mainLoc, localIndexDiff, type())) {
        ScoreElement* linked = link->mainElement();
        // A damaged file can lead to an element of another type; linking the two would make later
        // changes to one reach the wrong class.
        if (linked && linked->type() == type()) {
            linkTo(linked);
        } else if (linked) {
            qWarning("Element::readProperties: linked elements have different types: %s, %s. "
                     "Input file corrupted?", name(), linked->name());
        }
    }
    // A failed lookup is reported only. The element stays in the score without links and reading
    // goes on.
    if (!links()) {
        qWarning("Element::readProperties: could not link %s at staff %d", name(), mainLoc.staff() + 1);
    }
}

// Link ids of files up to version 3.00: copies with one id form a group.
void Element::readLinkId(XmlReader& e)
{
    if (_score->cvcVersion() > 300) {
        e.skipCurrentElement();
        return;
    }
    const int id = e.readInt();
    // The first element with an id creates the group, and later ones with the same id join it.
    LinkedElements* le = e.linkIds().value(id);
    if (!le) {
        le = new LinkedElements(_score, id);
        e.linkIds().insert(id, le);
    }
    le->append(this);
    setLinks(le);
}

// A child that names no element type abandons its "Element".
ElementType Element::readType(XmlReader& e, QPointF* dragOffset, Fraction* duration)
{
    // On success the reader stands on the start tag of the element itself, so the caller can
    // create it and call read() at once. The drag offset and duration are picked up on the way and
    // must come before it; without their tags the caller's values stay unchanged.
    while (e.readNextStartElement()) {
        if (e.name() != "Element") {
            e.unknown();
            continue;
        }
        while (e.readNextStartElement()) {
            const QStringRef tag(e.name());
            if (tag == "dragOffset") {
                *dragOffset = e.readPoint();
            } else if (tag == "duration") {
                *duration = e.readFraction();
            } else {
                const ElementType type = name2type(tag, true);
                if (type != ElementType::INVALID) {
                    return type;
                }
                e.unknown();
                e.skipCurrentElement();
                break;
            }
        }
    }
    return ElementType::INVALID;
}

// The caller owns the new element, which has no parent yet. Types created only by their owners
// give null, so callers have to check the result.
Element* Element::create(ElementType type, Score* score)
{
    switch (type) {
    case ElementType::SYMBOL:            return new Symbol(score, ElementFlag::MOVABLE);
    case ElementType::INSTRUMENT_NAME:   return new InstrumentName(score);
    case ElementType::BAR_LINE:          return new BarLine(score);
    case ElementType::CLEF:              return new Clef(score);
    case ElementType::KEY_SIG:           return new KeySig(score);
    case ElementType::TIME_SIG:          return new TimeSig(score);
    case ElementType::BREATH:            return new Breath(score);
    case ElementType::ARTICULATION:      return new Articulation(score);
    case ElementType::FERMATA:           return new Fermata(score);
    case ElementType::FINGERING:         return new Fingering(score, ElementFlag(0x10));
    case ElementType::INSTRUMENT_CHANGE: return new InstrumentChange(score);
    case ElementType::BEND:              return new Bend(score);
    case ElementType::LAYOUT_BREAK:      return new LayoutBreak(score);
    case ElementType::STAFF_STATE:       return new StaffState(score);
    case ElementType::IMAGE:             return new Image(score);
    case ElementType::MEASURE:           return new Measure(score);
    case ElementType::TAB_DURATION_SYMBOL: return new TabDurationSymbol(score);
    case ElementType::FSYMBOL:           return new FSymbol(score);
    case ElementType::BRACKET:           return new Bracket(score);
    case ElementType::HBOX:              return new HBox(score);
    case ElementType::VBOX:              return new VBox(score);
    case ElementType::TBOX:              return new TBox(score);
    case ElementType::FBOX:              return new FBox(score);
    case ElementType::ACCIDENTAL:        return new Accidental(score);
    case ElementType::ARPEGGIO:           return new Arpeggio(score);
    case ElementType::STEM:               return new Stem(score);
    case ElementType::CHORD_LINE:         return new ChordLine(score);
    case ElementType::LYRICS:             return new Lyrics(score);
    case ElementType::TREMOLO:            return new Tremolo(score);
    case ElementType::CHORD:              return new Chord(score);
    case ElementType::REST:               return new Rest(score);
    case ElementType::SPACER:            return new Spacer(score);
    case ElementType::NOTE:              return new Note(score);
    case ElementType::NOTE_DOT:          return new NoteDot(score);
    case ElementType::NOTE_HEAD:         return new NoteHead(score, ElementFlag::MOVABLE);
    case ElementType::TIE:               return new Tie(score);
    case ElementType::GLISSANDO:         return new Glissando(score);
    case ElementType::ICON: {
        Icon* icon = new Icon(score);
        icon->setIconType(-1);   // no icon type
        return icon;
    }
    case ElementType::TEXT:              return new Text(score);
    case ElementType::MEASURE_NUMBER:    return new MeasureNumber(score);
    case ElementType::MMREST_RANGE:      return new MMRestRange(score);
    case ElementType::SYSTEM_DIVIDER:    return new SystemDivider(score);
    case ElementType::AMBITUS:           return new Ambitus(score);
    case ElementType::REPEAT_MEASURE:    return new RepeatMeasure(score);
    case ElementType::DYNAMIC:           return new Dynamic(score);
    case ElementType::FIGURED_BASS:      return new FiguredBass(score);
    case ElementType::MARKER:            return new Marker(score);
    case ElementType::JUMP:              return new Jump(score);
    case ElementType::TEMPO:             return new TempoText(score);
    case ElementType::STAFF_TEXT:        return new StaffText(score);
    case ElementType::SYSTEM_TEXT:       return new SystemText(score);
    case ElementType::REHEARSAL_MARK:    return new RehearsalMark(score);
    case ElementType::STAFF_TYPE_CHANGE: return new StaffTypeChange(score);
    case ElementType::HARMONY:           return new Harmony(score);
    case ElementType::FRET_DIAGRAM:      return new FretDiagram(score);
    case ElementType::TREMOLO_BAR:       return new TremoloBar(score);
    case ElementType::VOLTA:             return new Volta(score);
    case ElementType::HAIRPIN:           return new Hairpin(score);
    case ElementType::OTTAVA:            return new Ottava(score);
    case ElementType::PEDAL:             return new Pedal(score);
    case ElementType::TRILL:             return new Trill(score);
    case ElementType::LET_RING:          return new LetRing(score);
    case ElementType::VIBRATO:           return new Vibrato(score);
    case ElementType::PALM_MUTE:         return new PalmMute(score);
    case ElementType::TEXT_LINE:         return new TextLine(score, false);
    case ElementType::NOTE_LINE:         return new NoteLine(score);
    case ElementType::SLUR:              return new Slur(score);
    case ElementType::OSSIA:             return new Ossia(score);
    case ElementType::BAGPIPE_EMBELLISHMENT: return new BagpipeEmbellishment(score);
    case ElementType::STICKING:          return new Sticking(score);
    default:
        // elements whose owners create them
        return nullptr;
    }
}

// A name that stands for no type ends in null through create().
Element* Element::name2Element(const QStringRef& name, Score* score)
{
    return create(name2type(name, true), score);
}

// ---------------------------------------------------------------------------
// automatic placement
// ---------------------------------------------------------------------------

// Layout pushes an element placed above or below its staff away from what the
// staff's skyline holds in the system until it keeps its min distance. A
// user's drag or offset edit leaves a pending change (absolute or relative)
// that the next placement turns into properties: a new offset, a new min
// distance, or a flipped placement.

double Element::rebaseOffset(bool nox)
{
    // Turns the pending change into properties as far as it can. The result is the vertical part
    // still open, which rebaseMinDistance() needs: the y difference for a relative change, 0 when
    // the offset has already taken it in.
    const QPointF p = pos();
    const double yp = _changedPos.y() - p.y();
    const double xp = nox ? 0.0 : _changedPos.x() - p.x();
    const QPointF off = offset();

    const Staff* st = staff();
    // Children of notes and rests are excluded, since their y does not count from the staff, and
    // so are elements whose placement cannot be styled.
    const bool onStaff = st && _parent && _parent->type() != ElementType::NOTE
                         && _parent->type() != ElementType::REST;
    if (onStaff && propertyFlags(Pid::PLACEMENT) != PropertyFlags::NOSTYLE) {
        // line segments have no class yet: every element is its own single piece
        Element* e = this;
        const bool single = true;
        const double top = bbox().y() + _changedPos.y();
        const double h = st->height();
        const bool above = e->placeAbove();
        bool flip = false;
        double d = 0.0;
        // An element placed above whose top was put below the staff's bottom line changes sides,
        // and so does one placed below whose bottom edge is above the top line. One that still
        // touches the staff keeps its side.
        if (above && top > h && single) {
            flip = true;
            d = -h;
        } else if (!above && top + bbox().height() < 0.0 && single) {
            flip = true;
            d = h;
        }
        if (flip) {
            // The offset and _pos get opposite shifts of one staff height, so they cancel out:
            // with a height of 20, an element going from above to below gets -20 in the offset and
            // 20 in _pos.
            undoChangeProperty(Pid::OFFSET, QPointF(off.x() + xp, off.y() + d + yp));
            // The offset now holds the whole change, so a relative change counts as absolute from
            // here on.
            _offsetChanged = 1;
            _pos.ry() -= d;
            PropertyFlags pf = e->propertyFlags(Pid::PLACEMENT);
            // A flag that still says styled would let the style take the placement back.
            if (pf == PropertyFlags::STYLED) {
                pf = PropertyFlags::UNSTYLED;
            }
            e->undoChangeProperty(Pid::PLACEMENT, int(above ? Placement::BELOW : Placement::ABOVE), pf);
            // The minimum distance was chosen for the other side of the staff and would push the
            // element away from its new place.
            undoResetProperty(Pid::MIN_DISTANCE);
            return 0.0;
        }
    }

    if (_offsetChanged == 1) {
        undoChangeProperty(Pid::OFFSET, QPointF(off.x() + xp, off.y() + yp));
        _offsetChanged = 1;
        undoResetProperty(Pid::MIN_DISTANCE);
        return 0.0;
    }
    // A relative change leaves the offset alone and is passed back for the distance step.
    undoResetProperty(Pid::MIN_DISTANCE);
    return yp;
}

bool Element::rebaseMinDistance(double& md, double& yd, double sp, double rebase, bool above, bool fix)
{
    // yd comes in as the push the caller is about to apply and goes out corrected. A true result
    // means that the offset was moved by rebase and the caller must move its own box too. md comes
    // in absolute units and is converted to spatium units where a new distance is stored.
    PropertyFlags pf = propertyFlags(Pid::MIN_DISTANCE);
    if (pf == PropertyFlags::STYLED) {
        pf = PropertyFlags::UNSTYLED;
    }
    if (fix) {
        // the chosen position overlaps the staff: stay there
        undoChangeProperty(Pid::MIN_DISTANCE, QVariant::fromValue(Spatium(-999.0)), pf);
        yd = 0.0;
        return false;
    }
    const double diff = _changedPos.y() - (pos().y() + yd);
    if (!isStyled(Pid::MIN_DISTANCE)) {
        // The new distance is the one that would need no push. Above the staff, md 10 and yd -4
        // leave 6, which at a spatium of 5 is stored as 1.2.
        md = (above ? md + yd : md - yd) / sp;
        undoChangeProperty(Pid::MIN_DISTANCE, QVariant::fromValue(Spatium(md)), pf);
        yd += diff;
        return false;
    }
    // The offset already puts the element where the user wants it, so the push is cancelled and
    // the distance lowered to match, or the next layout would push it again.
    if (_offsetChanged == 1) {
        md = (above ? md + yd : md - yd) / sp;
        undoChangeProperty(Pid::MIN_DISTANCE, QVariant::fromValue(Spatium(md)), pf);
        yd = 0.0;
        return false;
    }
    // y grows downward, so above the staff a positive difference is a move toward it. The distance
    // shrinks by that amount, and the offset takes the rebase.
    if ((above && diff > 0.0) || (!above && diff < 0.0)) {
        // moved closer to the staff than the automatic position
        const QPointF off = offset();
        undoChangeProperty(Pid::OFFSET, QPointF(off.x(), off.y() + rebase));
        md = (above ? md - diff : md + diff) / sp;
        undoChangeProperty(Pid::MIN_DISTANCE, QVariant::fromValue(Spatium(md)), pf);
        yd = 0.0;
        return true;
    }
    return false;
}

namespace {

// The system of a measure base, or null before layout.
System* systemOf(Element* m)
{
    Element* s = m ? m->parent() : nullptr;
    return (s && s->type() == ElementType::SYSTEM) ? static_cast<System*>(s) : nullptr;
}

// The first staff shown in the system; the staff count when none is.
int firstVisibleStaff(const System* system)
{
    const std::vector<SysStaff*>& staves = system->staves();
    for (size_t i = 0; i < staves.size(); ++i) {
        if (staves[i]->show()) {
            return int(i);
        }
    }
    return int(staves.size());
}

// The canvas y of a staff of the system.
double staffCanvasYpage(const System* system, int staffIdx)
{
    const SysStaff* ss = system->staff(staffIdx);
    // A staff missing from the system falls back to the system's own y.
    return system->canvasPos().y() + (ss ? ss->y() : 0.0);
}

}  // namespace

void Element::autoplaceSegmentElement(bool above, bool add)
{
    double rebase = 0.0;
    if (_offsetChanged != 0) {
        // This also runs with autoplacement off, since a pending change has to become a property
        // either way.
        rebase = rebaseOffset();
    }
    Element* s = _parent;
    Element* m = s ? s->parent() : nullptr;
    System* system = systemOf(m);
    if (autoplace() && system && isTextBase() && system->width() > 0.0) {
        // a text stays within its laid out line, its start first
        const double x0 = m->x() + s->x() + x() + bbox().left();
        // The shift first pulls the right edge in, then gives the left edge the last word. In a
        // width of 100, a box from 90 to 110 moves by -10; a box of width 120 starting at 0 does
        // not move, so its start stays in view.
        const double shift = std::max(-x0, std::min(0.0, system->width() - (x0 + bbox().width())));
        if (shift != 0.0) {
            move(QPointF(shift, 0.0));
        }
    }
    if (autoplace() && system) {
        double sp = _score->spatium();
        int si = staffIdx();
        // A system-wide element is placed against the first staff shown, as its own may be hidden.
        // If none is shown, the index equals the staff count, fails the check, and the element's
        // own staff is used.
        if (systemFlag()) {
            const int fvs = firstVisibleStaff(system);
            if (fvs >= 0 && fvs < _score->nstaves()) {
                si = fvs;
            }
        } else if (const Staff* st = staff()) {
            // On a staff of another size the minimum distance scales with the staff.
            sp *= st->mag(this);
        }
        double md = minDistance().val() * sp;
        SysStaff* ss = system->staff(si);
        if (ss) {
            // The box is moved into the system's coordinates, in which the skylines are compared
            // with it.
            QRectF r = bbox().translated(m->pos() + s->pos() + pos());
            if (const StaffType* stt = staffType()) {
                r.translate(0.0, sp * stt->yoffset().val());
            }
            // a dynamic keeps clear of what stands just beside it too: an
            // accent right after "mp" reads as part of it
            const double pad = type() == ElementType::DYNAMIC ? 0.25 * sp : 0.0;
            double d;
            // Above the staff the bottom edge is measured against the north skyline, below it the
            // top edge against the south one. The distance is negative while there is a gap.
            if (above) {
                SkylineLine k(false);
                k.add(r.x() - pad, r.bottom(), r.width() + 2.0 * pad);
                d = k.minDistance(ss->skyline().north());
            } else {
                SkylineLine k(true);
                k.add(r.x() - pad, r.top(), r.width() + 2.0 * pad);
                d = ss->skyline().south().minDistance(k);
            }
            // With a minimum of 5 and a gap of 3, d is -3 and the element moves by 2, upward if it
            // is above the staff. At a gap of 5 or more it stays.
            if (d > -md) {
                double yd = d + md;
                if (above) {
                    yd = -yd;
                }
                if (_offsetChanged != 0) {
                    const Staff* st = _score->staff(si);
                    const double h = st ? st->height() : 0.0;
                    // The chosen place overlaps the staff when an element above reaches past the
                    // top line at y 0, or one below starts before the bottom line at h.
                    const bool fix = above ? r.bottom() + rebase > 0.0 : h > r.top() + rebase;
                    if (rebaseMinDistance(md, yd, sp, rebase, above, fix)) {
                        r.translate(0.0, rebase);
                    }
                }
                // The push goes into _pos and not into the user's offset, so layout can repeat it
                // without an undo command.
                _pos.ry() += yd;
                r.translate(0.0, yd);
            }
            // Once in the skyline, the element is an obstacle for those placed after it; the order
            // of placement decides which one gives way.
            if (add && addToSkyline()) {
                ss->skyline().add(r);
            }
        }
    }
    // Cleared on every path, so that one edit is applied by one placement only.
    setOffsetChanged(false, true, QPointF());
}

void Element::autoplaceMeasureElement(bool above, bool add)
{
    double rebase = 0.0;
    // The steps match autoplaceSegmentElement(), with the measure as direct parent. A change to
    // the distance rules there usually belongs here too.
    if (_offsetChanged != 0) {
        rebase = rebaseOffset();
    }
    Element* m = _parent;
    System* system = systemOf(m);
    if (autoplace() && system) {
        const double sp = _score->spatium();
        const int si = staffIdx();
        double md = minDistance().val() * sp;
        SysStaff* ss = system->staff(si);
        if (ss) {
            // The full shape is compared instead of one rectangle, so an element with gaps or
            // steps can sit closer to what is beside it.
            Shape sh = shape().translated(m->pos() + pos());
            double d;
            if (above) {
                SkylineLine k(false);
                k.add(sh);
                d = k.minDistance(ss->skyline().north());
            } else {
                SkylineLine k(true);
                k.add(sh);
                d = ss->skyline().south().minDistance(k);
            }
            if (d > -md) {
                double yd = d + md;
                if (above) {
                    yd = -yd;
                }
                if (_offsetChanged != 0) {
                    const Staff* st = _score->staff(si);
                    const double h = st ? st->height() : 0.0;
                    const bool fix = above ? sh.bottom() + rebase > 0.0 : h > sh.top() + rebase;
                    if (rebaseMinDistance(md, yd, sp, rebase, above, fix)) {
                        sh.translateY(rebase);
                    }
                }
                _pos.ry() += yd;
                sh.translateY(yd);
            }
            if (add && addToSkyline()) {
                ss->skyline().add(sh);
            }
        }
    }
    setOffsetChanged(false, true, QPointF());
}

bool Element::isUserModified() const
{
    for (const StyledProperty& p : *styledProperties()) {
        const QVariant val = getProperty(p.pid);
        const QVariant def = propertyDefault(p.pid);
        if (propertyType(p.pid) == PropertyValueType::REAL_SP) {
            // Spatium values may have been through scaling and text conversion, so a difference up
            // to 0.0001 counts as none.
            if (std::fabs(val.toDouble() - def.toDouble()) > 0.0001) {
                return true;
            }
        } else if (val != def) {
            return true;
        }
    }
    for (Pid id : { Pid::VISIBLE, Pid::OFFSET, Pid::COLOR, Pid::Z, Pid::AUTOPLACE }) {
        if (getProperty(id) != propertyDefault(id)) {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// dragging and edit mode
// ---------------------------------------------------------------------------

// A drag records the offset and the autoplacement switch at its start and
// turns their changes into undo commands at its end, so that one drag is
// one undo step whatever the number of drag steps.

std::unique_ptr<ElementGroup> Element::getDragGroup(std::function<bool(const Element*)>)
{
    // A plain element is dragged alone.
    return std::make_unique<SingleElementGroup>(this);
}

void Element::startDrag(EditData& ed)
{
    if (!isMovable()) {
        return;
    }
    ElementEditData* eed = new ElementEditData();
    eed->e = this;
    // Both values are recorded before the Alt key switches autoplacement off; recorded afterwards,
    // the switch would not show as a change at the end of the drag.
    eed->pushProperty(Pid::OFFSET);
    eed->pushProperty(Pid::AUTOPLACE);
    eed->initOffset = offset();
    ed.addData(eed);
    if (ed.modifiers & Qt::AltModifier) {
        setAutoplace(false);
    }
}

double rasterSnap(double v, double sp, int raster)
{
    if (raster <= 0) {
        return v;
    }
    // The raster is the number of steps in a spatium. With a spatium of 10 and raster 4 a step is
    // 2.5, and 6 snaps to 2 steps, which is 5.
    const double step = sp / raster;
    return std::lrint(v / step) * step;
}

QPointF snappedDragOffset(const EditData& ed, const QPointF& start, double sp)
{
    // The total mouse movement is added to the offset at the start of the drag. Working from the
    // previous snapped value would swallow small movements or add up rounding.
    double x = start.x() + ed.delta.x();
    double y = start.y() + ed.delta.y();
    if (ed.hRaster) {
        x = rasterSnap(x, sp, Canzo::_hRaster);
    }
    if (ed.vRaster) {
        y = rasterSnap(y, sp, Canzo::_vRaster);
    }
    return QPointF(x, y);
}

QRectF Element::drag(EditData& ed)
{
    if (!isMovable()) {
        return QRectF();
    }
    const ElementEditData* eed = ed.getData(this);
    // Without data from startDrag() there is no starting offset, and the element stays put.
    if (!eed) {
        return QRectF();
    }
    // Taken before the move: the result joins the old and new areas, so that the caller can
    // repaint both.
    const QRectF r(canvasBoundingRect());

    setOffset(snappedDragOffset(ed, eed->initOffset, spatium()));
    setOffsetChanged(true, true, QPointF());

    // text stays on its page
    if (isTextBase()) {
        if (const Element* page = parent() ? parent()->findAncestor(ElementType::PAGE) : nullptr) {
            const QRectF t(canvasBoundingRect());
            const QRectF p(page->bbox().translated(page->canvasPos()));
            double dx = 0.0;
            double dy = 0.0;
            // If the text is larger than the page, the right and bottom edges win, since the left
            // and top ones are tested only when those fit.
            if (t.right() > p.right()) {
                dx = p.right() - t.right();
            } else if (t.left() < p.left()) {
                dx = p.left() - t.left();
            }
            if (t.bottom() > p.bottom()) {
                dy = p.bottom() - t.bottom();
            } else if (t.top() < p.top()) {
                dy = p.top() - t.top();
            }
            if (dx != 0.0 || dy != 0.0) {
                setOffset(offset() + QPointF(dx, dy));
            }
        }
    }
    return r | canvasBoundingRect();
}

void Element::endDrag(EditData& ed)
{
    if (!isMovable()) {
        return;
    }
    const ElementEditData* eed = ed.getData(this);
    if (!eed) {
        return;
    }
    for (const PropertyData& pd : eed->propertyData) {
        // The flags recorded at the start are put back before the old value is handed to the undo
        // step.
        setPropertyFlags(pd.id, pd.f);
        // a dragged element holds its own value
        const PropertyFlags f = pd.f == PropertyFlags::STYLED ? PropertyFlags::UNSTYLED : pd.f;
        _score->undoPropertyChanged(this, pd.id, pd.data, f);
    }
    // A dragged element belongs to the user and no longer counts as one that layout generated.
    setGenerated(false);
}

QVector<QLineF> Element::genericDragAnchorLines() const
{
    // The line runs from the anchor to the element on the canvas. The element must have a parent;
    // x is the sum over the ancestors, which leaves the element's own x out.
    double xp = 0.0;
    for (const Element* e = parent(); e; e = e->parent()) {
        xp += e->x();
    }
    double yp = 0.0;
    if (parent()->type() == ElementType::SEGMENT) {
        const Element* m = parent()->parent();
        const Element* s = m ? m->parent() : nullptr;
        if (s && s->type() == ElementType::SYSTEM) {
            const System* system = static_cast<const System*>(s);
            const int si = staffIdx();
            yp = staffCanvasYpage(system, si);
            // An element below the staff is anchored at the staff's lower edge.
            if (placeBelow()) {
                if (const SysStaff* ss = system->staff(si)) {
                    yp += ss->bbox().height();
                }
            }
        }
        if (const StaffType* st = staffType()) {
            yp += st->yoffset().val() * spatium();
        }
    } else {
        yp = parent()->canvasPos().y();
    }
    return { QLineF(QPointF(xp, yp), canvasPos()) };
}

void Element::startEdit(EditData& ed)
{
    // No property is recorded yet; that is left to startEditDrag(), as an edit may end without a
    // drag.
    ElementEditData* eed = new ElementEditData();
    eed->e = this;
    ed.addData(eed);
}

bool Element::edit(EditData& ed)
{
    // True tells the caller that the key has been used. The offset is set directly here, without
    // an undo command.
    if (ed.key == Qt::Key_Home) {
        setOffset(QPointF());
        return true;
    }
    return false;
}

void Element::startEditDrag(EditData& ed)
{
    // startEdit() normally left the data here, and it is reused, so one element does not get two
    // records in the same edit.
    ElementEditData* eed = ed.getData(this);
    if (!eed) {
        eed = new ElementEditData();
        eed->e = this;
        ed.addData(eed);
    }
    eed->pushProperty(Pid::OFFSET);
    eed->pushProperty(Pid::AUTOPLACE);
    if (ed.modifiers & Qt::AltModifier) {
        setAutoplace(false);
    }
}

void Element::editDrag(EditData& ed)
{
    // The area is refreshed before and after the move, because the old place has to be repainted
    // as well.
    _score->addRefresh(canvasBoundingRect());
    // evtDelta is the movement since the last event and adds to the current offset, unlike drag(),
    // which starts from the first offset with the total.
    setOffset(offset() + ed.evtDelta);
    setOffsetChanged(true, true, QPointF());
    _score->addRefresh(canvasBoundingRect());
}

void Element::endEditDrag(EditData& ed)
{
    ElementEditData* eed = ed.getData(this);
    if (!eed) {
        return;
    }
    bool changed = false;
    for (const PropertyData& pd : qAsConst(eed->propertyData)) {
        setPropertyFlags(pd.id, pd.f);
        const PropertyFlags f = pd.f == PropertyFlags::STYLED ? PropertyFlags::UNSTYLED : pd.f;
        if (_score->undoPropertyChanged(this, pd.id, pd.data, f)) {
            changed = true;
        }
    }
    // The record outlives this drag within the edit, so it is emptied; old values left in it would
    // be compared again at the end of the next drag.
    eed->propertyData.clear();
    // Only a real change takes the generated state away, and here it goes through undo together
    // with the values.
    if (changed) {
        undoChangeProperty(Pid::GENERATED, false);
    }
}

bool Element::nextGrip(EditData& ed) const
{
    // With three grips the steps go 0, 1, 2 and then back to 0; false reports the wrap, so that
    // the caller can leave the element.
    if (ed.curGrip + 1 < ed.grips) {
        ++ed.curGrip;
        return true;
    }
    ed.curGrip = 0;
    return false;
}

bool Element::prevGrip(EditData& ed) const
{
    // Stepping back from grip 0 lands on the last one and returns false.
    if (ed.curGrip - 1 < 0) {
        ed.curGrip = ed.grips - 1;
        return false;
    }
    --ed.curGrip;
    return true;
}

void Element::updateGrips(EditData& ed) const
{
    const QVector<QPointF> positions = gripsPositions();
    for (int i = 0; i < positions.size() && i < ed.grip.size(); ++i) {
        // translate() adds to the rectangle's present place, so the grips must be set around the
        // origin before this call.
        ed.grip[i].translate(positions[i]);
    }
}

void Element::drawEditMode(QPainter* p, EditData& ed)
{
    // In Qt a pen of width 0 is one pixel wide at any zoom.
    p->setPen(QPen(Canzo::defaultColor, 0.0, Qt::SolidLine));
    for (int i = 0; i < ed.grip.size(); ++i) {
        if (i == ed.curGrip) {
            p->setBrush(QBrush(Canzo::frameMarginColor, Qt::SolidPattern));
        } else {
            p->setBrush(Qt::NoBrush);
        }
        p->drawRect(ed.grip[i]);
    }
}

// ---------------------------------------------------------------------------
// single-element clipboard data
// ---------------------------------------------------------------------------

QByteArray Element::mimeData(const QPointF& dragOffset) const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    XmlWriter xml(_score, &buffer);
    // This keeps writeProperties() from adding links.
    xml.setClipboardMode(true);
    xml.stag("Element");
    // A note has no length of its own, so its chord's duration goes along for the drop.
    if (type() == ElementType::NOTE && parent()) {
        xml.tag("duration", static_cast<const DurationElement*>(parent())->ticks());
    }
    // Both extras must precede the element, because readType() stops at the first tag that names a
    // type.
    if (!dragOffset.isNull()) {
        xml.tag("dragOffset", dragOffset);
    }
    write(xml);
    xml.etag();
    // Text still held by the writer has to reach the buffer before its bytes are taken.
    xml.flush();
    buffer.close();
    return buffer.buffer();
}

Element* Element::readMimeData(Score* score, const QByteArray& data, QPointF* dragOffset, Fraction* duration)
{
    XmlReader e(data);
    const ElementType type = readType(e, dragOffset, duration);
    // Paste mode must be on before read(), which otherwise may test the track against the score's
    // range.
    e.setPasteMode(true);
    if (type == ElementType::INVALID) {
        return nullptr;
    }
    // The caller owns the result; it is null when the data holds no type that create() can build.
    Element* el = create(type, score);
    if (el) {
        el->read(e);
    }
    return el;
}

bool elementLessThan(const Element* e1, const Element* e2)
{
    if (e1->z() != e2->z()) {
        return e1->z() < e2->z();
    }
    // selected elements last, invisible ones first
    if (e1->selected() != e2->selected()) {
        return e2->selected();
    }
    if (e1->visible() != e2->visible()) {
        return e2->visible();
    }
    // With all else equal the higher track is drawn first, so lower tracks end up on top.
    return e1->track() > e2->track();
}

void sortForDrawing(QList<Element*>& elements)
{
    struct Keyed {
        int z;
        bool selected;
        bool visible;
        int track;
        Element* element;
    };
    // The keys are read once for an element instead of at each comparison. The order must stay the
    // same as in elementLessThan(); the stable sort also keeps equal elements in the order given.
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(elements.size()));
    for (Element* e : elements) {
        keyed.push_back({ e->z(), e->selected(), e->visible(), e->track(), e });
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.z != b.z) {
            return a.z < b.z;
        }
        if (a.selected != b.selected) {
            return b.selected;
        }
        if (a.visible != b.visible) {
            return b.visible;
        }
        return a.track > b.track;
    });
    for (int i = 0; i < elements.size(); ++i) {
        elements[i] = keyed[size_t(i)].element;
    }
}

void Element::scanElements(void* data, void (*func)(void*, Element*), bool all)
{
    // Hidden elements are passed on only if the caller asks for all or the score shows invisible
    // ones.
    if (all || visible() || _score->showInvisible()) {
        func(data, this);
    }
}

void Element::triggerLayout() const
{
    // An element without a parent is not in the score yet and needs no layout. The request goes to
    // the master score with the element's tick and staff.
    if (_parent) {
        _score->masterScore()->setLayout(tick(), staffIdx(), const_cast<Element*>(this));
    }
}

void Element::triggerLayoutAll() const
{
    if (_parent) {
        _score->masterScore()->setLayoutAll(staffIdx(), const_cast<Element*>(this));
    }
}

// ---------------------------------------------------------------------------
// properties
// ---------------------------------------------------------------------------

QVariant Element::getProperty(Pid id) const
{
    switch (id) {
    case Pid::SELECTED:
        return selected();
    case Pid::GENERATED:
        return generated();
    case Pid::COLOR:
        return color();
    case Pid::VISIBLE:
        return visible();
    case Pid::Z:
        return z();
    case Pid::OFFSET:
        return _offset;
    case Pid::PLACEMENT:
        return int(placement());
    case Pid::TRACK:
        return track();
    case Pid::AUTOPLACE:
        // This is the combined state of score style and own flag, not the flag alone.
        return autoplace();
    case Pid::TICK:
        return QVariant::fromValue(tick());
    case Pid::SIZE_SPATIUM_DEPENDENT:
        return sizeIsSpatiumDependent();
    case Pid::SYSTEM_FLAG:
        return systemFlag();
    case Pid::VOICE:
        return voice();
    case Pid::POSITION:
        return QVariant::fromValue(rtick());
    case Pid::MIN_DISTANCE:
        return QVariant::fromValue(_minDistance);
    default:
        // An invalid value tells the caller that the property is unknown here.
        return QVariant();
    }
}

bool Element::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::SELECTED:
        setSelected(v.toBool());
        break;
    case Pid::GENERATED:
        setGenerated(v.toBool());
        break;
    case Pid::COLOR:
        setColor(v.value<QColor>());
        break;
    case Pid::VISIBLE:
        setVisible(v.toBool());
        break;
    case Pid::Z:
        setZ(v.toInt());
        break;
    case Pid::OFFSET:
        _offset = v.toPointF();
        break;
    case Pid::PLACEMENT:
        // 0 means above and other values below.
        setPlacement(v.toInt() ? Placement::BELOW : Placement::ABOVE);
        break;
    case Pid::TRACK:
        setTrack(v.toInt());
        break;
    case Pid::AUTOPLACE:
        setAutoplace(v.toBool());
        break;
    case Pid::SIZE_SPATIUM_DEPENDENT:
        setSizeIsSpatiumDependent(v.toBool());
        break;
    case Pid::SYSTEM_FLAG:
        setSystemFlag(v.toBool());
        break;
    case Pid::VOICE:
        // The staff part of the track stays as it is, so the value has to be a voice from 0 to 3.
        setTrack((_track / 4) * 4 + v.toInt());
        break;
    case Pid::MIN_DISTANCE:
        // A value of another type sets the distance to 0 instead of failing.
        _minDistance = v.canConvert<Spatium>() ? v.value<Spatium>() : Spatium(0.0);
        break;
    default:
        // An unknown property returns before the layout request below.
        return false;
    }
    triggerLayout();
    return true;
}

QVariant Element::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::SELECTED:
    case Pid::GENERATED:
        return false;
    case Pid::COLOR:
        return Canzo::defaultColor;
    case Pid::VISIBLE:
    case Pid::AUTOPLACE:
        return true;
    case Pid::Z:
        // The same formula as in z(), so an element with no order of its own counts as unchanged.
        return int(type()) * 100;
    case Pid::OFFSET:
    case Pid::PLACEMENT:
    case Pid::MIN_DISTANCE: {
        // The score style has the first say; the values below serve elements that do not style the
        // property.
        const QVariant v = ScoreElement::propertyDefault(id);
        if (v.isValid()) {
            return v;
        }
        if (id == Pid::OFFSET) {
            return QPointF();
        }
        if (id == Pid::PLACEMENT) {
            return int(Placement::BELOW);
        }
        return QVariant::fromValue(Spatium(0.0));
    }
    default:
        return ScoreElement::propertyDefault(id);
    }
}

Pid Element::propertyId(const QStringRef& name) const
{
    if (name == QLatin1String("pos") || name == QLatin1String("offset")) {
        return Pid::OFFSET;
    }
    return ScoreElement::propertyId(name);
}

QString Element::propertyUserValue(Pid id) const
{
    if (id == Pid::SUBTYPE) {
        return subtypeName();
    }
    return ScoreElement::propertyUserValue(id);
}

bool Element::custom(Pid id) const
{
    return propertyDefault(id) != getProperty(id);
}

void Element::undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps)
{
    // Only the step from off to on needs this, and it must come before the change itself, while
    // the old values are still in place.
    if (id == Pid::AUTOPLACE && v.toBool() && !autoplace()) {
        // layout moves these without undo once autoplacement is on
        undoPushProperty(Pid::PLACEMENT);
        undoPushProperty(Pid::OFFSET);
    }
    ScoreElement::undoChangeProperty(id, v, ps);
}

void Element::undoSetColor(const QColor& c)
{
    undoChangeProperty(Pid::COLOR, c);
}

void Element::undoSetVisible(bool v)
{
    undoChangeProperty(Pid::VISIBLE, v);
}

void Element::reset()
{
    undoResetProperty(Pid::AUTOPLACE);
    undoResetProperty(Pid::PLACEMENT);
    undoResetProperty(Pid::MIN_DISTANCE);
    undoResetProperty(Pid::OFFSET);
    // A drag still waiting for placement would otherwise bring the old position back in the next
    // layout.
    setOffsetChanged(false, true, QPointF());
    ScoreElement::reset();
}

// Element members of keyboard navigation and delayed deletion: the default
// steps from element to element that the element classes refine.

namespace {

bool isGraceChord(const Element* e)
{
    // A null element is no grace chord, so callers can pass a parent without checking.
    return e && e->type() == ElementType::CHORD && static_cast<const Chord*>(e)->noteType() != NoteType::NORMAL;
}

bool isSegmentSigned(ElementType t)
{
    return t == ElementType::BAR_LINE || t == ElementType::CLEF || t == ElementType::KEY_SIG
           || t == ElementType::TIME_SIG;
}

}  // namespace

Element* Element::nextElement()
{
    // The step depends on what is selected in the score and not only on this element; without a
    // selection there is none.
    Element* e = SegmentNav::selectedElement(score(), false);
    if (!e) {
        return nullptr;
    }
    if (isSegmentSigned(e->type())) {
        return nextSegmentElement();
    }
    if (e->type() == ElementType::MEASURE) {
        return static_cast<Measure*>(e)->nextElementStaff(staffIdx());
    }
    if (e->type() == ElementType::SEGMENT) {
        return static_cast<Segment*>(e)->nextElement(staffIdx());
    }
    // Other types leave the step to their parent, with the call moving up until a class answers it
    // or the chain ends.
    return parent() ? parent()->nextElement() : nullptr;
}

Element* Element::prevElement()
{
    Element* e = SegmentNav::selectedElement(score(), true);
    if (!e) {
        return nullptr;
    }
    if (isSegmentSigned(e->type())) {
        return prevSegmentElement();
    }
    if (e->type() == ElementType::MEASURE) {
        return static_cast<Measure*>(e)->prevElementStaff(staffIdx());
    }
    if (e->type() == ElementType::SEGMENT) {
        return static_cast<Segment*>(e)->prevElement(staffIdx());
    }
    return parent() ? parent()->prevElement() : nullptr;
}

// The step to the neighbouring segment's element, walking up the parents;
// a note or chord of a grace chord hands the walk on to the main chord.
static Element* segmentElementStep(Element* e, bool next)
{
    // The staff is taken from the starting element and kept on the way up, because a measure or
    // system has none to offer.
    const int staff = e->staffIdx();
    for (Element* p = e; p; p = p->parent()) {
        switch (p->type()) {
        case ElementType::NOTE:
            // Started from something attached to a note, such as a sign beside it, the walk ends
            // at that note.
            if (!isGraceChord(p->parent())) {
                return p;
            }
            break;
        case ElementType::REST:
            return p;
        case ElementType::CHORD:
            if (!isGraceChord(p)) {
                const std::vector<Note*>& notes = static_cast<Chord*>(p)->notes();
                // Going forward enters the chord at its last note and going back at its first. A
                // chord without notes stands for itself.
                return notes.empty() ? p : (next ? notes.back() : notes.front());
            }
            break;
        case ElementType::SEGMENT:
            return next ? static_cast<Segment*>(p)->firstElement(staff) : static_cast<Segment*>(p)->lastElement(staff);
        case ElementType::MEASURE:
            return next ? static_cast<Measure*>(p)->nextElementStaff(staff)
                        : static_cast<Measure*>(p)->prevElementStaff(staff);
        case ElementType::SYSTEM:
            return next ? static_cast<System*>(p)->nextSegmentElement() : static_cast<System*>(p)->prevSegmentElement();
        default:
            break;
        }
    }
    // When no ancestor answers, both directions restart at the first element of the score.
    return e->score()->firstElement(true);
}

Element* Element::nextSegmentElement()
{
    return segmentElementStep(this, true);
}

Element* Element::prevSegmentElement()
{
    return segmentElementStep(this, false);
}

void Element::deleteLater()
{
    // The selection must let go of the element before it is queued. Nothing is deleted here; the
    // element stays usable until the master score's list is worked off.
    if (selected()) {
        score()->deselect(this);
    }
    score()->masterScore()->postponedDeletes().append(this);
}

}  // namespace Cv
