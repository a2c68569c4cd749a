// The property table and the conversions of property values between their
// QVariant form, their text form and their XML form. The table rows are
// generated from gen/properties.txt; the conversions follow the row's value
// type, except for a few properties whose text belongs to their element class.

#include "property.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QStringList>

#include "notes/accidental.h"
#include "align.h"
#include "marks/barline.h"
#include "marks/bracket.h"
#include "maps/changemap.h"
#include "signatures/clef.h"
#include "direction.h"
#include "marks/dynamic.h"
#include "notes/durationtype.h"
#include "fraction.h"
#include "signatures/groups.h"
#include "notes/notehead.h"
#include "spanners/ottava.h"
#include "spatium.h"
#include "symbols/sym.h"
#include "text/textstyle.h"
#include "notes/tremolo.h"
#include "spanners/trill.h"
#include "spanners/vibrato.h"
#include "file/xmlreader.h"

namespace Cv {

namespace {

// What is known of one property. Both name and userName may be null: propertyId skips rows without
// a name, and propertyUserName returns an empty string without a user name.
struct PropertyMetaData {
    Pid id;
    bool link;
    const char* name;
    PropertyValueType type;
    const char* userName;
};

// A row's index is the number of its Pid, which is how row() finds it without searching.
constexpr PropertyMetaData propertyList[] = {
#include "propertytable.inc"
};

// Evaluated by the compiler. A row in the wrong place would silently give a property the name and
// type of another, so the build stops instead.
constexpr bool rowsInPidOrder()
{
    for (int i = 0; i < int(sizeof(propertyList) / sizeof(*propertyList)); ++i) {
        if (int(propertyList[i].id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(rowsInPidOrder(), "property table out of Pid order");
// Pid::END has a row of its own, hence the + 1; row() falls back on it.
static_assert(int(Pid::END) + 1 == sizeof(propertyList) / sizeof(*propertyList), "one row per Pid");

const PropertyMetaData& row(Pid id)
{
    const int i = int(id);
    // A number outside the enumeration gets the row of Pid::END, so the lookups built on this
    // never read past the table.
    return propertyList[(i >= 0 && i <= int(Pid::END)) ? i : int(Pid::END)];
}

// The names of an enumerated type whose values are 0, 1, 2 ...
struct NameList {
    // An initializer_list does not own its array. The array lasts here because the lists are
    // namespace-scope constants initialised in place; a NameList filled from a temporary list
    // would be left pointing at nothing.
    std::initializer_list<const char*> names;

    // The name of value v, or null.
    const char* name(int v) const
    {
        return (v >= 0 && v < int(names.size())) ? names.begin()[v] : nullptr;
    }
    // The value of a name, or -1.
    int value(const QString& s) const
    {
        int i = 0;
        for (const char* n : names) {
            // The comparison is exact, including case: "Above" is not found among the placements.
            if (s == QLatin1String(n)) {
                return i;
            }
            ++i;
        }
        return -1;
    }
};

// The position of a name is its value, so the order has to follow the enumeration: "left" is 1, as
// Canzo::DirectionH::LEFT is. Inserting a name in the middle of one of these lists would change
// the meaning of values already held as numbers.
const NameList hdirectionNames { { "auto", "left", "right" } };
const NameList ornamentStyleNames { { "default", "baroque" } };
const NameList layoutBreakNames { { "page", "line", "section", "nobreak" } };
const NameList veloTypeNames { { "offset", "user" } };
const NameList placementNames { { "above", "below" } };
const NameList hplacementNames { { "left", "center", "right" } };
const NameList placeTextNames { { "auto", "above", "below", "left" } };
const NameList glissandoStyleNames { { "Chromatic", "whitekeys", "blackkeys", "diatonic", "portamento" } };
// Used for writing only; propertyFromString has no rule for key modes.
const NameList keyModeNames { { "none", "major", "minor", "dorian", "phrygian", "lydian", "mixolydian",
                                "aeolian", "ionian", "locrian" } };
const NameList orientationNames { { "vertical", "horizontal" } };

QString number(double v)
{
    // Six significant digits without trailing zeros: 2.0 becomes "2" and 0.123456789 becomes
    // "0.123457".
    return QString::number(v, 'g', 6);
}

// The text of a value that no rule of its type covers.
QString fallbackString(const QVariant& value, bool mxl)
{
    // With mxl set, a value without a rule gives no text at all, in place of a form made up here.
    if (mxl) {
        return QString();
    }
    switch (value.userType()) {
    case QMetaType::QSizeF: {
        const QSizeF s = value.toSizeF();
        // The "x" here and the ";" for points are the separators at which propertyFromString
        // splits, so both sides have to change together.
        return QString("%1x%2").arg(number(s.width()), number(s.height()));
    }
    case QMetaType::QPointF: {
        const QPointF p = value.toPointF();
        return QString("%1;%2").arg(number(p.x()), number(p.y()));
    }
    default:
        return value.canConvert<QString>() ? value.toString() : QString();
    }
}

QString enumString(const NameList& names, const QVariant& value, bool mxl)
{
    // A number beyond the list has no name and goes to the fallback: placement 7 becomes "7", or
    // nothing when mxl is set.
    const char* n = names.name(value.toInt());
    return n ? QString(n) : fallbackString(value, mxl);
}

// A value of a closed enumeration, or invalid for a word that is not in it.
QVariant enumValue(const NameList& names, const QString& s)
{
    // Returning an invalid variant keeps an unknown word apart from value 0, which is a real
    // member of the enumeration.
    const int v = names.value(s);
    return v < 0 ? QVariant() : QVariant(v);
}

// The generic text form: the held type decides.
QString genericString(const QVariant& value, bool mxl)
{
    switch (value.userType()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::QChar:
        // Bools are written as 0 or 1, the form that the reading side expects.
        return QString::number(value.toInt());
    case QMetaType::Double:
        return number(value.toDouble());
    default:
        return fallbackString(value, mxl);
    }
}

// Ends the program through qFatal, naming the type. Being marked noreturn, it can stand as the
// last statement of a case without falling into the next one.
[[noreturn]] void noTextForm(PropertyValueType t)
{
    static const char* const names[] = { "POINT_MM", "SIZE_MM", "TDURATION", "BEAM_MODE", "TEMPO", "GROUPS", "INT_LIST" };
    const char* n = "?";
    switch (t) {
    case PropertyValueType::POINT_MM:  n = names[0]; break;
    case PropertyValueType::SIZE_MM:   n = names[1]; break;
    case PropertyValueType::TDURATION: n = names[2]; break;
    case PropertyValueType::BEAM_MODE: n = names[3]; break;
    case PropertyValueType::TEMPO:     n = names[4]; break;
    case PropertyValueType::GROUPS:    n = names[5]; break;
    case PropertyValueType::INT_LIST:  n = names[6]; break;
    default: break;
    }
    qFatal("unknown: %s", n);
}

// An enumeration value, held as the enumeration or as an int.
template<typename E>
E enumOf(const QVariant& value)
{
    // Both forms occur: propertyFromString stores note head values as their enumeration, while
    // other enumerated properties are held as plain ints.
    return value.userType() == qMetaTypeId<E>() ? value.value<E>() : E(value.toInt());
}

// The file name of a note head value; a value without a name is written as
// its number (the writer has no typed form for the enumerations).
template<typename E>
QString headString(QString (*toName)(E), const QVariant& value)
{
    const E v = enumOf<E>(value);
    const QString n = toName(v);
    // The number is taken from the enumeration value, so a member without a name still leaves a
    // trace in the text.
    return n.isEmpty() ? QString::number(int(v)) : n;
}

Fraction fractionFromString(const QString& s)
{
    const QStringList l = s.split('/');
    // Anything but exactly one slash is read as a whole number: "3" gives 3/1, and "1/2/3" is no
    // number and gives 0/1. Fraction::fromString would split the latter at its first slash.
    if (l.size() == 2) {
        return Fraction(l[0].toInt(), l[1].toInt());
    }
    return Fraction(s.toInt(), 1);
}

}  // namespace

Pid propertyId(const QStringRef& s)
{
    // Built once, on the first call, and only read afterwards.
    static const QHash<QString, Pid> ids = [] {
        QHash<QString, Pid> h;
        // The row of Pid::END stays out, since that id is the answer for an unknown name.
        for (int i = 0; i < int(Pid::END); ++i) {
            const char* n = propertyList[i].name;
            // Where several rows share a name, the first one wins, so the table order decides
            // which id a shared name is read as.
            if (n && !h.contains(QLatin1String(n))) {
                h.insert(QLatin1String(n), Pid(i));
            }
        }
        return h;
    }();
    return ids.value(s.toString(), Pid::END);
}

Pid propertyId(const QString& s)
{
    // The reference points at s without copying it, which is fine because it is used only during
    // this call.
    return propertyId(QStringRef(&s));
}

PropertyValueType propertyType(Pid id)
{
    return row(id).type;
}

bool propertyLink(Pid id)
{
    return row(id).link;
}

const char* propertyName(Pid id)
{
    return row(id).name;
}

QString propertyUserName(Pid id)
{
    // The user name is the source text for translation, with "propertyName" as its disambiguation.
    const char* n = row(id).userName;
    return n ? QObject::tr(n, "propertyName") : QString();
}

QString propertyToString(Pid id, const QVariant& value, bool mxl)
{
    // An unset value gives an empty string before any rule is tried; otherwise toInt would turn it
    // into 0 and write the name of the first member.
    if (!value.isValid()) {
        return QString();
    }
    // a few properties take their text from their element class
    if (id == Pid::ACCIDENTAL_TYPE) {
        return QString(Accidental::subtype2name(AccidentalType(value.toInt())));
    }
    // Like the other tests by id, this has to come before the switch, where the type alone would
    // decide the text.
    if (id == Pid::SYSTEM_BRACKET) {
        return QString(Bracket::bracketTypeName(BracketType(value.toInt())));
    }
    if (id == Pid::TREMOLO_TYPE) {
        return QString(Tremolo::type2name(TremoloType(value.toInt())));
    }
    if (id == Pid::OTTAVA_TYPE) {
        return QString(Ottava::ottavaTypeName(OttavaType(value.toInt())));
    }
    if (id == Pid::TRILL_TYPE) {
        return QString(Trill::type2name(Trill::Type(value.toInt())));
    }
    if (id == Pid::VIBRATO_TYPE) {
        return QString(Vibrato::type2name(Vibrato::Type(value.toInt())));
    }
    // From here on the row's type picks the rule, and the type held by the variant matters only in
    // the fallbacks.
    const PropertyValueType t = propertyType(id);
    switch (t) {
    case PropertyValueType::BOOL:
    case PropertyValueType::INT:
    case PropertyValueType::ZERO_BASED_INT:
        return QString::number(value.toInt());
    case PropertyValueType::REAL:
    case PropertyValueType::SPATIUM:
        return number(value.toDouble());
    case PropertyValueType::FRACTION:
        return value.value<Fraction>().toString();
    case PropertyValueType::STRING:
        return value.toString();
    case PropertyValueType::DIRECTION:
        return QString(toString(value.value<Direction>()));
    case PropertyValueType::HDIRECTION:
        return enumString(hdirectionNames, value, mxl);
    case PropertyValueType::ORNAMENT_STYLE:
        return enumString(ornamentStyleNames, value, mxl);
    case PropertyValueType::LAYOUT_BREAK:
        return enumString(layoutBreakNames, value, mxl);
    case PropertyValueType::VELO_TYPE:
        return enumString(veloTypeNames, value, mxl);
    case PropertyValueType::PLACEMENT:
        return enumString(placementNames, value, mxl);
    case PropertyValueType::HPLACEMENT:
        return enumString(hplacementNames, value, mxl);
    case PropertyValueType::PLACE_TEXT:
        return enumString(placeTextNames, value, mxl);
    case PropertyValueType::GLISSANDO_STYLE:
        return enumString(glissandoStyleNames, value, mxl);
    case PropertyValueType::ORIENTATION:
        return enumString(orientationNames, value, mxl);
    case PropertyValueType::KEY_MODE: {
        const char* n = keyModeNames.name(value.toInt());
        // Key modes do not use enumString: a value outside the list is written as "unknown",
        // whether mxl is set or not.
        return QString(n ? n : "unknown");
    }
    case PropertyValueType::ALIGN:
        return alignToString(value.value<Align>());
    case PropertyValueType::TEXT_STYLE:
        return QString(textStyleName(value.value<Tid>()));
    case PropertyValueType::SYMID:
        return QString(Sym::id2name(SymId(value.toInt())));
    case PropertyValueType::BARLINE_TYPE:
        return BarLine::barLineTypeName(BarLineType(value.toInt()));
    case PropertyValueType::CLEF_TYPE:
        return QString(ClefInfo::tag(ClefType(value.toInt())));
    case PropertyValueType::CHANGE_METHOD:
        return ChangeMap::changeMethodToName(ChangeMethod(value.toInt()));
    case PropertyValueType::CHANGE_SPEED:
        return Dynamic::speedToName(Dynamic::Speed(value.toInt()));
    case PropertyValueType::DYNAMIC_TYPE:
        // enumOf is needed because the variant may hold the enumeration itself or an int.
        return QString(Dynamic::dynamicTypeName(enumOf<Dynamic::Type>(value)));
    case PropertyValueType::HEAD_TYPE:
        return headString(&NoteHead::type2name, value);
    case PropertyValueType::HEAD_GROUP:
        return headString(&NoteHead::group2name, value);
    case PropertyValueType::HEAD_SCHEME:
        return headString(&NoteHead::scheme2name, value);
    // Asking for the text of one of these types stops the program, so callers have to deal with
    // such properties before they get here.
    case PropertyValueType::POINT_MM:
    case PropertyValueType::SIZE_MM:
    case PropertyValueType::TDURATION:
    case PropertyValueType::BEAM_MODE:
    case PropertyValueType::TEMPO:
    case PropertyValueType::GROUPS:
    case PropertyValueType::INT_LIST:
        noTextForm(t);
    default:
        // Points, sizes, scales, colours and fonts are among the types that arrive here. A point
        // is written as "x;y" and a size as "WxH" by the fallback, provided that mxl is not set.
        return genericString(value, mxl);
    }
}

// The inverse by value type. Malformed numbers read as 0 without notice, whereas unknown words in
// most closed enumerations and types without a rule give an invalid variant, which the caller has
// to test for.
QVariant propertyFromString(Pid id, const QString& value)
{
    switch (propertyType(id)) {
    case PropertyValueType::BOOL:
        // Only numbers count: "1" is true, while a word such as "true" converts to 0 and so reads
        // as false.
        return QVariant(bool(value.toInt()));
    case PropertyValueType::INT:
    case PropertyValueType::ZERO_BASED_INT:
        return QVariant(value.toInt());
    case PropertyValueType::REAL:
    case PropertyValueType::SPATIUM:
    case PropertyValueType::REAL_SP:
    case PropertyValueType::TEMPO:
        return QVariant(value.toDouble());
    case PropertyValueType::FRACTION:
        return QVariant::fromValue(fractionFromString(value));
    case PropertyValueType::POINT:
    case PropertyValueType::POINT_SP:
    case PropertyValueType::POINT_SP_MM: {
        const QStringList l = value.split(';');
        // value() returns an empty string for a missing part, so "3" gives the point (3, 0) where
        // indexing would run past the list.
        return QPointF(l.value(0).toDouble(), l.value(1).toDouble());
    }
    case PropertyValueType::SIZE:
    case PropertyValueType::SCALE: {
        const QStringList l = value.split('x');
        return QSizeF(l.value(0).toDouble(), l.value(1).toDouble());
    }
    case PropertyValueType::STRING:
    case PropertyValueType::FONT:
        return QVariant(value);
    case PropertyValueType::COLOR:
        return QColor(value);
    case PropertyValueType::DIRECTION:
        return QVariant::fromValue(toDirection(value));
    case PropertyValueType::HDIRECTION:
        // The digits 1 and 2 are taken besides the words. "0" is not: it matches no name and gives
        // an invalid variant.
        if (value == "1") {
            return QVariant(1);
        }
        if (value == "2") {
            return QVariant(2);
        }
        return enumValue(hdirectionNames, value);
    case PropertyValueType::ORNAMENT_STYLE:
        // Every text other than "baroque" means the default style, so this case has no invalid
        // result.
        return QVariant(value == "baroque" ? 1 : 0);
    case PropertyValueType::LAYOUT_BREAK:
        return enumValue(layoutBreakNames, value);
    case PropertyValueType::VELO_TYPE:
        return enumValue(veloTypeNames, value);
    case PropertyValueType::BEAM_MODE:
        // The text is ignored; the result is 0 whatever it says.
        return QVariant(0);
    case PropertyValueType::PLACEMENT:
        return enumValue(placementNames, value);
    case PropertyValueType::HPLACEMENT:
        return enumValue(hplacementNames, value);
    case PropertyValueType::PLACE_TEXT:
        return enumValue(placeTextNames, value);
    case PropertyValueType::GLISSANDO_STYLE:
        // An unknown name gives -1, which is raised to 0, the value of "Chromatic".
        return QVariant(qMax(glissandoStyleNames.value(value), 0));
    case PropertyValueType::ORIENTATION:
        return enumValue(orientationNames, value);
    case PropertyValueType::ALIGN: {
        Align a = Align::LEFT;
        // The starting value of a is never handed out on failure: a text that does not parse gives
        // an invalid variant.
        return alignFromString(value, a) ? QVariant::fromValue(a) : QVariant();
    }
    case PropertyValueType::TEXT_STYLE:
        return QVariant::fromValue(textStyleFromName(value));
    case PropertyValueType::SYMID:
        // A symbol name missing from the hash becomes SymId 0, so the result is valid even for an
        // unknown name.
        return QVariant(int(Sym::lnhash.value(value, SymId(0))));
    case PropertyValueType::BARLINE_TYPE: {
        bool ok = false;
        // The ok flag tells the number "0" from a word, for which toInt returns 0 too. Numbers are
        // taken as they are and words go through the name lookup.
        const int i = value.toInt(&ok);
        return QVariant(ok ? i : int(BarLine::barLineType(value)));
    }
    case PropertyValueType::HEAD_TYPE:
        // Stored as the enumeration type and not as an int, which is why registerPropertyTypes
        // gives the note head types comparators.
        return QVariant::fromValue(NoteHead::name2type(value));
    case PropertyValueType::HEAD_GROUP:
        return QVariant::fromValue(NoteHead::name2group(value));
    case PropertyValueType::HEAD_SCHEME:
        return QVariant::fromValue(NoteHead::name2scheme(value));
    case PropertyValueType::CHANGE_METHOD:
        return QVariant(int(ChangeMap::nameToChangeMethod(value)));
    default:
        return QVariant();
    }
}

// Reads the value of the current element. Structured values are left to the reader's own methods,
// simple ones are converted from the element text, and types without a case of their own pass that
// text to propertyFromString.
QVariant readProperty(Pid id, XmlReader& e)
{
    switch (propertyType(id)) {
    case PropertyValueType::BOOL:
        return QVariant(bool(e.readElementText().toInt()));
    case PropertyValueType::INT:
    case PropertyValueType::ZERO_BASED_INT:
        return QVariant(e.readElementText().toInt());
    case PropertyValueType::REAL:
    case PropertyValueType::SPATIUM:
    case PropertyValueType::REAL_SP:
    case PropertyValueType::TEMPO:
        return QVariant(e.readElementText().toDouble());
    case PropertyValueType::FRACTION:
        return QVariant::fromValue(e.readFraction());
    case PropertyValueType::POINT:
    case PropertyValueType::POINT_SP:
    case PropertyValueType::POINT_SP_MM:
        return e.readPoint();
    case PropertyValueType::SIZE:
    case PropertyValueType::SCALE:
        return e.readSize();
    case PropertyValueType::COLOR:
        return e.readColor();
    case PropertyValueType::STRING:
    case PropertyValueType::FONT:
        return e.readElementText();
    case PropertyValueType::GROUPS: {
        Groups g;
        // Groups are read by their own class from the element, as they have no single text that
        // propertyFromString could convert.
        g.read(e);
        return QVariant::fromValue(g);
    }
    case PropertyValueType::POINT_MM:
    case PropertyValueType::SIZE_MM:
    case PropertyValueType::TDURATION:
    case PropertyValueType::INT_LIST:
        // Returns without touching the reader, which therefore still stands on the element. The
        // same holds for BEAM_MODE below.
        return QVariant();
    case PropertyValueType::BEAM_MODE:
        return QVariant(0);
    case PropertyValueType::CHANGE_METHOD:
    case PropertyValueType::CHANGE_SPEED:
    case PropertyValueType::CLEF_TYPE:
    case PropertyValueType::DYNAMIC_TYPE:
    case PropertyValueType::KEY_MODE:
    case PropertyValueType::PATH:
        // Properties of these types must not be read through here: the program stops.
        // CHANGE_METHOD is among them even though propertyFromString can convert its text.
        qFatal("unhandled PID type");
    default:
        // Here the enumerations written as words are converted, such as placements, alignments and
        // note heads.
        return propertyFromString(id, e.readElementText());
    }
}

// Teaches Qt's meta type system to compare the custom types held in property variants. In Qt 5,
// two variants that hold separate but equal objects of a custom type compare as different until
// comparators are registered, so 1/4 would not equal another 1/4. It has to run before property
// values are compared.
void registerPropertyTypes()
{
    static bool registered = false;
    // Qt warns when comparators are registered twice for a type, so later calls return at once.
    // The flag is a plain bool: the first call has to be over before other threads call this.
    if (registered) {
        return;
    }
    registered = true;
    QMetaType::registerComparators<Fraction>();
    QMetaType::registerComparators<Spatium>();
    QMetaType::registerComparators<TDuration>();
    // Groups get an equality test only; registerComparators would also require operator<.
    QMetaType::registerEqualsComparator<Groups>();
    // These two are registered under names of their own, by which Qt can look the types up at run
    // time.
    qRegisterMetaType<NoteHead::Group>("NoteHeadGroup");
    qRegisterMetaType<NoteHead::Scheme>("NoteHeadScheme");
    QMetaType::registerComparators<NoteHead::Group>();
    QMetaType::registerComparators<NoteHead::Type>();
    QMetaType::registerComparators<NoteHead::Scheme>();
    QMetaType::registerComparators<AccidentalRole>();
    QMetaType::registerComparators<Dynamic::Type>();
}

}  // namespace Cv
