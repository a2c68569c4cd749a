/*
 * Keeps a dynamic marking's type with optional user values for velocity and velocity change, and
 * falls back to the type's table row where none is set. The enumerator's number is the row index,
 * so row() serves these lookups. setDynamicType ties type and text together, and readProperties
 * uses it for the stored tag. Ids and tags not handled here go on to TextBase.
 */
#include "dynamic.h"

#include "style.h"
#include "xmlreader.h"
#include "xmlwriter.h"

namespace Cv {

namespace {

struct DynamicRow {
    int velocity;
    bool accent;
    const char* tag;
    int changeInVelocity;
};

// indexed by Dynamic::Type
const DynamicRow dynamicTable[] = {
    { -1,  true,  "other-dynamics", 0 },
    { 1,   false, "pppppp", 0 },
    { 5,   false, "ppppp",  0 },
    { 10,  false, "pppp",   0 },
    { 16,  false, "ppp",    0 },
    { 33,  false, "pp",     0 },
    { 49,  false, "p",      0 },
    { 64,  false, "mp",     0 },
    { 80,  false, "mf",     0 },
    { 96,  false, "f",      0 },
    { 112, false, "ff",     0 },
    { 126, false, "fff",    0 },
    { 127, false, "ffff",   0 },
    { 127, false, "fffff",  0 },
    { 127, false, "ffffff", 0 },
    { 96,  true,  "fp",     -47 },
    { 49,  true,  "pf",     47 },
    { 112, true,  "sf",     -18 },
    { 112, true,  "sfz",    -18 },
    { 126, true,  "sff",    -18 },
    { 126, true,  "sffz",   -18 },
    { 112, true,  "sfp",    -47 },
    { 112, true,  "sfpp",   -79 },
    { 112, true,  "rfz",    -18 },
    { 112, true,  "rf",     -18 },
    { 112, true,  "fz",     -18 },
    { 96,  true,  "m",      -16 },
    { 112, true,  "r",      -18 },
    { 112, true,  "s",      -18 },
    { 80,  true,  "z",      0 },
    { 49,  true,  "n",      -48 },
};

// Counted from the table; a new row also needs an enumerator at the same position in Type.
constexpr int rowCount = int(sizeof(dynamicTable) / sizeof(dynamicTable[0]));

const DynamicRow& row(Dynamic::Type t)
{
    const int i = int(t);
    // A Type can be cast from a stored number; one outside the table, such as -3 or 40, reads as
    // row 0.
    return dynamicTable[(i >= 0 && i < rowCount) ? i : 0];
}

// The markup of a row: one music-font symbol per letter of its tag.
QString rowText(int i)
{
    if (i == 0) {
        return QString();
    }
    QString s;
    // The tag "mf" gives dynamicMezzo and dynamicForte. Each letter in the rows after the first
    // has a case below; a new letter needs its own, or sym stays null.
    for (const char* c = dynamicTable[i].tag; *c; ++c) {
        const char* sym = nullptr;
        switch (*c) {
        case 'p': sym = "dynamicPiano"; break;
        case 'm': sym = "dynamicMezzo"; break;
        case 'f': sym = "dynamicForte"; break;
        case 's': sym = "dynamicSforzando"; break;
        case 'r': sym = "dynamicRinforzando"; break;
        case 'z': sym = "dynamicZ"; break;
        case 'n': sym = "dynamicNiente"; break;
        default: break;
        }
        s += QString("<sym>%1</sym>").arg(sym);
    }
    return s;
}

const ElementStyle dynamicsStyle {
    { Sid::dynamicsPlacement,   Pid::PLACEMENT },
    { Sid::dynamicsMinDistance, Pid::MIN_DISTANCE },
};

}  // namespace

// Searched by speed or name, never indexed: the order differs from that of the enumerators.
const Dynamic::ChangeSpeedItem Dynamic::changeSpeedTable[] = {
    { Speed::NORMAL, "normal" },
    { Speed::SLOW,   "slow" },
    { Speed::FAST,   "fast" },
};

Dynamic::Dynamic(Score* s)
    : TextBase(s, Tid::DYNAMICS, ElementFlag::MOVABLE | ElementFlag::ON_STAFF)
{
    initElementStyle(&dynamicsStyle);
}

void Dynamic::setDynamicType(const QString& s)
{
    for (int i = 0; i < rowCount; ++i) {
        const QString text = rowText(i);
        // An empty string matches row 0 by its empty text, and "other-dynamics" matches it by tag;
        // both end as OTHER without text.
        if (s == QLatin1String(dynamicTable[i].tag) || s == text) {
            _dynamicType = Type(i);
            setXmlText(text);
            return;
        }
    }
    _dynamicType = Type::OTHER;
    setXmlText(s);
}

const char* Dynamic::dynamicTypeName(Type t)
{
    return row(t).tag;
}

int Dynamic::velocity() const
{
    // Zero and negative values count as not set, so the initial -1 gives 80 for MF, and -1 for
    // OTHER, whose row has no velocity of its own.
    return _velocity > 0 ? _velocity : row(_dynamicType).velocity;
}

int Dynamic::changeInVelocity() const
{
    return _changeInVelocity < 128 ? _changeInVelocity : row(_dynamicType).changeInVelocity;
}

void Dynamic::setChangeInVelocity(int v)
{
    // 128 marks that no user value is set. Setting -18 on an SFZ stores 128, so a later change to
    // FP yields that row's -47, while -20 is stored and survives the change. The comparison uses
    // the current type, so set the type first.
    _changeInVelocity = v == row(_dynamicType).changeInVelocity ? 128 : v;
}

QString Dynamic::speedToName(Speed speed)
{
    for (const ChangeSpeedItem& i : changeSpeedTable) {
        if (i.speed == speed) {
            return QString(i.name);
        }
    }
    // qFatal ends the program, so no return follows.
    qFatal("Unrecognised change speed!");
}

Dynamic::Speed Dynamic::nameToSpeed(const QString& name)
{
    for (const ChangeSpeedItem& i : changeSpeedTable) {
        if (name == QLatin1String(i.name)) {
            return i.speed;
        }
    }
    return Speed::NORMAL;
}

void Dynamic::writeProperties(XmlWriter& xml) const
{
    writeProperty(xml, Pid::DYNAMIC_TYPE);
    writeProperty(xml, Pid::VELOCITY);
    writeProperty(xml, Pid::DYNAMIC_RANGE);
    writeProperty(xml, Pid::VELO_CHANGE);
    writeProperty(xml, Pid::VELO_CHANGE_SPEED);
    TextBase::writeProperties(xml);
}

bool Dynamic::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (tag == "subtype") {
        // Also replaces the text with the symbols of the type's row.
        setDynamicType(e.readElementText());
    } else if (tag == "velocity") {
        _velocity = e.readInt();
    } else if (tag == "veloChange") {
        _changeInVelocity = e.readInt();
    } else if (tag == "dynType") {
        _dynRange = Range(e.readInt());
    } else if (tag == "veloChangeSpeed") {
        _velChangeSpeed = nameToSpeed(e.readElementText());
    } else {
        return TextBase::readProperties(e);
    }
    return true;
}

QVariant Dynamic::getProperty(Pid id) const
{
    switch (id) {
    case Pid::SUBTYPE:           return int(_dynamicType);
    case Pid::DYNAMIC_TYPE:      return QVariant::fromValue(_dynamicType);
    case Pid::VELOCITY:          return velocity();
    case Pid::DYNAMIC_RANGE:     return int(_dynRange);
    case Pid::VELO_CHANGE:       return changeInVelocity();
    case Pid::VELO_CHANGE_SPEED: return int(_velChangeSpeed);
    default:                     return TextBase::getProperty(id);
    }
}

bool Dynamic::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::SUBTYPE:
        // Only the type changes here; the text stays, unlike in setDynamicType with a string.
        _dynamicType = Type(v.toInt());
        break;
    case Pid::DYNAMIC_TYPE:
        // The variant may hold a Type, as getProperty returns it, or a plain number.
        _dynamicType = v.userType() == qMetaTypeId<Type>() ? v.value<Type>() : Type(v.toInt());
        break;
    case Pid::VELOCITY:
        _velocity = v.toInt();
        break;
    case Pid::DYNAMIC_RANGE:
        _dynRange = Range(v.toInt());
        break;
    case Pid::VELO_CHANGE:
        // The setter turns the type's own value back into 128, so writing back what getProperty
        // gave for an unset change leaves it unset.
        setChangeInVelocity(v.toInt());
        break;
    case Pid::VELO_CHANGE_SPEED:
        _velChangeSpeed = Speed(v.toInt());
        break;
    default:
        return TextBase::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

QVariant Dynamic::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::VELOCITY:          return -1;
    case Pid::DYNAMIC_RANGE:     return int(Range::PART);
    // Follows the type, so an unset change equals its default.
    case Pid::VELO_CHANGE:       return row(_dynamicType).changeInVelocity;
    case Pid::VELO_CHANGE_SPEED: return int(Speed::NORMAL);
    case Pid::TEXT_STYLE:        return QVariant::fromValue(Tid::DYNAMICS);
    default:                     return TextBase::propertyDefault(id);
    }
}

}  // namespace Cv
