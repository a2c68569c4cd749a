/*
 * Gives score elements their shared behaviour: position, time, staff, colour, symbol metrics, file
 * input and output, and properties. Positions and ticks are found by walking up the _parent chain,
 * while style, spatium, font and layout requests go through _score, so much of the code needs a
 * score to be set. setProperty() stores a value and then requests layout, which has an effect only
 * once the element has a parent. undoChangeProperty() first saves what layout may move, then hands
 * the change to ScoreElement. propertyDefault() supplies the values against which custom()
 * compares.
 */
#include "element.h"

#include <cstdlib>

#include "canzo.h"
#include "masterscore.h"
#include "score.h"
#include "scorefont.h"
#include "staff.h"
#include "stafftype.h"
#include "timesigmap.h"
#include "undo.h"
#include "xmlreader.h"
#include "xmlwriter.h"

namespace Cv {

Element::Element(Score* s, ElementFlags f)
    : ScoreElement(s), _flags(f), _color(Canzo::defaultColor)
{
}

// The copy points at the same parent as e, but nothing here adds it to that parent; the caller has
// to do so.
Element::Element(const Element& e)
    : ScoreElement(e),
      _parent(e._parent),
      _bbox(e._bbox),
      _mag(e._mag),
      _pos(e._pos),
      _offset(e._offset),
      _offsetChanged(e._offsetChanged),
      _minDistance(e._minDistance),
      _track(e._track),
      _flags(e._flags),
      _tag(e._tag),
      _z(e._z),
      _color(e._color)
{
    // The copied flags may carry the selected state, yet the copy is in no selection, so the state
    // is cleared.
    setSelected(false);
}

Element::~Element()
{
    // The score may already be gone, so its pointer is only looked up among the valid scores
    // before it is followed. The derived parts of this element are destroyed by now, so virtual
    // calls made on it from onElementDestruction() reach Element's versions.
    if (Score::validScores.count(_score)) {
        _score->onElementDestruction(this);
    }
}

// The clone starts with autoplace on, whatever this element has, and the link between the two is
// made by an undo command, so it belongs to the current edit.
Element* Element::linkedClone()
{
    Element* e = clone();
    e->setAutoplace(true);
    _score->undo(new Link(e, this));
    return e;
}

// The search starts at the element itself, so an element of type t returns itself. The result is
// null when the chain ends without a match.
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
    // The cast to const selects the const overload; without it this method would call itself
    // forever.
    return const_cast<Element*>(static_cast<const Element*>(this)->findAncestor(t));
}

bool Element::offsetIsSpatiumDependent() const
{
    return sizeIsSpatiumDependent() || flag(ElementFlag::ON_STAFF);
}

// Types not listed count as printable, so a new layout container or helper type has to be added to
// the list to stay off paper.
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

// False can come from a missing score or the score-wide style as well as from the element's own
// flag. Code that wants only the element's own setting must test NO_AUTOPLACE.
bool Element::autoplace() const
{
    return _score && _score->styleB(Sid::autoplaceEnabled) && !flag(ElementFlag::NO_AUTOPLACE);
}

// ---------------------------------------------------------------------------
// geometry
// ---------------------------------------------------------------------------

// Staff-relative elements (ON_STAFF) in a measure or system also add the y of
// their staff in the system; that comes with measures and systems. Under a
// fret diagram they are placed like other elements.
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
            // The x is summed over the ancestors, but the y stays the element's own.
            return QPointF(pageX(), p.y());
        case ElementType::FRET_DIAGRAM:
            return p + _parent->pagePos();
        default:
            // qFatal() ends the program: a staff-relative element may only hang under the parent
            // types listed above.
            qFatal("this %s parent %s\n", name(), _parent->name());
        }
    }
    // The topmost ancestor's position is not added, since it lies outside page coordinates;
    // canvasPos() does add it.
    if (_parent->parent()) {
        return p + _parent->pagePos();
    }
    return p;
}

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
            return QPointF(canvasX(), p.y());
        case ElementType::FRET_DIAGRAM:
            return p + _parent->canvasPos();
        default:
            qFatal("this %s parent %s\n", name(), _parent->name());
        }
    }
    return p + _parent->canvasPos();
}

// The loop stops before the ancestor that has no parent. With an own x of 2, ancestors at 10 and
// 100 and a topmost one at 5000, the result is 112, while canvasX() gives 5112.
double Element::pageX() const
{
    double xp = x();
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
    // The state has three values: 0 for unchanged, 1 for an absolute change and -1 for a relative
    // one. _changedPos is updated in each case, even when v is false.
    _offsetChanged = v ? (absolute ? 1 : -1) : 0;
    _changedPos = pos() + diff;
}

// Scales the offset so that it stays the same in spatium units: going from 20 to 25 turns (4, -8)
// into (5, -10). oldValue must not be zero.
void Element::spatiumChanged(double oldValue, double newValue)
{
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
    // The walk begins at the parent, and the nearest ancestor of a listed type answers with its
    // own tick. An element without one is at 0.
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
    // Only a segment can answer here; measures and boxes are passed over, unlike in tick().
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
    // The size of a beat follows from the denominator of the time signature in force at t.
    const int ticksPerBeat = ticks_beat(std::abs(sigmap->timesig(t).timesig().denominator()));
    // Beats count from 1 in the result, and the remaining ticks become the fraction. With 480
    // ticks per beat, beat 1 and 240 ticks give 1200/480, reduced to 5/2.
    return Fraction((beat + 1) * ticksPerBeat + ticks, ticksPerBeat).reduced();
}

// ---------------------------------------------------------------------------
// staff
// ---------------------------------------------------------------------------

Staff* Element::staff() const
{
    // Track -1 means that the element belongs to no staff, so callers have to expect null.
    if (_track == -1 || !_score) {
        return nullptr;
    }
    return _score->staff(staffIdx());
}

const StaffType* Element::staffType() const
{
    const Staff* st = staff();
    return st ? st->staffTypeForElement(this) : nullptr;
}

// Without a staff there is no staff type, and the answer is false.
bool Element::onTabStaff() const
{
    const StaffType* st = staffType();
    return st && st->group() == StaffGroup::TAB;
}

// The base class holds no children, so arriving here is a programming error that ends the program.
void Element::remove(Element* e)
{
    qFatal("Element: cannot remove %s from %s", e->name(), name());
}

// Works only for a class that handles remove() itself. The old element is not deleted here, and it
// leaves before the new one enters.
void Element::change(Element* o, Element* n)
{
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

// The order of the tests sets the priority: printing, drop target, selection, invisibility, then
// the normal colour. Printed output therefore shows no editing colours, and the default colour
// becomes black.
QColor Element::curColor(bool isVisible, QColor normalColor) const
{
    if (_score && _score->printing()) {
        return normalColor == Canzo::defaultColor ? QColor(Qt::black) : normalColor;
    }
    if (flag(ElementFlag::DROP_TARGET)) {
        return Canzo::dropColor;
    }
    if (selected()) {
        // Each voice has its own selection colour; an element without a track uses the first.
        const QColor c = Canzo::selectColor[_track == -1 ? 0 : voice()];
        if (isVisible) {
            return c;
        }
        // Moves a channel 60 percent of the way to white: 0 becomes 153 and 255 stays 255. A
        // selected invisible element thus differs from a selected visible one.
        auto lighter = [](int v) { return int((255 - v) * 0.6 + v); };
        return QColor(lighter(c.red()), lighter(c.green()), lighter(c.blue()), 255);
    }
    if (!isVisible) {
        return Qt::gray;
    }
    return normalColor;
}

// Uses the spatium of the score, not of the staff. At a spatium of 25 the result equals mag(), at
// 50 it is twice that.
double Element::magS() const
{
    return mag() * (_score->spatium() / 25.0);
}

int Element::z() const
{
    // -1 stands for "not set". The default is computed on first use because type() is virtual and
    // could not reach the derived class from Element's constructor. It matches propertyDefault(),
    // so an untouched z is not custom.
    if (_z == -1) {
        _z = int(type()) * 100;
    }
    return _z;
}

// System elements and their direct children ignore the staff's own size and use the score's
// spatium, which also serves elements that have no staff.
double Element::spatium() const
{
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

// An integer as last argument selects this overload and is passed on as n; a qreal selects the one
// above and scales the symbol.
void Element::drawSymbol(SymId id, QPainter* p, const QPointF& o, int n) const
{
    _score->scoreFont()->draw(id, p, magS(), o, n);
}

void Element::drawSymbols(const std::vector<SymId>& s, QPainter* p, const QPointF& o, qreal scale) const
{
    _score->scoreFont()->draw(s, p, magS() * scale, o);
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

// readProperties() must consume each tag it accepts. Tags it refuses go to unknown(), so the loop
// can move on to the next sibling.
void Element::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        if (!readProperties(e)) {
            e.unknown();
        }
    }
}

// The generic properties; link records and layer tags come with linking
// across files and score layers.
void Element::writeProperties(XmlWriter& xml) const
{
    // The flag is tested instead of autoplace(), so switching autoplacement off for the whole
    // score does not mark each element in the file. With the default of true, the test holds only
    // when the flag is set, hence the fixed false.
    if (!flag(ElementFlag::NO_AUTOPLACE) != propertyDefault(Pid::AUTOPLACE).toBool()) {
        xml.tag(Pid::AUTOPLACE, false);
    }
    // The track is left out when it equals the writer's current one, unless the writer asks for
    // tracks.
    if (_track != -1 && (xml.writeTrack() || _track != xml.currentTrack())) {
        xml.tag("track", _track + xml.trackOffset());
    }
    if (xml.writePosition()) {
        xml.tag(Pid::POSITION, QVariant::fromValue(rtick()));
    }
    for (Pid id : { Pid::OFFSET, Pid::COLOR, Pid::VISIBLE, Pid::Z, Pid::PLACEMENT }) {
        writeProperty(xml, id);
    }
}

// Returns true when the tag was recognised and read, false when the caller still has to deal with
// it.
bool Element::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (readProperty(tag, e, Pid::SIZE_SPATIUM_DEPENDENT)
        || readProperty(tag, e, Pid::OFFSET)
        || readProperty(tag, e, Pid::MIN_DISTANCE)
        || readProperty(tag, e, Pid::AUTOPLACE)) {
        return true;
    }
    if (tag == "track") {
        setTrack(e.readInt() + e.trackOffset());
    } else if (tag == "color") {
        setColor(e.readColor());
    } else if (tag == "visible") {
        setVisible(e.readInt());
    } else if (tag == "selected") {
        // The value is read only to consume the tag; selection is not restored from a file.
        e.readInt();
    } else if (tag == "pos") {
        readProperty(e, Pid::OFFSET);
    } else if (tag == "voice") {
        // Replaces the voice and keeps the staff, with four tracks to a staff: track 6 and voice 3
        // give 4 + 3 = 7. It builds on the track set so far, so a track tag must come before it.
        setTrack((_track / 4) * 4 + e.readInt());
    } else if (readProperty(tag, e, Pid::PLACEMENT)) {
    } else if (tag == "z") {
        setZ(e.readInt());
    } else {
        return false;
    }
    return true;
}

// Visits only this element; classes with children have to pass func on to them.
void Element::scanElements(void* data, void (*func)(void*, Element*), bool all)
{
    if (all || visible() || _score->showInvisible()) {
        func(data, this);
    }
}

void Element::triggerLayout() const
{
    // An element without a parent is not in the score yet and has no place to lay out, so it can
    // be given properties without causing a layout.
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
    // TICK and POSITION can be read here but not set, as they derive from the ancestors. An
    // invalid QVariant means that the id is not handled.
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
        // Any nonzero value selects BELOW.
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
        setTrack((_track / 4) * 4 + v.toInt());
        break;
    case Pid::MIN_DISTANCE:
        // A value that does not convert to Spatium resets the distance to zero.
        _minDistance = v.canConvert<Spatium>() ? v.value<Spatium>() : Spatium(0.0);
        break;
    default:
        // Returning here skips the layout request, since nothing was changed.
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
        return int(type()) * 100;
    case Pid::OFFSET:
    case Pid::PLACEMENT:
    case Pid::MIN_DISTANCE: {
        // A default known to ScoreElement takes precedence; the fixed values below apply only when
        // it has none.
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

// Both tag names lead to the same property, matching the "pos" branch in readProperties().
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

// The saved values have to be pushed before the change itself, while they still hold the manual
// placement.
void Element::undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps)
{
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
    // The change mark is cleared directly, outside the undo commands used for the properties
    // above.
    setOffsetChanged(false, true, QPointF());
    ScoreElement::reset();
}

}  // namespace Cv
