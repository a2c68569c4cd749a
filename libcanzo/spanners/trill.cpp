/*
 * Draws, edits and stores trill lines. The spanner holds the type, ornament style, play flag and
 * accidental. Each segment reads what it needs from its spanner during layout and builds a row of
 * glyphs, which draw later paints, so layout has to run before draw. The spanner owns the
 * accidental: a segment forwards adding and removing to it, and positions it when the segment
 * carries the start of the line. One table links the numeric type used by the property system with
 * the name used in score files.
 */
#include "trill.h"

#include <QCoreApplication>
#include <QPainter>

#include "notes/accidental.h"
#include "edit/editdata.h"
#include "model/score.h"
#include "layout/shape.h"
#include "model/staff.h"
#include "symbolline.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// A row's index is the numeric value of Trill::Type, because setTrillType casts the index to the
// enum and type2name goes the other way. Row 2, for example, pairs "downprall" with
// DOWNPRALL_LINE. Rows must stay in enum order, and a new type needs its row at the matching
// place.
struct TrillTableRow {
    // Written as the subtype and matched again on reading, so renaming it would leave existing
    // scores with an unknown name.
    const char* name;
    // Source text for translation. The context "trillType" must be the same here and in
    // trillTypeUserName, or the lookup finds nothing and the source text is shown.
    const char* userName;
};

// indexed by type
const TrillTableRow trillTable[] = {
    { "trill", QT_TRANSLATE_NOOP("trillType", "Trill line") },
    { "upprall", QT_TRANSLATE_NOOP("trillType", "Upprall line") },
    { "downprall", QT_TRANSLATE_NOOP("trillType", "Downprall line") },
    { "prallprall", QT_TRANSLATE_NOOP("trillType", "Prallprall line") },
};
constexpr int trillTableSize = int(sizeof(trillTable) / sizeof(trillTable[0]));

const ElementStyle trillStyle {
    { Sid::trillPlacement, Pid::PLACEMENT },
    { Sid::trillPosAbove, Pid::OFFSET },
};

// The offset starts with the style for lines above the staff; getPropertyStyle picks the other one
// when the trill is placed below.
const ElementStyle trillSegmentStyle {
    { Sid::trillPosAbove, Pid::OFFSET },
    { Sid::trillMinDistance, Pid::MIN_DISTANCE },
};

}  // namespace

// ---------------------------------------------------------------------------
// TrillSegment
// ---------------------------------------------------------------------------

TrillSegment::TrillSegment(Spanner* sp, Score* s)
    : LineSegment(sp, s, ElementFlag::MOVABLE | ElementFlag::ON_STAFF)
{
    if (s) {
        initElementStyle(&trillSegmentStyle);
    }
}

// Gives null when there is no spanner or it is not a trill, so callers test the result before
// using it.
Trill* TrillSegment::trill() const
{
    Spanner* sp = spanner();
    return (sp && sp->type() == ElementType::TRILL) ? static_cast<Trill*>(sp) : nullptr;
}

void TrillSegment::symbolLine(SymId start, SymId fill)
{
    fillSymbolLine(this, _symbols, start, fill);
}

void TrillSegment::symbolLine(SymId start, SymId fill, SymId end)
{
    fillSymbolLine(this, _symbols, start, fill, end);
}

// Sets scale and base position first, then the glyph row, then the styled offset. It tolerates a
// missing trill or staff.
void TrillSegment::layout()
{
    Trill* t = trill();
    if (const Staff* st = staff()) {
        setMag(st->mag(tick()));
    }
    // A trill below the staff starts from the staff's bottom edge; its x position is kept.
    if (t && t->placeBelow()) {
        const Staff* st = staff();
        setPos(ipos().x(), st ? st->height() : 0.0);
    }
    // Only the segment with the start of the line gets the opening sign and the accidental. Later
    // segments just continue the wave.
    if (isSingleBeginType()) {
        if (Accidental* a = t ? t->accidental() : nullptr) {
            a->layout();
            a->setMag(a->mag() * 0.6);
            a->setParent(this);
            // Sits to the right and above, as y grows downwards: with a spatium of 5 the position
            // is (6.5, -11).
            a->setPos(1.3 * spatium(), -2.2 * spatium());
        }
        // Without a trill, or with a type outside the enum, the plain trill line is drawn.
        switch (t ? t->trillType() : Trill::Type::TRILL_LINE) {
        case Trill::Type::UPPRALL_LINE:
            symbolLine(SymId::ornamentBottomLeftConcaveStroke, SymId::ornamentZigZagLineNoRightEnd,
                       SymId::ornamentZigZagLineWithRightEnd);
            break;
        case Trill::Type::DOWNPRALL_LINE:
            symbolLine(SymId::ornamentLeftVerticalStroke, SymId::ornamentZigZagLineNoRightEnd,
                       SymId::ornamentZigZagLineWithRightEnd);
            break;
        case Trill::Type::PRALLPRALL:
            // A prallprall has no sign of its own, so the wave glyph also serves as the start.
            symbolLine(SymId::wiggleTrill, SymId::wiggleTrill);
            break;
        case Trill::Type::TRILL_LINE:
        default:
            symbolLine(SymId::ornamentTrill, SymId::wiggleTrill);
            break;
        }
    } else {
        symbolLine(SymId::wiggleTrill, SymId::wiggleTrill);
    }
    // Refreshes the offset only while it still follows the style, so an offset set by hand
    // survives a new layout.
    if (isStyled(Pid::OFFSET) && t) {
        setOffset(t->propertyDefault(Pid::OFFSET).toPointF());
    }
    // Comes last because it has to work with the finished glyph row and offset.
    autoplaceSpannerSegment();
}

void TrillSegment::draw(QPainter* painter) const
{
    // The spanner's colour is used so that all segments of one line look alike.
    const Element* line = spanner();
    painter->setPen(line ? line->curColor() : curColor());
    drawSymbols(_symbols, painter);
}

Shape TrillSegment::shape() const
{
    return Shape(bbox());
}

// The segment becomes the parent, but the accidental itself is recorded in the trill; the segment
// has no pointer to it.
void TrillSegment::add(Element* e)
{
    e->setParent(this);
    if (e->type() == ElementType::ACCIDENTAL) {
        if (Trill* t = trill()) {
            t->setAccidental(static_cast<Accidental*>(e));
        }
    }
}

// Clears the trill's pointer without deleting the accidental, which from then on is the caller's
// to keep or delete.
void TrillSegment::remove(Element* e)
{
    Trill* t = trill();
    if (t && t->accidental() == e) {
        t->setAccidental(nullptr);
    }
}

bool TrillSegment::acceptDrop(EditData& data) const
{
    return data.dropElement && data.dropElement->type() == ElementType::ACCIDENTAL;
}

// Takes over the dropped element. Anything but an accidental, or a drop on a segment without a
// trill, is deleted and null is returned, so the caller must not touch the element afterwards.
Element* TrillSegment::drop(EditData& data)
{
    Element* e = data.dropElement;
    if (!e || e->type() != ElementType::ACCIDENTAL || !trill()) {
        delete e;
        return nullptr;
    }
    // The trill is made the parent rather than this segment, since it is the trill that holds the
    // accidental.
    e->setParent(trill());
    score()->undoAddElement(e);
    return e;
}

void TrillSegment::scanElements(void* data, void (*func)(void*, Element*), bool all)
{
    func(data, this);
    // Restricting this to the starting segment keeps a trill over several systems from reporting
    // its accidental once for each of them.
    if (isSingleBeginType()) {
        Trill* t = trill();
        if (t && t->accidental()) {
            func(data, t->accidental());
        }
    }
}

// These properties belong to the line as a whole, so the spanner answers for them and every
// segment shows the same value.
Element* TrillSegment::propertyDelegate(Pid id)
{
    switch (id) {
    case Pid::TRILL_TYPE:
    case Pid::ORNAMENT_STYLE:
    case Pid::PLAY:
    case Pid::PLACEMENT:
        return spanner();
    default:
        return LineSegment::propertyDelegate(id);
    }
}

Sid TrillSegment::getPropertyStyle(Pid id) const
{
    if (id == Pid::OFFSET && spanner()) {
        return spanner()->placeAbove() ? Sid::trillPosAbove : Sid::trillPosBelow;
    }
    return LineSegment::getPropertyStyle(id);
}

// ---------------------------------------------------------------------------
// Trill
// ---------------------------------------------------------------------------

Trill::Trill(Score* s)
    : SLine(s)
{
    if (s) {
        initElementStyle(&trillStyle);
    }
}

// The base copy and the plain fields are not enough here: sharing the accidental pointer would
// make both destructors delete the same object.
Trill::Trill(const Trill& t)
    : SLine(t), _trillType(t._trillType), _ornamentStyle(t._ornamentStyle), _play(t._play)
{
    if (t._accidental) {
        _accidental = t._accidental->clone();
        _accidental->setParent(this);
    }
}

Trill::~Trill()
{
    delete _accidental;
}

LineSegment* Trill::createLineSegment()
{
    TrillSegment* ts = new TrillSegment(this, score());
    ts->setTrack(track());
    ts->setColor(color());
    return ts;
}

QString Trill::accessibleInfo() const
{
    // Both arguments go into one arg call, so a percent sign followed by a digit in the first text
    // is not taken for a placeholder.
    return QString("%1: %2").arg(Element::accessibleInfo(), trillTypeUserName());
}

void Trill::setTrillType(const QString& s)
{
    if (s == "0") {
        _trillType = Type::TRILL_LINE;
        return;
    }
    if (s == "pure") {
        _trillType = Type::PRALLPRALL;
        return;
    }
    for (int i = 0; i < trillTableSize; ++i) {
        if (s == QLatin1String(trillTable[i].name)) {
            _trillType = Type(i);
            return;
        }
    }
}

const char* Trill::type2name(Type t)
{
    const int i = int(t);
    return (i >= 0 && i < trillTableSize) ? trillTable[i].name : "?";
}

QString Trill::trillTypeUserName() const
{
    const int i = int(_trillType);
    return (i >= 0 && i < trillTableSize) ? QCoreApplication::translate("trillType", trillTable[i].userName)
                                          : QString();
}

void Trill::add(Element* e)
{
    if (e->type() == ElementType::ACCIDENTAL) {
        e->setParent(this);
        _accidental = static_cast<Accidental*>(e);
    } else {
        SLine::add(e);
    }
}

// Ownership of a removed accidental leaves the trill, and the destructor will no longer delete it.
void Trill::remove(Element* e)
{
    if (e == _accidental) {
        _accidental = nullptr;
    } else {
        SLine::remove(e);
    }
}

// The base layout runs first, so the check for segments sees its result; front() must not be
// called on an empty list.
void Trill::layout()
{
    SLine::layout();
    if (score()->isPaletteScore() || !_accidental || spannerSegments().empty()) {
        return;
    }
    _accidental->setParent(spannerSegments().front());
}

void Trill::scanElements(void* data, void (*func)(void*, Element*), bool all)
{
    if (_accidental) {
        _accidental->scanElements(data, func, all);
    }
    func(data, this);
    SLine::scanElements(data, func, all);
}

void Trill::write(XmlWriter& xml) const
{
    if (!xml.canWrite(this)) {
        return;
    }
    xml.stag(this);
    xml.tag("subtype", trillTypeName());
    writeProperty(xml, Pid::PLAY);
    writeProperty(xml, Pid::ORNAMENT_STYLE);
    writeProperty(xml, Pid::PLACEMENT);
    SLine::writeProperties(xml);
    if (_accidental) {
        _accidental->write(xml);
    }
    xml.etag();
}

void Trill::read(XmlReader& e)
{
    // Old segments are dropped first so that those read from the file do not pile up on top of
    // them.
    eraseSpannerSegments();
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "subtype") {
            setTrillType(e.readElementText());
        } else if (tag == "Accidental") {
            Accidental* a = new Accidental(score());
            a->read(e);
            a->setParent(this);
            // If the element occurs more than once, the last one wins and the earlier accidental
            // is freed.
            delete _accidental;
            _accidental = a;
        } else if (tag == "ornamentStyle") {
            readProperty(e, Pid::ORNAMENT_STYLE);
        } else if (tag == "play") {
            setPlay(e.readBool());
        } else if (!SLine::readProperties(e)) {
            e.unknown();
        }
    }
}

QVariant Trill::getProperty(Pid id) const
{
    switch (id) {
    case Pid::TRILL_TYPE:     return int(_trillType);
    case Pid::ORNAMENT_STYLE: return int(_ornamentStyle);
    case Pid::PLAY:           return _play;
    default:                  return SLine::getProperty(id);
    }
}

// Returns false, without asking for a layout, when the base class refuses the property. Type and
// ornament style arrive as the integers getProperty hands out.
bool Trill::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::TRILL_TYPE:
        _trillType = Type(v.toInt());
        break;
    case Pid::ORNAMENT_STYLE:
        _ornamentStyle = Canzo::OrnamentStyle(v.toInt());
        break;
    case Pid::PLAY:
        _play = v.toBool();
        break;
    default:
        if (!SLine::setProperty(id, v)) {
            return false;
        }
        break;
    }
    triggerLayoutAll();
    return true;
}

QVariant Trill::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::TRILL_TYPE:     return 0;
    case Pid::ORNAMENT_STYLE: return int(Canzo::OrnamentStyle::DEFAULT);
    case Pid::PLAY:           return true;
    case Pid::PLACEMENT:      return score()->styleV(Sid::trillPlacement);
    default:                  return SLine::propertyDefault(id);
    }
}

// In a trill the name "subtype" stands for the trill type, matching the element that write
// produces.
Pid Trill::propertyId(const QStringRef& name) const
{
    if (name == "subtype") {
        return Pid::TRILL_TYPE;
    }
    return SLine::propertyId(name);
}

Sid Trill::getPropertyStyle(Pid id) const
{
    if (id == Pid::OFFSET) {
        return placeAbove() ? Sid::trillPosAbove : Sid::trillPosBelow;
    }
    return SLine::getPropertyStyle(id);
}

}  // namespace Cv
