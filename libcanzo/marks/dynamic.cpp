/*
 * Ties a dynamic marking's type to its letters and playback numbers, and places and drags it at
 * its segment. A table indexed by the type supplies tag, velocity and velocity change, and the
 * symbols of the text are made from the tag. A velocity or change set on the marking itself wins
 * over the table. Text that stops matching its type after an edit turns the marking into OTHER.
 * Layout centres the marking on what its staff has at the segment, and a drag may hand it to
 * another segment or staff while it stays in place on the page.
 */
#include "dynamic.h"

#include "core/canzo.h"
#include "notes/chord.h"
#include "edit/dynamicnearhairpinsdraggroup.h"
#include "edit/elementeditdata.h"
#include "edit/hairpinwithdynamicsdraggroup.h"
#include "model/score.h"
#include "model/segment.h"
#include "edit/singleelementgroup.h"
#include "style/style.h"
#include "undo/changeparent.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// The change is added to the velocity: fp starts at 96 and changes by -47 to 49, the velocity of
// p, and pf goes from 49 by 47 to 96, that of f.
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

constexpr int rowCount = int(sizeof(dynamicTable) / sizeof(dynamicTable[0]));

// A type number outside the table is treated as OTHER, so callers need no check of their own.
const DynamicRow& row(Dynamic::Type t)
{
    const int i = int(t);
    return dynamicTable[(i >= 0 && i < rowCount) ? i : 0];
}

// The markup of a row: one music-font symbol per letter of its tag.
QString rowText(int i)
{
    // The tag of row 0 is a name and not a row of dynamic letters, so it must not be turned into
    // symbols.
    if (i == 0) {
        return QString();
    }
    QString s;
    for (const char* c = dynamicTable[i].tag; *c; ++c) {
        const char* sym = nullptr;
        // Each letter used in the tags from row 1 on needs a case here. The tag sfz, for example,
        // gives dynamicSforzando, dynamicForte and dynamicZ, in that order.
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
        // Both the plain tag and the symbol markup are accepted, and either way the text becomes
        // the markup: the tag mf and its two symbols give the same marking.
        if (s == QLatin1String(dynamicTable[i].tag) || s == text) {
            _dynamicType = Type(i);
            setXmlText(text);
            return;
        }
    }
    // Anything else is kept word for word as the text of an OTHER marking.
    _dynamicType = Type::OTHER;
    setXmlText(s);
}

const char* Dynamic::dynamicTypeName(Type t)
{
    return row(t).tag;
}

int Dynamic::velocity() const
{
    // Zero and negative numbers mean that no velocity was set; the property's default is -1.
    return _velocity > 0 ? _velocity : row(_dynamicType).velocity;
}

int Dynamic::changeInVelocity() const
{
    // 128 stands for a change that was not set, so a stored change has to be below it.
    return _changeInVelocity < 128 ? _changeInVelocity : row(_dynamicType).changeInVelocity;
}

void Dynamic::setChangeInVelocity(int v)
{
    // A change equal to that of the type is stored as unset, so it follows a later change of type:
    // -47 set on an fp is stored as 128, and the marking has -79 once it becomes sfpp.
    _changeInVelocity = v == row(_dynamicType).changeInVelocity ? 128 : v;
}

Segment* Dynamic::segment() const
{
    // Null for a marking without a parent or with a parent of another kind; callers have to check.
    Element* p = parent();
    return p && p->type() == ElementType::SEGMENT ? static_cast<Segment*>(p) : nullptr;
}

// Speeds outside the table never reach a marking (setProperty refuses them).
QString Dynamic::speedToName(Speed speed)
{
    for (const ChangeSpeedItem& i : changeSpeedTable) {
        if (i.speed == speed) {
            return QString(i.name);
        }
    }
    return QString("normal");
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

// Returns the place of the first dynamic in the text, with its length in characters and its tag,
// or -1 with length 0 and an empty type if there is none.
int Dynamic::findInString(const QString& s, int& length, QString& type)
{
    length = 0;
    type.clear();
    int index = -1;
    for (int i = 0; i < rowCount; ++i) {
        const QString text = rowText(i);
        // An empty text would be found at the start of any string, so the row of OTHER has to be
        // skipped.
        if (text.isEmpty()) {
            continue;
        }
        const int n = s.indexOf(text);
        if (n == -1) {
            continue;
        }
        // The earliest match wins, and at the same place the longest one. In the symbols of ff,
        // both f and ff are found at the start, and ff is taken.
        if (index == -1 || n < index || (n == index && text.size() > length)) {
            index = n;
            length = text.size();
            type = QString(dynamicTable[i].tag);
        }
    }
    return index;
}

Fraction Dynamic::velocityChangeLength() const
{
    if (changeInVelocity() == 0) {
        return Fraction(0, 1);
    }
    const Segment* s = segment();
    const double tempo = score()->tempo(s ? s->tick() : tick());
    double factor = 0.8;
    if (_velChangeSpeed == Speed::SLOW) {
        factor = 1.3;
    } else if (_velChangeSpeed == Speed::FAST) {
        factor = 0.5;
    }
    const int division = Canzo::division;
    // The length grows in step with the tempo. At a tempo value of 2 and normal speed it is 0.8 of
    // a division, which divided by 4 gives 1/5 of a whole note; at a tempo value of 1 it is 1/10.
    const int ticks = int(division * factor * (tempo * 0.5));
    return Fraction(ticks, 4 * division).reduced();
}

void Dynamic::undoSetDynRange(Range r)
{
    undoChangeProperty(Pid::DYNAMIC_RANGE, int(r));
}

void Dynamic::write(XmlWriter& xml) const
{
    if (!xml.canWrite(this)) {
        return;
    }
    xml.stag(this);
    writeProperty(xml, Pid::DYNAMIC_TYPE);
    writeProperty(xml, Pid::VELOCITY);
    writeProperty(xml, Pid::DYNAMIC_RANGE);
    writeProperty(xml, Pid::VELO_CHANGE);
    writeProperty(xml, Pid::VELO_CHANGE_SPEED);
    // The flag is true for OTHER alone, whose text cannot be made from its type; other markings
    // get theirs back from setDynamicType() on reading.
    TextBase::writeProperties(xml, _dynamicType == Type::OTHER, true);
    xml.etag();
}

void Dynamic::read(XmlReader& e)
{
    TextBase::read(e);
    styleChanged();
}

bool Dynamic::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (tag == "subtype") {
        // Sets the symbols of the text along with the type.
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
    // Velocity and change are given as they take effect, with the number of the table in place of
    // one that was not set.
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
        // Changes the type alone; setDynamicType() is the method that sets the text as well.
        _dynamicType = Type(v.toInt());
        break;
    case Pid::DYNAMIC_TYPE:
        // The value may hold the enum itself, as getProperty() returns it, or a plain number.
        _dynamicType = v.userType() == qMetaTypeId<Type>() ? v.value<Type>() : Type(v.toInt());
        break;
    case Pid::VELOCITY:
        _velocity = v.toInt();
        break;
    case Pid::DYNAMIC_RANGE:
        _dynRange = Range(v.toInt());
        break;
    case Pid::VELO_CHANGE:
        setChangeInVelocity(v.toInt());
        break;
    case Pid::VELO_CHANGE_SPEED: {
        const int speed = v.toInt();
        // Refusing leaves the old speed and asks for no layout. The test relies on SLOW being the
        // lowest and FAST the highest number of the enum.
        if (speed < int(Speed::SLOW) || speed > int(Speed::FAST)) {
            return false;
        }
        _velChangeSpeed = Speed(speed);
        break;
    }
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
    // This default depends on the type, so it changes when the type does.
    case Pid::VELO_CHANGE:       return row(_dynamicType).changeInVelocity;
    case Pid::VELO_CHANGE_SPEED: return int(Speed::NORMAL);
    case Pid::TEXT_STYLE:        return QVariant::fromValue(Tid::DYNAMICS);
    default:                     return TextBase::propertyDefault(id);
    }
}

Pid Dynamic::propertyId(const QStringRef& xmlName) const
{
    if (xmlName == QLatin1String("subtype")) {
        // The tag stands for DYNAMIC_TYPE here and not for the SUBTYPE property, which holds the
        // same type as a plain number.
        return Pid::DYNAMIC_TYPE;
    }
    return TextBase::propertyId(xmlName);
}

QString Dynamic::propertyUserValue(Pid id) const
{
    if (id == Pid::DYNAMIC_TYPE) {
        return QString(dynamicTypeName(_dynamicType));
    }
    return TextBase::propertyUserValue(id);
}

void Dynamic::endEdit(EditData& ed)
{
    TextBase::endEdit(ed);
    // Has to come after the base call, so that the finished text is compared. As OTHER, the
    // marking loses the velocity of its former type unless it has one of its own.
    if (xmlText() != rowText(int(_dynamicType))) {
        _dynamicType = Type::OTHER;
    }
}

void Dynamic::layout()
{
    TextBase::layout();
    Segment* s = segment();
    if (!s) {
        setPos(QPointF());
        return;
    }
    // Clears the voice part of the track, which gives the first track of the staff: with four
    // voices, track 6 becomes 4. This works only while VOICES is a power of two.
    const int t = track() & ~(VOICES - 1);
    for (int voice = 0; voice < VOICES; ++voice) {
        Element* e = s->element(t + voice);
        // The first voice with an element decides the shift; the break below keeps later voices
        // from moving the marking again.
        if (!e) {
            continue;
        }
        if (e->type() == ElementType::CHORD && !!(align() & Align::HCENTER)) {
            const Chord* c = static_cast<const Chord*>(e);
            const double w = score()->noteHeadWidth() * c->mag();
            const bool stemDown = c->stem() && !c->up();
            // For a head width of 12 the shift is 6, or 3 when the chord has a stem that points
            // down.
            move(QPointF(stemDown ? w * 0.25 : w * 0.5, 0.0));
        } else {
            move(QPointF(e->width() * 0.5, 0.0));
        }
        break;
    }
}

std::unique_ptr<ElementGroup> Dynamic::getDragGroup(std::function<bool(const Element*)> isDragged)
{
    // The order decides: a group with hairpins is tried first, then one of nearby hairpins, and
    // the marking is dragged alone only if neither is found.
    if (auto g = HairpinWithDynamicsDragGroup::detectFor(this, isDragged)) {
        return g;
    }
    if (auto g = DynamicNearHairpinsDragGroup::detectFor(this, isDragged)) {
        return g;
    }
    return std::make_unique<SingleElementGroup>(this);
}

QRectF Dynamic::drag(EditData& ed)
{
    const QRectF f = Element::drag(ed);
    // With Shift and Ctrl held, and no other modifier, the marking moves but keeps its anchor.
    if (ed.modifiers == (Qt::ShiftModifier | Qt::ControlModifier)) {
        return f;
    }
    int si = staffIdx();
    Segment* seg = segment();
    score()->dragPosition(canvasPos(), &si, &seg, 0.5);
    if (!seg || (seg == segment() && si == staffIdx())) {
        return f;
    }
    // the marking takes the new anchor and stays where it is drawn
    const QPointF oldOffset = offset();
    // Must be taken before the parent changes. If the marking is drawn at x = 100 and would stand
    // at 70 under the new anchor with no offset, its new offset is 30.
    const QPointF pos1(canvasPos());
    score()->undo(new ChangeParent(this, seg, si));
    setOffset(QPointF());
    layout();
    const QPointF pos2(canvasPos());
    const QPointF newOffset = pos1 - pos2;
    setOffset(newOffset);
    if (ElementEditData* eed = ed.getData(this)) {
        // The offset noted for the drag moves by the same amount, so that it fits the new anchor.
        eed->initOffset += newOffset - oldOffset;
    }
    return f;
}

QString Dynamic::accessibleInfo() const
{
    if (_dynamicType == Type::OTHER) {
        // Custom text is cut by shortenedText() here, while screenReaderInfo() gives it in full.
        return QString("%1: %2").arg(Element::accessibleInfo(), shortenedText(plainText().simplified(), 20));
    }
    return QString("%1: %2").arg(Element::accessibleInfo(), QString(dynamicTypeName(_dynamicType)));
}

QString Dynamic::screenReaderInfo() const
{
    const QString s = _dynamicType == Type::OTHER ? plainText().simplified() : QString(dynamicTypeName(_dynamicType));
    return QString("%1: %2").arg(Element::accessibleInfo(), s);
}

}  // namespace Cv
