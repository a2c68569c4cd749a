/*
 * Holds the chords and rests under one beam together with the beam's settings. Membership has two
 * sides, the beam's list and each member's beam pointer, and add(), remove() and clear() change
 * both. The position and its user-modified flag exist in two copies, and the direction chooses
 * which one the accessors and properties reach. So set the direction first, then the flag, then
 * the position. The file form stores both copies, whatever the direction is.
 */
#include "beam.h"

#include <algorithm>

#include "chordrest.h"
#include "xmlreader.h"
#include "xmlwriter.h"

namespace Cv {

namespace {

const ElementStyle beamStyle {
    { Sid::beamNoSlope, Pid::NO_SLOPE },
};

// Indexed by the value of Mode, so the order must follow the enum; "no" at index 4 is NONE.
const char* const modeNames[] = { "auto", "begin", "mid", "end", "no", "begin32", "begin64" };

}  // namespace

Beam::Beam(Score* s)
    : Element(s, ElementFlag::NOTHING)
{
    initElementStyle(&beamStyle);
}

// The member list is left empty, since a chord or rest points to one beam and stays with the one
// that was copied.
Beam::Beam(const Beam& b)
    : Element(b),
      _id(b._id), _direction(b._direction), _up(b._up), _cross(b._cross), _isGrace(b._isGrace),
      _distribute(b._distribute), _noSlope(b._noSlope), _grow1(b._grow1), _grow2(b._grow2),
      _beamDist(b._beamDist)
{
    for (int i = 0; i < 2; ++i) {
        _userModified[i] = b._userModified[i];
        _pos[i] = b._pos[i];
    }
}

const char* Beam::modeName(Mode m)
{
    const int i = int(m);
    // INVALID is -1 and falls outside the table, so it gives an empty name.
    return (i >= 0 && i < int(sizeof(modeNames) / sizeof(modeNames[0]))) ? modeNames[i] : "";
}

Beam::Mode Beam::modeFromName(const QString& s)
{
    for (int i = 0; i < int(sizeof(modeNames) / sizeof(modeNames[0])); ++i) {
        if (s == QLatin1String(modeNames[i])) {
            return Mode(i);
        }
    }
    return Mode::INVALID;
}

Beam::~Beam()
{
    // The members are not owned but are still accessed here, so a chord or rest deleted earlier
    // must have been removed first.
    clear();
}

void Beam::add(Element* e)
{
    if (!e || !e->isChordRest()) {
        return;
    }
    ChordRest* cr = static_cast<ChordRest*>(e);
    // Set even for a chord or rest already in the list, which repairs its pointer without listing
    // it twice. Nothing sorts the list, so callers must add in time order.
    cr->setBeam(this);
    if (!contains(cr)) {
        _elements.push_back(cr);
    }
}

void Beam::remove(Element* e)
{
    auto i = std::find(_elements.begin(), _elements.end(), e);
    if (i != _elements.end()) {
        (*i)->setBeam(nullptr);
        _elements.erase(i);
    }
}

void Beam::clear()
{
    for (ChordRest* cr : _elements) {
        // A member whose pointer names another beam by now keeps that beam.
        if (cr->beamPointer() == this) {
            cr->setBeam(nullptr);
        }
    }
    _elements.clear();
}

bool Beam::contains(const ChordRest* e) const
{
    return std::find(_elements.begin(), _elements.end(), e) != _elements.end();
}

void Beam::setBeamDirection(Direction d)
{
    _direction = d;
    // Auto leaves the last up value in place, but switches the position pair: after Up, up() stays
    // true while beamPos() reads pair 0 instead of 1.
    if (d != Direction::AUTO) {
        _up = d == Direction::UP;
    }
}

bool Beam::userModified() const
{
    return _userModified[posIdx()];
}

void Beam::setUserModified(bool v)
{
    _userModified[posIdx()] = v;
}

QPointF Beam::beamPos() const
{
    return _pos[posIdx()];
}

void Beam::setBeamPos(const QPointF& p)
{
    _pos[posIdx()] = p;
}

// ---------------------------------------------------------------------------
// file form
// ---------------------------------------------------------------------------

void Beam::read(XmlReader& e)
{
    // The id is an attribute of the beam's own tag, so it is taken before the base class reads the
    // content; it is 0 when absent.
    _id = e.intAttribute("id", 0);
    Element::read(e);
}

void Beam::writeProperties(XmlWriter& xml) const
{
    Element::writeProperties(xml);
    for (Pid id : { Pid::STEM_DIRECTION, Pid::DISTRIBUTE, Pid::NO_SLOPE, Pid::GROW_LEFT, Pid::GROW_RIGHT }) {
        writeProperty(xml, id);
    }
    // user positions: one per direction pair that has one
    for (int i = 0; i < 2; ++i) {
        // Checked per pair, not through userModified(), so a position made for the other direction
        // is kept as well.
        if (_userModified[i]) {
            xml.tag(QString("beamPos up=\"%1\"").arg(i), _pos[i]);
        }
    }
}

bool Beam::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (tag == "StemDirection") {
        readProperty(e, Pid::STEM_DIRECTION);
    } else if (tag == "beamPos") {
        // The index comes from the tag and not from the current direction, so the order of beamPos
        // and StemDirection in the file does not matter. A missing attribute means pair 0.
        const int i = e.intAttribute("up", 0) ? 1 : 0;
        _userModified[i] = true;
        _pos[i] = e.readPoint();
    } else if (readStyledProperty(e, tag)
               || readProperty(tag, e, Pid::DISTRIBUTE)
               || readProperty(tag, e, Pid::GROW_LEFT)
               || readProperty(tag, e, Pid::GROW_RIGHT)) {
    } else {
        return Element::readProperties(e);
    }
    // The empty branch above ends here too: its conditions have already read the value.
    return true;
}

// ---------------------------------------------------------------------------
// properties
// ---------------------------------------------------------------------------

QVariant Beam::getProperty(Pid id) const
{
    switch (id) {
    case Pid::STEM_DIRECTION: return QVariant::fromValue(_direction);
    case Pid::DISTRIBUTE:     return _distribute;
    case Pid::GROW_LEFT:      return _grow1;
    case Pid::GROW_RIGHT:     return _grow2;
    case Pid::NO_SLOPE:       return _noSlope;
    case Pid::USER_MODIFIED:  return userModified();
    case Pid::BEAM_POSITION:  return beamPos();
    default:                  return Element::getProperty(id);
    }
}

bool Beam::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::STEM_DIRECTION:
        setBeamDirection(v.value<Direction>());
        break;
    case Pid::DISTRIBUTE:
        _distribute = v.toBool();
        break;
    case Pid::GROW_LEFT:
        _grow1 = v.toDouble();
        break;
    case Pid::GROW_RIGHT:
        _grow2 = v.toDouble();
        break;
    case Pid::NO_SLOPE:
        _noSlope = v.toBool();
        break;
    case Pid::USER_MODIFIED:
        setUserModified(v.toBool());
        break;
    case Pid::BEAM_POSITION:
        // only a user-modified beam takes a position
        if (!userModified()) {
            // The position is dropped, yet the property counts as handled and no layout is
            // requested.
            return true;
        }
        setBeamPos(v.toPointF());
        break;
    default:
        return Element::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

QVariant Beam::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::STEM_DIRECTION: return QVariant::fromValue(Direction::AUTO);
    case Pid::DISTRIBUTE:     return false;
    case Pid::GROW_LEFT:
    case Pid::GROW_RIGHT:     return 1.0;
    case Pid::USER_MODIFIED:  return false;
    // There is no fixed default position; giving back the current one means it never differs from
    // its default.
    case Pid::BEAM_POSITION:  return beamPos();
    default:                  return Element::propertyDefault(id);
    }
}

}  // namespace Cv
