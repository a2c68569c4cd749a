/*
 * Lays out, draws and stores a mark that consists of one symbol on a chord or rest. Questions such
 * as whether it is a staccato or an accent are answered from the symbol's name, so no separate
 * state has to be kept in step with it. layout and draw shift the symbol by the same offset,
 * chosen by the up flag. doAutoplace then moves the box clear of the staff's skyline, so it needs
 * layout to have run and the measure to stand in a system. The property methods and the file form
 * work on the same fields.
 */
#include "articulation.h"

#include <QPainter>

#include "notes/chordrest.h"
#include "model/measure.h"
#include "model/score.h"
#include "model/segment.h"
#include "layout/skylineline.h"
#include "model/system.h"
#include "symbols/sym.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// The parts of an articulation symbol's name; a combined mark names several.
int countParts(SymId id, bool* staccato, bool* tenuto, bool* accent, bool* marcato)
{
    // The early return leaves the four flags untouched, so the caller has to clear them first, as
    // Parts does with its initializers. For articAccentStaccatoAbove the accent and staccato flags
    // are set and the result is 2.
    const QString n(Sym::id2name(id));
    if (!n.startsWith("artic")) {
        return 0;
    }
    // The text SoftAccent also contains Accent; without this test a soft accent would count twice
    // and pass for a plain accent.
    const bool soft = n.contains("SoftAccent");
    *staccato = n.contains("Staccato");
    *tenuto = n.contains("Tenuto");
    *accent = n.contains("Accent") && !soft;
    *marcato = n.contains("Marcato");
    // Staccatissimo does not contain the word Staccato, so it adds to the count without setting
    // the staccato flag.
    const bool staccatissimo = n.contains("Staccatissimo");
    return int(*staccato) + int(*tenuto) + int(*accent) + int(*marcato) + int(staccatissimo) + int(soft);
}

struct Parts {
    bool staccato = false, tenuto = false, accent = false, marcato = false;
    int count = 0;
    explicit Parts(SymId id) { count = countParts(id, &staccato, &tenuto, &accent, &marcato); }
};

// The symbol without its Above/Below suffix.
QString stem(SymId id)
{
    // Both suffixes are five letters long, so articTenutoBelow becomes articTenuto; a name with
    // neither suffix comes back whole.
    QString n(Sym::id2name(id));
    if (n.endsWith("Above") || n.endsWith("Below")) {
        n.chop(5);
    }
    return n;
}

}  // namespace

Articulation::Articulation(Score* s)
    : Articulation(SymId::noSym, s)
{
}

Articulation::Articulation(SymId id, Score* s)
    : Element(s, ElementFlag::MOVABLE), _symId(id)
{
    // The style is read at once, so the score must not be null here. propertyDefault reads the
    // same style value for the anchor.
    _anchor = ArticulationAnchor(s->styleI(Sid::articulationAnchorDefault));
}

QString Articulation::userName() const
{
    return Sym::id2userName(_symId);
}

// The flag picks the origin in layout and draw, so it has to change together with the symbol
// variant. setSymId and the SYMBOL property replace the symbol and leave the flag as it is.
void Articulation::setUp(bool val)
{
    _up = val;
    _symId = Sym::placedVariant(_symId, val);
}

Element* Articulation::chordRest() const
{
    Element* p = parent();
    return (p && p->isChordRest()) ? p : nullptr;
}

bool Articulation::isOrnament() const
{
    // Ornaments are recognised by symbol and not by name, so a further one has to be added to this
    // list to count.
    static const SymId ornaments[] = {
        SymId::brassMuteClosed,
        SymId::ornamentMordent,
        SymId::ornamentPrecompMordentUpperPrefix,
        SymId::ornamentPrecompSlide,
        SymId::ornamentShortTrill,
        SymId::ornamentTremblement,
        SymId::ornamentTrill,
        SymId::ornamentTurn,
        SymId::ornamentTurnInverted,
        SymId::ornamentTurnSlash,
        SymId::ornamentPrallMordent,
        SymId::ornamentUpPrall,
        SymId::ornamentUpMordent,
        SymId::ornamentPrallDown,
        SymId::ornamentDownMordent,
        SymId::ornamentPrallUp,
        SymId::ornamentLinePrall,
    };
    for (SymId id : ornaments) {
        if (id == _symId) {
            return true;
        }
    }
    return false;
}

bool Articulation::isStaccato() const { return Parts(_symId).staccato; }
bool Articulation::isTenuto() const { return Parts(_symId).tenuto; }
bool Articulation::isAccent() const { return Parts(_symId).accent; }
bool Articulation::isMarcato() const { return Parts(_symId).marcato; }
// articTenutoStaccato has two parts and is double; articStaccatissimo has one and is not.
bool Articulation::isDouble() const { return Parts(_symId).count > 1; }

QString Articulation::symId2ArticulationName(SymId id)
{
    static const struct { const char* stem; const char* name; } names[] = {
        { "articAccent",              "sforzato" },
        { "articAccentStaccato",      "sforzatoStaccato" },
        { "articMarcato",             "marcato" },
        { "articMarcatoStaccato",     "marcatoStaccato" },
        { "articMarcatoTenuto",       "marcatoTenuto" },
        { "articStaccatissimo",       "staccatissimo" },
        { "articStaccatissimoStroke", "staccatissimo" },
        { "articStaccatissimoWedge",  "staccatissimo" },
        { "articStaccato",            "staccato" },
        { "articTenuto",              "tenuto" },
        { "articTenutoStaccato",      "portato" },
        { "brassMuteClosed",          "closed" },
        { "brassMuteOpen",            "open" },
        { "ornamentMordent",          "mordent" },
        { "stringsHarmonic",          "harmonic" },
    };
    // The whole stem has to match, not just its beginning, which is why the stroke and wedge forms
    // of the staccatissimo have rows of their own. One row serves both the above and the below
    // variant.
    const QString s = stem(id);
    for (const auto& n : names) {
        if (s == QLatin1String(n.stem)) {
            return QString(n.name);
        }
    }
    return QString("---");
}

// ---------------------------------------------------------------------------
// layout
// ---------------------------------------------------------------------------

namespace {

// Where the symbol is drawn so that the origin is the bottom centre (above)
// or the top centre (below) of its box.
QPointF symbolOrigin(const QRectF& r, bool up)
{
    // A box from x = 1 with width 4 is shifted by -3 and then runs from -2 to 2. For a mark above,
    // a bottom edge at 0.5 is shifted by -0.5 and lands on 0.
    return QPointF(-(r.x() + r.width() * .5), up ? -r.bottom() : -r.top());
}

}  // namespace

double Articulation::mag() const
{
    const Element* p = parent();
    return (p ? p->mag() : 1.0) * score()->styleD(Sid::articulationMag);
}

void Articulation::layout()
{
    const QRectF r(symBbox(_symId));
    setbbox(r.translated(symbolOrigin(r, _up)));
}

void Articulation::draw(QPainter* painter) const
{
    painter->setPen(curColor());
    drawSymbol(_symId, painter, symbolOrigin(symBbox(_symId), _up));
}

void Articulation::doAutoplace()
{
    // This comes before the early returns, so it also happens for a mark that is not placed
    // automatically.
    setOffsetChanged(false);
    const Element* cr = chordRest();
    if (!autoplace() || !cr || !visible()) {
        return;
    }
    // The links up to the system's staff are followed one by one; where one is missing there is no
    // skyline to compare with, and the mark stays where it is.
    const Segment* s = static_cast<const ChordRest*>(cr)->segment();
    const Measure* m = s ? s->measure() : nullptr;
    const System* sys = m ? m->system() : nullptr;
    const SysStaff* ss = sys ? sys->staff(cr->vStaffIdx()) : nullptr;
    if (!ss) {
        return;
    }
    const double md = styleP(Sid::articulationMinDistance);
    // The positions of the mark, its chord or rest, the segment and the measure are added up
    // because the skyline is not relative to the chord.
    const QRectF r = bbox().translated(pos() + cr->pos() + s->pos() + m->pos());
    if (_up) {
        SkylineLine sl(false);
        sl.add(r);
        // A negative distance is a free gap. With a minimum of 2, a distance of -5 needs no move,
        // -1 moves the mark up by 1 and an overlap of 3 moves it by 5.
        const double d = sl.minDistance(ss->skyline().north());
        if (d > -md) {
            move(QPointF(0.0, -(d + md)));
        }
    } else {
        SkylineLine sl(true);
        sl.add(r);
        // The operands are swapped against the branch above, since here the staff's contents are
        // the upper of the two.
        const double d = ss->skyline().south().minDistance(sl);
        if (d > -md) {
            move(QPointF(0.0, d + md));
        }
    }
}

// ---------------------------------------------------------------------------
// file form
// ---------------------------------------------------------------------------

void Articulation::writeProperties(XmlWriter& xml) const
{
    // The symbol is stored by name, so the file does not depend on the numbering of SymId.
    xml.tag("subtype", Sym::id2name(_symId));
    for (Pid id : { Pid::DIRECTION, Pid::ARTICULATION_ANCHOR, Pid::ORNAMENT_STYLE, Pid::PLAY }) {
        writeProperty(xml, id);
    }
    if (!_channelName.isEmpty()) {
        xml.tagE(QString("channel name=\"%1\"").arg(XmlWriter::xmlString(_channelName)));
    }
    Element::writeProperties(xml);
}

bool Articulation::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (tag == "subtype") {
        _symId = Sym::name2id(e.readElementText());
    } else if (tag == "channel") {
        _channelName = e.attribute("name");
        // The name attribute has to be taken before this call moves the reader past the element.
        e.skipCurrentElement();
    } else if (readProperty(tag, e, Pid::DIRECTION)
               || readProperty(tag, e, Pid::ARTICULATION_ANCHOR)
               || readProperty(tag, e, Pid::ORNAMENT_STYLE)
               || readProperty(tag, e, Pid::PLAY)) {
    } else {
        return Element::readProperties(e);
    }
    return true;
}

// ---------------------------------------------------------------------------
// properties
// ---------------------------------------------------------------------------

QVariant Articulation::getProperty(Pid id) const
{
    // The direction travels as its own type and the other enums as int; setProperty unpacks them
    // in the same form, so both have to change together.
    switch (id) {
    case Pid::SYMBOL:              return int(_symId);
    case Pid::DIRECTION:           return QVariant::fromValue(_direction);
    case Pid::ARTICULATION_ANCHOR: return int(_anchor);
    case Pid::ORNAMENT_STYLE:      return int(_ornamentStyle);
    case Pid::PLAY:                return _playArticulation;
    default:                       return Element::getProperty(id);
    }
}

bool Articulation::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::SYMBOL:
        _symId = SymId(v.toInt());
        break;
    case Pid::DIRECTION:
        _direction = v.value<Direction>();
        break;
    case Pid::ARTICULATION_ANCHOR:
        _anchor = ArticulationAnchor(v.toInt());
        break;
    case Pid::ORNAMENT_STYLE:
        _ornamentStyle = Canzo::OrnamentStyle(v.toInt());
        break;
    case Pid::PLAY:
        _playArticulation = v.toBool();
        break;
    default:
        return Element::setProperty(id, v);
    }
    // Reached for the properties handled here; the base class has already returned for the others.
    triggerLayout();
    return true;
}

QVariant Articulation::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::DIRECTION:           return QVariant::fromValue(Direction::AUTO);
    case Pid::ARTICULATION_ANCHOR: return score()->styleI(Sid::articulationAnchorDefault);
    case Pid::ORNAMENT_STYLE:      return int(Canzo::OrnamentStyle::DEFAULT);
    case Pid::PLAY:                return true;
    default:                       return Element::propertyDefault(id);
    }
}

}  // namespace Cv
