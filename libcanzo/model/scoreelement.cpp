// The element type table, the bookkeeping of styled properties and the
// undoable property change. An undoable change is a ChangeProperty command
// per affected copy, executed and recorded through the copy's own score; a
// property whose table row carries the link flag is changed on every linked
// copy. A few properties drag others along (placement resets a styled offset,
// a text style sets the properties it styles, any edit clears "generated").

#include "scoreelement.h"

#include <cmath>

#include <QCoreApplication>
#include <QPointF>

#include "marks/bracketitem.h"
#include "core/canzo.h"
#include "core/cantoviacore.h"
#include "element.h"
#include "linkedelements.h"
#include "masterscore.h"
#include "notes/note.h"
#include "score.h"
#include "staff.h"
#include "symbols/sym.h"
#include "undo/undo.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// Gives score objects their type names, style bookkeeping, undoable property edits, link groups
// and property file I/O. An element points to a table of styled properties and owns an array of
// flags in the same row order, which initElementStyle sets up together. Edits go through
// undoChangeProperty to changeProperties, which spreads them over the list from linkList. Reading
// a property turns its flag to unstyled, and writeProperty leaves out what is still styled.
// Lengths are scaled when read and scaled back when written, so the two sides must use the same
// factors.
struct ElementName {
    ElementType type;
    const char* name;
    const char* userName;
};

// name() and userName() use the type's number as an index into this table, so the rows must stand
// in the order of the enum.
constexpr ElementName elementNames[] = {
#include "elementtypetable.inc"
};

// This catches a missing or surplus row, but not two rows that have changed places.
static_assert(sizeof(elementNames) / sizeof(*elementNames) == size_t(ElementType::MAXTYPE), "one row per type");

// The tags a font style is written as, one per bit.
constexpr struct {
    // The bits combine: 5 is bold and underlined.
    int bit;
    const char* tag;
} fontStyleBits[] = { { 1, "bold" }, { 2, "italic" }, { 4, "underline" } };

// Pushes a ChangeProperty for every copy the change applies to whose value or
// flags differ. A bracket item of a staff is named by its staff and column.
void changeProperties(ScoreElement* e, Pid id, const QVariant& v, PropertyFlags ps)
{
    // The list is a copy that includes e itself, so it stays the same while the commands run.
    const QList<ScoreElement*> copies = propertyLink(id) ? e->linkList() : QList<ScoreElement*> { e };
    for (ScoreElement* se : copies) {
        // A copy is skipped only if value and flags both match; a change from styled to unstyled
        // with the same value still gets its command.
        if (se->getProperty(id) == v && se->propertyFlags(id) == ps) {
            continue;
        }
        const BracketItem* bi = se->type() == ElementType::BRACKET_ITEM ? static_cast<const BracketItem*>(se) : nullptr;
        if (bi && bi->staff()) {
            se->score()->undo(new ChangeBracketProperty(bi->staff(), bi->column(), id, v, ps));
        } else {
            se->score()->undo(new ChangeProperty(se, id, v, ps));
        }
    }
}

}  // namespace

const ElementStyle ScoreElement::emptyStyle;

ScoreElement::ScoreElement(Score* s)
    : _score(s)
{
}

// The style table is shared by pointer, while the flags get an array of their own, so later flag
// changes do not reach the source. The link group is not taken over.
ScoreElement::ScoreElement(const ScoreElement& se)
    : _score(se._score), _elementStyle(se._elementStyle)
{
    const size_t n = _elementStyle->size();
    if (n) {
        _propertyFlagsList.reset(new PropertyFlags[n]);
        for (size_t i = 0; i < n; ++i) {
            // If the source has a style table but no flags, the copy counts as styled throughout.
            _propertyFlagsList[i] = se._propertyFlagsList ? se._propertyFlagsList[i] : PropertyFlags::STYLED;
        }
    }
}

ScoreElement::~ScoreElement()
{
    if (_links) {
        // Leaving the group keeps the other copies from reaching a destroyed element, and the last
        // one to leave frees the list. Unlike unlink(), this lets a group of one remain.
        _links->removeOne(this);
        if (_links->empty()) {
            delete _links;
        }
    }
}

MasterScore* ScoreElement::masterScore() const
{
    return _score ? _score->masterScore() : nullptr;
}

const char* ScoreElement::name(ElementType type)
{
    const int i = int(type);
    // A number outside the table falls back to the first row, so the result is never null for a
    // bad type.
    return (i >= 0 && i < int(ElementType::MAXTYPE)) ? elementNames[i].name : elementNames[0].name;
}

QString ScoreElement::userName(ElementType type)
{
    const int i = int(type);
    return QCoreApplication::translate("elementName",
                                       (i >= 0 && i < int(ElementType::MAXTYPE)) ? elementNames[i].userName
                                                                                 : elementNames[0].userName);
}

QString ScoreElement::userName() const
{
    return userName(type());
}

ElementType ScoreElement::name2type(const QStringRef& s, bool /*silent*/)
{
    // The table is searched row by row, and a name not found there gives INVALID, which the caller
    // has to test for.
    for (const ElementName& n : elementNames) {
        if (s == QLatin1String(n.name)) {
            return n.type;
        }
    }
    return ElementType::INVALID;
}

// ---------------------------------------------------------------------------
// styling
// ---------------------------------------------------------------------------

int ScoreElement::getPropertyFlagsIdx(Pid id) const
{
    // The position in the style table is also the index into the flags array: a property in the
    // third row has its flag at 2. A property that is not listed gives -1.
    int i = 0;
    for (const StyledProperty& p : *_elementStyle) {
        if (p.pid == id) {
            return i;
        }
        ++i;
    }
    return -1;
}

PropertyFlags ScoreElement::propertyFlags(Pid id) const
{
    const int i = getPropertyFlagsIdx(id);
    // NOSTYLE covers both a property outside the table and an element without flags.
    return (i < 0 || !_propertyFlagsList) ? PropertyFlags::NOSTYLE : _propertyFlagsList[i];
}

void ScoreElement::setPropertyFlags(Pid id, PropertyFlags f)
{
    const int i = getPropertyFlagsIdx(id);
    // Flags for a property outside the table are dropped silently.
    if (i >= 0 && _propertyFlagsList) {
        _propertyFlagsList[i] = f;
    }
}

Sid ScoreElement::getPropertyStyle(Pid id) const
{
    // The first matching row wins, as in getPropertyFlagsIdx, so style and flag come from the same
    // row.
    for (const StyledProperty& p : *_elementStyle) {
        if (p.pid == id) {
            return p.sid;
        }
    }
    return Sid::NOSTYLE;
}

// Turns a style setting into the unit in which the element holds the property. A POINT_SP style of
// (0, 2) with a spatium of 5 becomes (0, 10), and on a staff with magnification 0.5 it becomes (0,
// 5).
QVariant ScoreElement::styleValue(Pid pid, Sid sid) const
{
    // Staff magnification of a point of a staff element.
    auto staffMag = [this](QPointF p) {
        if (isElement()) {
            const Element* e = static_cast<const Element*>(this);
            // System elements keep the plain size even when they have a staff.
            if (e->staff() && !e->systemFlag()) {
                p *= e->staff()->mag(e->tick());
            }
        }
        return p;
    };

    // a property that follows no style here (a chord symbol in a diagram)
    if (sid == Sid::NOSTYLE) {
        return QVariant();
    }
    switch (propertyType(pid)) {
    case PropertyValueType::REAL_SP:
        return _score->styleP(sid);
    case PropertyValueType::POINT_SP:
        return staffMag(_score->styleV(sid).toPointF() * _score->spatium());
    case PropertyValueType::POINT_SP_MM: {
        const QPointF p = _score->styleV(sid).toPointF();
        // An offset that does not depend on the spatium is kept in millimetres, so neither the
        // spatium nor the staff magnification applies to it.
        if (!offsetIsSpatiumDependent()) {
            return p * DPMM;
        }
        return staffMag(p * _score->spatium());
    }
    default:
        return _score->styleV(sid);
    }
}

QVariant ScoreElement::propertyDefault(Pid id) const
{
    const Sid sid = getPropertyStyle(id);
    // An invalid value means that there is no default; resetProperty and writeProperty test for
    // that.
    return sid == Sid::NOSTYLE ? QVariant() : styleValue(id, sid);
}

// Looks the property up in the rows of the given text style instead of the element's own table.
QVariant ScoreElement::propertyDefault(Pid pid, Tid tid) const
{
    for (const StyledProperty& p : *textStyle(tid)) {
        // A row without a style ends the list, so nothing behind it is considered.
        if (p.sid == Sid::NOSTYLE) {
            break;
        }
        if (p.pid == pid) {
            return styleValue(pid, p.sid);
        }
    }
    return QVariant();
}

// Replaces the table and all flags, so every listed property counts as styled again, and values
// set by hand are overwritten wherever a style exists.
void ScoreElement::initElementStyle(const ElementStyle* ss)
{
    _elementStyle = ss;
    const size_t n = ss->size();
    _propertyFlagsList.reset(n ? new PropertyFlags[n] : nullptr);
    for (size_t i = 0; i < n; ++i) {
        _propertyFlagsList[i] = PropertyFlags::STYLED;
    }
    for (const StyledProperty& p : *ss) {
        const Sid sid = getPropertyStyle(p.pid);
        if (sid != Sid::NOSTYLE) {
            setProperty(p.pid, styleValue(p.pid, sid));
        }
    }
}

void ScoreElement::styleChanged()
{
    for (const StyledProperty& p : *_elementStyle) {
        const Sid sid = getPropertyStyle(p.pid);
        // Only properties that are still styled follow the style; one changed on the element keeps
        // its value.
        if (isStyled(p.pid) && sid != Sid::NOSTYLE) {
            setProperty(p.pid, styleValue(p.pid, sid));
        }
    }
}

// Sets the default directly, without an undo command, and does nothing if there is no default.
// UNSTYLED turns back to STYLED, while a property that has no style flag keeps NOSTYLE.
void ScoreElement::resetProperty(Pid id)
{
    const QVariant v = propertyDefault(id);
    if (v.isValid()) {
        setProperty(id, v);
        if (propertyFlags(id) == PropertyFlags::UNSTYLED) {
            setPropertyFlags(id, PropertyFlags::STYLED);
        }
    }
}

void ScoreElement::undoResetProperty(Pid id)
{
    PropertyFlags f = propertyFlags(id);
    if (f == PropertyFlags::UNSTYLED) {
        f = PropertyFlags::STYLED;
    }
    // Value and flag go into the same command, so undo brings back both together.
    undoChangeProperty(id, propertyDefault(id), f);
}

void ScoreElement::reset()
{
    for (const StyledProperty& p : *styledProperties()) {
        undoResetProperty(p.pid);
    }
}

Pid ScoreElement::propertyId(const QStringRef& name) const
{
    return Cv::propertyId(name);
}

QString ScoreElement::propertyUserValue(Pid id) const
{
    const QVariant val = getProperty(id);
    switch (propertyType(id)) {
    case PropertyValueType::DIRECTION:
        return toUserString(val.value<Direction>());
    case PropertyValueType::SYMID:
        return Sym::id2userName(SymId(val.toInt()));
    case PropertyValueType::POINT_SP: {
        const QPointF p = val.toPointF();
        return QString("(%1, %2)").arg(QString::number(p.x()), QString::number(p.y()));
    }
    default:
        return val.toString();
    }
}

// ---------------------------------------------------------------------------
// undoable changes
// ---------------------------------------------------------------------------

void ScoreElement::undoChangeProperty(Pid id, const QVariant& v)
{
    // The flag stays as it is, so a styled property remains styled and would follow the next style
    // change. A caller that wants the new value to last has to pass UNSTYLED to the other
    // overload.
    undoChangeProperty(id, v, propertyFlags(id));
}

void ScoreElement::undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps)
{
    // Only this element is compared. If nothing changes here, the method ends before the generated
    // mark is cleared.
    if (getProperty(id) == v && propertyFlags(id) == ps) {
        return;
    }
    bool updateInspector = false;
    if (id == Pid::PLACEMENT || id == Pid::HAIRPIN_TYPE) {
        // The placement is changed first, because the style of the offset is looked up afterwards
        // and has to be the one for the new placement.
        changeProperties(this, id, v, ps);
        // An offset that was set by hand is no longer styled and stays where it is.
        if (isStyled(Pid::OFFSET) && getPropertyStyle(Pid::OFFSET) != Sid::NOSTYLE) {
            // the style offset of the new placement
            const double sp = isElement() ? static_cast<Element*>(this)->spatium() : _score->spatium();
            const QPointF off = _score->styleV(getPropertyStyle(Pid::OFFSET)).toPointF() * sp;
            undoChangeProperty(Pid::OFFSET, off);
            if (isElement()) {
                // The nested call reports a changed offset when the vertical position differs, so
                // that report is taken back here: this move comes from the style.
                static_cast<Element*>(this)->setOffsetChanged(false, true, QPointF());
            }
        }
        updateInspector = true;
    } else if (id == Pid::TEXT_STYLE) {
        // the properties the new text style sets, in the units the element holds them
        for (const StyledProperty& p : *textStyle(v.value<Tid>())) {
            if (p.sid == Sid::NOSTYLE) {
                break;
            }
            // Values set by hand for these properties are replaced and marked as styled. Each has
            // its own command, so undo restores them one by one.
            changeProperties(this, p.pid, styleValue(p.pid, p.sid), PropertyFlags::STYLED);
        }
        changeProperties(this, id, v, ps);
    } else if (id == Pid::OFFSET) {
        if (isElement()) {
            Element* e = static_cast<Element*>(this);
            // The old offset has to be read before the change is carried out; afterwards the
            // difference would be zero.
            const QPointF cur = e->offset();
            const QPointF off = v.toPointF();
            // Only a vertical move is reported. Going from (1, 2) to (1, -2) reports (0, -4),
            // while going from (1, 2) to (3, 2) reports nothing.
            if (!(off.y() == cur.y())) {
                e->setOffsetChanged(true, false, off - cur);
            }
        }
        changeProperties(this, id, v, ps);
    } else {
        changeProperties(this, id, v, ps);
        if (id == Pid::VISIBLE && type() == ElementType::NOTE) {
            // The dots of a note are elements of their own and have to be shown or hidden along
            // with it.
            static_cast<Note*>(this)->undoChangeDotsVisible(v.toBool());
        }
    }
    // Without this test a change that sets GENERATED to true would be reversed at once.
    if (id != Pid::GENERATED) {
        changeProperties(this, Pid::GENERATED, QVariant(false), PropertyFlags::NOSTYLE);
    }
    if (updateInspector) {
        cvCore->updateInspector();
    }
}

// The current flags are recorded with the value, so that undo also restores a
// styled property as styled.
void ScoreElement::undoPushProperty(Pid id)
{
    // The command takes the value the property has now, so this has to be called before the
    // property is changed.
    _score->undoStack()->push1(new ChangeProperty(this, id, getProperty(id), propertyFlags(id)));
}

// ---------------------------------------------------------------------------
// links
// ---------------------------------------------------------------------------

void ScoreElement::linkTo(ScoreElement* element)
{
    // Joins the group the other element already has, or starts one with both. This element should
    // not be in a group yet: its old pointer is simply overwritten, and the old group would still
    // list it.
    if (element->links()) {
        _links = element->links();
    } else {
        _links = type() == ElementType::STAFF ? new LinkedElements(_score, -1) : new LinkedElements(_score);
        _links->append(element);
        element->setLinks(_links);
    }
    _links->append(this);
}

void ScoreElement::unlink()
{
    if (!_links) {
        return;
    }
    _links->removeOne(this);
    // A link needs two members. When one of two leaves, the pointer of the other is cleared before
    // the list is deleted, or it would dangle; when one of three leaves, the other two stay
    // linked.
    if (_links->size() < 2) {
        if (!_links->empty()) {
            _links->front()->setLinks(nullptr);
        }
        delete _links;
    }
    _links = nullptr;
}

void ScoreElement::undoUnlink()
{
    if (_links) {
        _score->undo(new Unlink(this));
    }
}

bool ScoreElement::isLinked(ScoreElement* se) const
{
    // An element does not count as linked to itself, although its group contains it.
    if (se == this || !_links) {
        return false;
    }
    return _links->contains(se);
}

QList<ScoreElement*> ScoreElement::linkList() const
{
    // The list is returned by value, and an unlinked element gives a list of just itself, so
    // callers can loop without a special case.
    if (_links) {
        return *_links;
    }
    return { const_cast<ScoreElement*>(this) };
}

// ---------------------------------------------------------------------------
// file I/O
// ---------------------------------------------------------------------------

void ScoreElement::readProperty(XmlReader& e, Pid id)
{
    // The file holds staff spaces or millimetres. A REAL_SP value of 1.5 with a spatium of 5 is
    // stored as 7.5.
    QVariant v = Cv::readProperty(id, e);
    switch (propertyType(id)) {
    case PropertyValueType::REAL_SP:
        v = v.toDouble() * _score->spatium();
        break;
    case PropertyValueType::POINT_SP:
        v = v.toPointF() * _score->spatium();
        break;
    case PropertyValueType::POINT_SP_MM:
        v = v.toPointF() * (offsetIsSpatiumDependent() ? _score->spatium() : DPMM);
        break;
    default:
        break;
    }
    setProperty(id, v);
    // A value found in the file differs from the style on purpose, so it must not be replaced at
    // the next style change.
    if (isStyled(id)) {
        setPropertyFlags(id, PropertyFlags::UNSTYLED);
    }
}

bool ScoreElement::readProperty(const QStringRef& tag, XmlReader& e, Pid id)
{
    // a font style is written as the bits that differ from its default
    if (id == Pid::FONT_STYLE) {
        for (const auto& b : fontStyleBits) {
            if (tag == QLatin1String(b.tag)) {
                const int old = getProperty(id).toInt();
                // Each tag changes a single bit and leaves the others. Starting from 2 (italic),
                // bold with 1 gives 3, and italic with 0 then gives 1.
                setProperty(id, e.readInt() ? (old | b.bit) : (old & ~b.bit));
                if (isStyled(id)) {
                    setPropertyFlags(id, PropertyFlags::UNSTYLED);
                }
                return true;
            }
        }
    }
    // A property without a name matches no tag.
    const char* n = propertyName(id);
    if (n && tag == QLatin1String(n)) {
        readProperty(e, id);
        return true;
    }
    return false;
}

bool ScoreElement::readStyledProperty(XmlReader& e, const QStringRef& tag)
{
    // The rows are tried in order until one takes the tag. On false nothing has been read, and the
    // caller can still handle the tag.
    for (const StyledProperty& p : *styledProperties()) {
        if (readProperty(tag, e, p.pid)) {
            return true;
        }
    }
    return false;
}

void ScoreElement::writeProperty(XmlWriter& xml, Pid id) const
{
    // A styled value is left out because it comes back from the style when the element is set up
    // again.
    if (isStyled(id)) {
        return;
    }
    const QVariant v = getProperty(id);
    if (!v.isValid()) {
        return;
    }
    const QVariant d = propertyDefault(id);

    if (id == Pid::FONT_STYLE) {
        const int dv = d.isValid() ? d.toInt() : 0;
        const int iv = v.toInt();
        for (const auto& s : fontStyleBits) {
            // Only the bits that differ from the default are written. With default 1 and value 2
            // the result is bold 0 and italic 1, which readProperty applies to the default one
            // after the other.
            if ((iv & s.bit) != (dv & s.bit)) {
                xml.tag(s.tag, bool(iv & s.bit));
            }
        }
        return;
    }

    // Lengths are written in staff spaces (or millimetres), unless within rounding of the default.
    auto nearDefault = [&d](const QPointF& p) {
        // Without a default there is nothing to fall back on when reading, so the value has to be
        // written.
        if (!d.isValid()) {
            return false;
        }
        const QPointF dp = d.toPointF();
        return std::abs(p.x() - dp.x()) < 0.0001 && std::abs(p.y() - dp.y()) < 0.0001;
    };
    switch (propertyType(id)) {
    case PropertyValueType::REAL_SP:
        // The tolerance applies to the value as the element holds it, before it is divided by the
        // spatium.
        if (d.isValid() && std::abs(v.toDouble() - d.toDouble()) < 0.0001) {
            return;
        }
        // The comparison with the default is already done, and the default is in another unit than
        // the value written, so an empty one is passed.
        xml.tag(id, QVariant(v.toDouble() / _score->spatium()), QVariant());
        return;
    case PropertyValueType::POINT_SP:
        if (nearDefault(v.toPointF())) {
            return;
        }
        xml.tag(id, QVariant(v.toPointF() / _score->spatium()), QVariant());
        return;
    case PropertyValueType::POINT_SP_MM:
        if (nearDefault(v.toPointF())) {
            return;
        }
        // The divisor has to be chosen by the same test as the factor in readProperty, or the
        // offset would change with each save and load.
        xml.tag(id, QVariant(v.toPointF() / (offsetIsSpatiumDependent() ? _score->spatium() : DPMM)), QVariant());
        return;
    default:
        xml.tag(id, v, d);
        return;
    }
}

void ScoreElement::writeStyledProperties(XmlWriter& xml) const
{
    for (const StyledProperty& p : *styledProperties()) {
        writeProperty(xml, p.pid);
    }
}

// ---------------------------------------------------------------------------
// kinds
// ---------------------------------------------------------------------------

bool ScoreElement::isChordRest() const
{
    const ElementType t = type();
    // A repeat measure counts as a chord or rest too, so code that needs one of those two has to
    // check the type itself.
    return t == ElementType::REST || t == ElementType::CHORD || t == ElementType::REPEAT_MEASURE;
}

bool ScoreElement::isBox() const
{
    switch (type()) {
    case ElementType::HBOX:
    case ElementType::VBOX:
    case ElementType::TBOX:
    case ElementType::FBOX:
        return true;
    default:
        return false;
    }
}

bool ScoreElement::isTextBase() const
{
    // The list is kept by hand: a new text type that is not added here falls to the default and is
    // not treated as text.
    switch (type()) {
    case ElementType::TEXT:
    case ElementType::LYRICS:
    case ElementType::DYNAMIC:
    case ElementType::FINGERING:
    case ElementType::HARMONY:
    case ElementType::MARKER:
    case ElementType::JUMP:
    case ElementType::STAFF_TEXT:
    case ElementType::SYSTEM_TEXT:
    case ElementType::REHEARSAL_MARK:
    case ElementType::INSTRUMENT_CHANGE:
    case ElementType::FIGURED_BASS:
    case ElementType::TEMPO:
    case ElementType::INSTRUMENT_NAME:
    case ElementType::MEASURE_NUMBER:
    case ElementType::MMREST_RANGE:
    case ElementType::STICKING:
        return true;
    default:
        return false;
    }
}

bool ScoreElement::isTextLineBase() const
{
    switch (type()) {
    case ElementType::HAIRPIN:
    case ElementType::LET_RING:
    case ElementType::NOTE_LINE:
    case ElementType::OTTAVA:
    case ElementType::PALM_MUTE:
    case ElementType::PEDAL:
    case ElementType::TEXT_LINE:
    case ElementType::VOLTA:
        return true;
    default:
        return false;
    }
}

bool ScoreElement::isSLine() const
{
    const ElementType t = type();
    // Every type accepted by isTextLineBase counts here and, through this method, in isSpanner as
    // well, so a new text line has to be added in one place only.
    return isTextLineBase() || t == ElementType::TRILL || t == ElementType::GLISSANDO || t == ElementType::VIBRATO;
}

bool ScoreElement::isSpanner() const
{
    const ElementType t = type();
    // Slurs, ties and lyrics lines are spanners without being lines in the sense of isSLine.
    return t == ElementType::SLUR || t == ElementType::TIE || t == ElementType::GLISSANDO
           || t == ElementType::LYRICS_LINE || isSLine();
}

bool ScoreElement::isTextLineBaseSegment() const
{
    switch (type()) {
    case ElementType::HAIRPIN_SEGMENT:
    case ElementType::LET_RING_SEGMENT:
    case ElementType::TEXT_LINE_SEGMENT:
    case ElementType::OTTAVA_SEGMENT:
    case ElementType::PALM_MUTE_SEGMENT:
    case ElementType::PEDAL_SEGMENT:
    case ElementType::VOLTA_SEGMENT:
        return true;
    default:
        return false;
    }
}

bool ScoreElement::isSLineSegment() const
{
    const ElementType t = type();
    // The segment tests are nested like those for whole spanners, but with lists of their own, so
    // a new line type needs an entry on both sides.
    return isTextLineBaseSegment() || t == ElementType::TRILL_SEGMENT || t == ElementType::VIBRATO_SEGMENT
           || t == ElementType::GLISSANDO_SEGMENT;
}

bool ScoreElement::isSpannerSegment() const
{
    const ElementType t = type();
    // Segments of slurs, ties and lyrics lines are accepted here but not by isSLineSegment,
    // matching isSpanner and isSLine.
    return isSLineSegment() || t == ElementType::LYRICS_LINE_SEGMENT || t == ElementType::SLUR_SEGMENT
           || t == ElementType::TIE_SEGMENT;
}

}  // namespace Cv
