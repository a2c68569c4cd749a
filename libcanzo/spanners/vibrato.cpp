/*
 * Draws and stores vibrato lines as rows of repeated glyphs. A type number selects a table row
 * that supplies the file name, the label shown to users and the glyph. The spanner keeps the type
 * and play flag; a segment fetches the type in layout and fills its own glyph list, which draw
 * then paints. Properties of the whole line are delegated from the segment to the spanner, and a
 * change made there triggers a new layout.
 */
#include "vibrato.h"

#include <QCoreApplication>
#include <QPainter>

#include "model/score.h"
#include "layout/shape.h"
#include "model/staff.h"
#include "symbolline.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// The index of a row equals the value of Vibrato::Type, as the code casts freely between the two.
// Inserting a row in the middle would shift the meaning of the types after it.
struct VibratoTableRow {
    // The name stored in score files; reading compares it exactly, including case.
    const char* name;
    // Translated only when asked for, in vibratoTypeUserName, under the same "vibratoType"
    // context.
    const char* userName;
    // Used both as the first glyph and as the repeated one, since a vibrato has no separate
    // opening sign.
    SymId sym;
};

// indexed by type
const VibratoTableRow vibratoTable[] = {
    { "guitarVibrato", QT_TRANSLATE_NOOP("vibratoType", "Guitar vibrato"), SymId::guitarVibratoStroke },
    { "guitarVibratoWide", QT_TRANSLATE_NOOP("vibratoType", "Guitar vibrato wide"), SymId::guitarWideVibratoStroke },
    { "vibratoSawtooth", QT_TRANSLATE_NOOP("vibratoType", "Vibrato sawtooth"), SymId::wiggleSawtooth },
    { "vibratoSawtoothWide", QT_TRANSLATE_NOOP("vibratoType", "Tremolo sawtooth wide"), SymId::wiggleSawtoothWide },
};
// Derived from the table, so the loops and range checks follow when rows are added.
constexpr int vibratoTableSize = int(sizeof(vibratoTable) / sizeof(vibratoTable[0]));

const ElementStyle vibratoStyle {
    { Sid::vibratoPlacement, Pid::PLACEMENT },
    { Sid::vibratoPosAbove, Pid::OFFSET },
};

const ElementStyle vibratoSegmentStyle {
    { Sid::vibratoPosAbove, Pid::OFFSET },
    { Sid::vibratoMinDistance, Pid::MIN_DISTANCE },
};

}  // namespace

// ---------------------------------------------------------------------------
// VibratoSegment
// ---------------------------------------------------------------------------

VibratoSegment::VibratoSegment(Spanner* sp, Score* s)
    : LineSegment(sp, s, ElementFlag::MOVABLE | ElementFlag::ON_STAFF)
{
    // Styles are taken from the score, so there is nothing to set up without one.
    if (s) {
        initElementStyle(&vibratoSegmentStyle);
    }
}

// The type check guards the cast; a segment whose spanner is missing or of another kind yields
// null.
Vibrato* VibratoSegment::vibrato() const
{
    Spanner* sp = spanner();
    return (sp && sp->type() == ElementType::VIBRATO) ? static_cast<Vibrato*>(sp) : nullptr;
}

void VibratoSegment::symbolLine(SymId start, SymId fill)
{
    fillSymbolLine(this, _symbols, start, fill);
}

void VibratoSegment::layout()
{
    Vibrato* v = vibrato();
    if (const Staff* st = staff()) {
        setMag(st->mag(tick()));
    }
    // Measured from the top of the staff, its height gives the bottom line. Without a staff, y
    // falls back to 0.
    if (v && v->placeBelow()) {
        const Staff* st = staff();
        setPos(ipos().x(), st ? st->height() : 0.0);
    }
    if (isSingleBeginType()) {
        const int i = v ? int(v->vibratoType()) : 0;
        // A type outside the table falls back to the first row. Type 2 gives wiggleSawtooth, while
        // 7 gives guitarVibratoStroke.
        const SymId sym = (i >= 0 && i < vibratoTableSize) ? vibratoTable[i].sym : vibratoTable[0].sym;
        symbolLine(sym, sym);
    } else {
        symbolLine(SymId::wiggleVibrato, SymId::wiggleVibrato);
    }
    // Taken from the vibrato's default, and only while no offset of its own has been given to the
    // segment.
    if (isStyled(Pid::OFFSET) && v) {
        setOffset(v->propertyDefault(Pid::OFFSET).toPointF());
    }
    // Must follow the glyph and offset steps above, which determine the area the segment covers.
    autoplaceSpannerSegment();
}

void VibratoSegment::draw(QPainter* painter) const
{
    const Element* line = spanner();
    painter->setPen(line ? line->curColor() : curColor());
    drawSymbols(_symbols, painter);
}

// One rectangle around the whole row stands for the segment, not one for each glyph.
Shape VibratoSegment::shape() const
{
    return Shape(bbox());
}

Element* VibratoSegment::propertyDelegate(Pid id)
{
    switch (id) {
    case Pid::VIBRATO_TYPE:
    case Pid::PLAY:
    case Pid::PLACEMENT:
        return spanner();
    default:
        return LineSegment::propertyDelegate(id);
    }
}

Sid VibratoSegment::getPropertyStyle(Pid id) const
{
    // Placement belongs to the line, so the spanner decides which of the two position styles
    // applies.
    if (id == Pid::OFFSET && spanner()) {
        return spanner()->placeAbove() ? Sid::vibratoPosAbove : Sid::vibratoPosBelow;
    }
    return LineSegment::getPropertyStyle(id);
}

// ---------------------------------------------------------------------------
// Vibrato
// ---------------------------------------------------------------------------

Vibrato::Vibrato(Score* s)
    : SLine(s)
{
    if (s) {
        initElementStyle(&vibratoStyle);
    }
}

// New segments start with the line's track and colour; they are copied here once, while draw asks
// the spanner for its current colour.
LineSegment* Vibrato::createLineSegment()
{
    VibratoSegment* vs = new VibratoSegment(this, score());
    vs->setTrack(track());
    vs->setColor(color());
    return vs;
}

QString Vibrato::accessibleInfo() const
{
    return QString("%1: %2").arg(Element::accessibleInfo(), vibratoTypeUserName());
}

// On a match the index becomes the type: "vibratoSawtooth" is found at index 2, which is
// VIBRATO_SAWTOOTH.
void Vibrato::setVibratoType(const QString& s)
{
    for (int i = 0; i < vibratoTableSize; ++i) {
        if (s == QLatin1String(vibratoTable[i].name)) {
            _vibratoType = Type(i);
            return;
        }
    }
}

// Goes through the undo system, whereas setVibratoType changes the field directly, with no undo
// step and no layout request.
void Vibrato::undoSetVibratoType(Type t)
{
    undoChangeProperty(Pid::VIBRATO_TYPE, int(t));
}

const char* Vibrato::type2name(Type t)
{
    const int i = int(t);
    return (i >= 0 && i < vibratoTableSize) ? vibratoTable[i].name : "?";
}

QString Vibrato::vibratoTypeUserName() const
{
    const int i = int(_vibratoType);
    return (i >= 0 && i < vibratoTableSize) ? QCoreApplication::translate("vibratoType", vibratoTable[i].userName)
                                            : QString();
}

// When the writer declines this element, nothing is output at all, not even an empty tag.
void Vibrato::write(XmlWriter& xml) const
{
    if (!xml.canWrite(this)) {
        return;
    }
    xml.stag(this);
    xml.tag("subtype", vibratoTypeName());
    writeProperty(xml, Pid::PLAY);
    writeStyledProperties(xml);
    SLine::writeProperties(xml);
    xml.etag();
}

void Vibrato::read(XmlReader& e)
{
    // Clears the present segments before those in the file are read, so none are left over from an
    // earlier state.
    eraseSpannerSegments();
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "subtype") {
            setVibratoType(e.readElementText());
        } else if (tag == "play") {
            // Own elements are tried first; what is left goes to the base class, and a tag it does
            // not know is reported.
            setPlay(e.readBool());
        } else if (!SLine::readProperties(e)) {
            e.unknown();
        }
    }
}

QVariant Vibrato::getProperty(Pid id) const
{
    switch (id) {
    case Pid::VIBRATO_TYPE: return int(_vibratoType);
    case Pid::PLAY:         return _play;
    default:                return SLine::getProperty(id);
    }
}

// A layout is requested for base class properties too, but not when the base class rejects the
// change.
bool Vibrato::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::VIBRATO_TYPE:
        _vibratoType = Type(v.toInt());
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

// The type default 0 is the first table row, the same value a new vibrato starts with.
QVariant Vibrato::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::VIBRATO_TYPE: return 0;
    case Pid::PLAY:         return true;
    case Pid::PLACEMENT:    return score()->styleV(Sid::vibratoPlacement);
    default:                return SLine::propertyDefault(id);
    }
}

Pid Vibrato::propertyId(const QStringRef& name) const
{
    if (name == "subtype") {
        return Pid::VIBRATO_TYPE;
    }
    return SLine::propertyId(name);
}

Sid Vibrato::getPropertyStyle(Pid id) const
{
    if (id == Pid::OFFSET) {
        return placeAbove() ? Sid::vibratoPosAbove : Sid::vibratoPosBelow;
    }
    return SLine::getPropertyStyle(id);
}

}  // namespace Cv
