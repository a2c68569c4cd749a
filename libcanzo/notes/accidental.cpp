/*
 * Turns an accidental type into placed glyphs, and handles its editing, its properties and its
 * reading and writing. The type is the index into accList, from which symbol, name and alteration
 * are looked up. layout() rebuilds the glyph list _el and the bounding box from type, bracket and
 * size, and draw() only paints that list, so a changed type or bracket shows after the next
 * layout. setProperty() requests that layout itself, while the plain setters and read() just store
 * values.
 */
#include "accidental.h"

#include <QCoreApplication>
#include <QPainter>

#include "edit/editdata.h"
#include "marks/icon.h"
#include "core/property.h"
#include "model/score.h"
#include "symbols/scorefont.h"
#include "symbols/sym.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// The palette icons that set the enclosure of an accidental.
enum : int {
    ICON_ADD_BRACKETS = 21,
    ICON_ADD_PARENTHESES = 22,
    ICON_ADD_BRACES = 23,
};

bool isBracketIcon(const Element* e)
{
    // The type is tested before the cast to Icon, and a null element is refused here, so callers
    // may pass a drop element unchecked.
    if (!e || e->type() != ElementType::ICON) {
        return false;
    }
    const int t = static_cast<const Icon*>(e)->iconType();
    return t == ICON_ADD_BRACKETS || t == ICON_ADD_PARENTHESES || t == ICON_ADD_BRACES;
}

// The role a property value stands for; AUTO for anything that is no role.
AccidentalRole toRole(const QVariant& v)
{
    // getProperty() hands out the role as a typed value, which is taken back here unchanged.
    // Anything else must convert to a number: the int of USER gives USER, while 7 or a text that
    // is no number gives AUTO.
    if (v.userType() == qMetaTypeId<AccidentalRole>()) {
        return v.value<AccidentalRole>();
    }
    bool ok = false;
    const int i = v.toInt(&ok);
    return (ok && i == int(AccidentalRole::USER)) ? AccidentalRole::USER : AccidentalRole::AUTO;
}

}  // namespace

Accidental::Accidental(Score* s)
    : Element(s, ElementFlag::MOVABLE)
{
}

Accidental::~Accidental() = default;

// ---------------------------------------------------------------------------
// the table
// ---------------------------------------------------------------------------

// A type beyond the table reads as NONE.
static const Accidental::Acc& row(AccidentalType st)
{
    // A negative number would become a very large size_t, so the single comparison covers both
    // ends. END equals the table size and therefore also falls back to row 0.
    const size_t i = size_t(st);
    return Accidental::accList[i < Accidental::accList.size() ? i : 0];
}

AccidentalVal Accidental::subtype2value(AccidentalType st)
{
    return row(st).offset;
}

SymId Accidental::subtype2symbol(AccidentalType st)
{
    return row(st).sym;
}

const char* Accidental::subtype2name(AccidentalType st)
{
    // The name of a type is the name of its symbol, the same text that name2subtype() looks up.
    return Sym::id2name(subtype2symbol(st));
}

AccidentalType Accidental::name2subtype(const QString& tag)
{
    const SymId s = Sym::name2id(tag);
    // Stops before the search, since noSym would otherwise match a row that has no symbol of its
    // own.
    if (s == SymId::noSym) {
        return AccidentalType::NONE;
    }
    // The row index is the type. If several rows share a symbol, the lowest type wins.
    for (size_t i = 0; i < accList.size(); ++i) {
        if (accList[i].sym == s) {
            return AccidentalType(i);
        }
    }
    return AccidentalType::NONE;
}

AccidentalType Accidental::value2subtype(AccidentalVal v)
{
    // NATURAL maps to NONE because an unaltered pitch needs no sign here; an explicit natural sign
    // is a type of its own. There is no default case, so a number outside the listed values drops
    // out of the switch to the warning and also gives NONE.
    switch (v) {
    case AccidentalVal::NATURAL: return AccidentalType::NONE;
    case AccidentalVal::SHARP: return AccidentalType::SHARP;
    case AccidentalVal::SHARP2: return AccidentalType::SHARP2;
    case AccidentalVal::SHARP3: return AccidentalType::SHARP3;
    case AccidentalVal::FLAT: return AccidentalType::FLAT;
    case AccidentalVal::FLAT2: return AccidentalType::FLAT2;
    case AccidentalVal::FLAT3: return AccidentalType::FLAT3;
    }
    qWarning("value2subtype: illegal accidental val %d", int(v));
    return AccidentalType::NONE;
}

AccidentalVal sym2accidentalVal(SymId id)
{
    for (const Accidental::Acc& a : Accidental::accList) {
        if (a.sym == id) {
            return a.offset;
        }
    }
    return AccidentalVal::NATURAL;
}

// ---------------------------------------------------------------------------
// names
// ---------------------------------------------------------------------------

QString Accidental::subtypeName() const
{
    return QString(subtype2name(_accidentalType));
}

void Accidental::setSubtype(const QString& s)
{
    setAccidentalType(name2subtype(s));
}

QString Accidental::subtypeUserName() const
{
    return Sym::id2userName(symbol());
}

QString Accidental::accessibleInfo() const
{
    return QString("%1: %2").arg(Element::accessibleInfo(), subtypeUserName());
}

// ---------------------------------------------------------------------------
// layout and drawing
// ---------------------------------------------------------------------------

bool Accidental::hidden() const
{
    if (onTabStaff()) {
        return true;
    }
    const Element* p = parent();
    return p && p->type() == ElementType::NOTE && p->getProperty(Pid::FIXED).toBool();
}

void Accidental::layout()
{
    // Cleared before the hidden test, so that a hidden accidental keeps neither old glyphs nor an
    // old box.
    _el.clear();
    if (hidden()) {
        setbbox(QRectF());
        return;
    }
    // The accidental scales with its parent, and the small size multiplies on top: a parent at 0.8
    // with a smallNoteMag of 0.5 gives 0.4.
    double m = parent() ? parent()->mag() : 1.0;
    if (_small) {
        m *= score()->styleD(Sid::smallNoteMag);
    }
    setMag(m);

    // only the plain flats, naturals and sharps have parenthesised glyphs
    const int t = int(_accidentalType);
    // The range test relies on the enum order: the types that have a case in
    // layoutSingleGlyphAccidental() must lie from FLAT to FLAT2. Other types in parentheses, and
    // every type in brackets or braces, are put together from separate glyphs.
    if (_bracket == AccidentalBracket::NONE
        || (_bracket == AccidentalBracket::PARENTHESIS && t >= int(AccidentalType::FLAT)
            && t <= int(AccidentalType::FLAT2))) {
        layoutSingleGlyphAccidental();
    } else {
        layoutMultiGlyphAccidental();
    }
}

void Accidental::layoutSingleGlyphAccidental()
{
    SymId s = symbol();
    if (_bracket == AccidentalBracket::PARENTHESIS) {
        switch (_accidentalType) {
        case AccidentalType::FLAT: s = SymId::accidentalFlatParens; break;
        case AccidentalType::NATURAL: s = SymId::accidentalNaturalParens; break;
        case AccidentalType::SHARP: s = SymId::accidentalSharpParens; break;
        case AccidentalType::SHARP2: s = SymId::accidentalDoubleSharpParens; break;
        case AccidentalType::FLAT2: s = SymId::accidentalDoubleFlatParens; break;
        default: break;
        }
        // A score font may lack the combined glyph. Nothing has been added to _el yet, so the
        // composed layout can start from the empty list, and it does not call back into this
        // method.
        if (!score()->scoreFont()->sym(s).isValid()) {
            layoutMultiGlyphAccidental();
            return;
        }
    }
    _el.push_back({ s, 0.0, 0.0 });
    setbbox(symBbox(s));
}

void Accidental::layoutMultiGlyphAccidental()
{
    // Places the glyphs from left to right, x being the origin of the next one. With a left
    // advance of 5, a margin of 1 and a symbol advance of 8, the symbol goes to 6 and the right
    // glyph to 6 + 8 + 1 = 15. The box is the union of the glyph boxes, each shifted by its x.
    const double margin = score()->styleP(Sid::bracketedAccidentalPadding);
    SymId left = SymId::noSym;
    SymId right = SymId::noSym;
    double offset = 0.0;
    switch (_bracket) {
    case AccidentalBracket::NONE:
        break;
    case AccidentalBracket::PARENTHESIS:
        left = SymId::accidentalParensLeft;
        right = SymId::accidentalParensRight;
        break;
    case AccidentalBracket::BRACKET:
        left = SymId::accidentalBracketLeft;
        right = SymId::accidentalBracketRight;
        break;
    case AccidentalBracket::BRACE:
        left = SymId::accidentalCombiningOpenCurlyBrace;
        right = SymId::accidentalCombiningCloseCurlyBrace;
        offset = 0.4 * spatium();
        break;
    }

    // the enclosing glyphs are moved down for drawing only; the box stays on the baseline
    QRectF r;
    double x = 0.0;
    if (left != SymId::noSym) {
        _el.push_back({ left, 0.0, offset });
        r |= symBbox(left);
        x = symAdvance(left) + margin;
    }
    const SymId s = symbol();
    _el.push_back({ s, x, 0.0 });
    r |= symBbox(s).translated(x, 0.0);
    if (right != SymId::noSym) {
        x += symAdvance(s) + margin;
        _el.push_back({ right, x, offset });
        r |= symBbox(right).translated(x, 0.0);
    }
    setbbox(r);
}

void Accidental::draw(QPainter* painter) const
{
    // Tested again here, because the staff or the note may have changed since the layout that
    // filled _el.
    if (hidden()) {
        return;
    }
    painter->setPen(curColor());
    for (const SymElement& e : _el) {
        drawSymbol(e.sym, painter, QPointF(e.x, e.y));
    }
}

// ---------------------------------------------------------------------------
// editing
// ---------------------------------------------------------------------------

void Accidental::startEdit(EditData&)
{
    // Once the user edits it, the accidental no longer counts as generated.
    setGenerated(false);
}

bool Accidental::acceptDrop(EditData& data) const
{
    // The same test guards drop(), so what is accepted here is also what takes effect there.
    return isBracketIcon(data.dropElement);
}

Element* Accidental::drop(EditData& data)
{
    // Takes ownership of the dropped element: it is deleted whether or not it was a bracket icon,
    // and the pointer in data is cleared so that nobody uses it afterwards. The null result means
    // that no new element came from the drop.
    Element* e = data.dropElement;
    if (isBracketIcon(e)) {
        AccidentalBracket b = AccidentalBracket::NONE;
        switch (static_cast<Icon*>(e)->iconType()) {
        case ICON_ADD_BRACKETS: b = AccidentalBracket::BRACKET; break;
        case ICON_ADD_PARENTHESES: b = AccidentalBracket::PARENTHESIS; break;
        // isBracketIcon() has let through just three icon types, so the remaining one is the
        // brace.
        default: b = AccidentalBracket::BRACE; break;
        }
        undoChangeProperty(Pid::ACCIDENTAL_BRACKET, int(b));
    }
    delete e;
    data.dropElement = nullptr;
    return nullptr;
}

void Accidental::undoSetSmall(bool v)
{
    // Goes through the property change instead of setSmall(), which would store the flag without
    // requesting a layout.
    undoChangeProperty(Pid::SMALL, v);
}

// ---------------------------------------------------------------------------
// properties
// ---------------------------------------------------------------------------

QVariant Accidental::getProperty(Pid id) const
{
    switch (id) {
    // Type and bracket leave as plain ints, which setProperty() range-checks on the way back; the
    // role keeps its own type for toRole().
    case Pid::ACCIDENTAL_TYPE: return int(_accidentalType);
    case Pid::SMALL: return _small;
    case Pid::ACCIDENTAL_BRACKET: return int(_bracket);
    case Pid::ROLE: return QVariant::fromValue(_role);
    default: return Element::getProperty(id);
    }
}

bool Accidental::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::ACCIDENTAL_TYPE: {
        // a number beyond the table would index past it
        const int t = v.toInt();
        setAccidentalType(t >= 0 && t < int(AccidentalType::END) ? AccidentalType(t) : AccidentalType::NONE);
        break;
    }
    case Pid::SMALL:
        _small = v.toBool();
        break;
    case Pid::ACCIDENTAL_BRACKET: {
        // A number outside NONE to BRACE removes the enclosure, whereas read() ignores such a
        // number and keeps the current one.
        const int b = v.toInt();
        _bracket = b >= int(AccidentalBracket::NONE) && b <= int(AccidentalBracket::BRACE) ? AccidentalBracket(b)
                                                                                            : AccidentalBracket::NONE;
        break;
    }
    case Pid::ROLE:
        _role = toRole(v);
        break;
    default:
        // Properties of the base class return here, so the layout request below covers only the
        // four handled above.
        return Element::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

QVariant Accidental::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::ACCIDENTAL_TYPE: return int(AccidentalType::NONE);
    case Pid::SMALL: return false;
    case Pid::ACCIDENTAL_BRACKET: return int(AccidentalBracket::NONE);
    case Pid::ROLE: return QVariant::fromValue(AccidentalRole::AUTO);
    default: return Element::propertyDefault(id);
    }
}

Pid Accidental::propertyId(const QStringRef& name) const
{
    // Only the type's name is resolved here; other names are left to Element.
    if (name == propertyName(Pid::ACCIDENTAL_TYPE)) {
        return Pid::ACCIDENTAL_TYPE;
    }
    return Element::propertyId(name);
}

QString Accidental::propertyUserValue(Pid id) const
{
    if (id == Pid::ACCIDENTAL_TYPE) {
        return subtypeUserName();
    }
    return Element::propertyUserValue(id);
}

// ---------------------------------------------------------------------------
// file I/O
// ---------------------------------------------------------------------------

void Accidental::write(XmlWriter& xml) const
{
    xml.stag(this);
    writeProperty(xml, Pid::ACCIDENTAL_BRACKET);
    writeProperty(xml, Pid::ROLE);
    writeProperty(xml, Pid::SMALL);
    writeProperty(xml, Pid::ACCIDENTAL_TYPE);
    Element::writeProperties(xml);
    xml.etag();
}

void Accidental::read(XmlReader& e)
{
    // Elements may come in any order, as each branch sets one independent member. Members whose
    // element is absent keep their present value.
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "bracket") {
            const int i = e.readInt();
            if (i >= int(AccidentalBracket::NONE) && i <= int(AccidentalBracket::BRACE)) {
                _bracket = AccidentalBracket(i);
            }
        } else if (tag == "subtype") {
            // The text is a symbol name, and one that matches no table row gives NONE.
            setSubtype(e.readElementText());
        } else if (tag == "role") {
            const int i = e.readInt();
            // Checked before the cast, so _role holds only declared values; another number leaves
            // it as it was.
            if (i == int(AccidentalRole::AUTO) || i == int(AccidentalRole::USER)) {
                _role = AccidentalRole(i);
            }
        } else if (tag == "small") {
            _small = e.readInt() != 0;
        } else if (!Element::readProperties(e)) {
            e.unknown();
        }
    }
}

}  // namespace Cv
