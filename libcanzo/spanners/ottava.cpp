/*
 * Draws octave lines from one static table that gives each type its shift, its name and the style
 * ids of its placement and texts. The type and the numbers-only switch decide which style ids
 * getPropertyStyle returns, so after either changes the styled values have to be fetched again
 * with styleChanged. setProperty does this for edits and read does it once after loading, while
 * readProperties and the plain setters only store the value. A new type or range is also passed to
 * the staff, whose pitch offsets depend on both. Segments leave the type and the switch to the
 * line but have offset and distance styles of their own.
 */
#include "ottava.h"

#include "core/cantoviacore.h"
#include "model/score.h"
#include "model/staff.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// One row of the ottava table: the type, its shift and name, and the style
// ids of its placement and texts.
struct OttavaRow {
    OttavaType type;
    int pitchShift;
    const char* name;
    Sid placement;
    Sid text;
    Sid continueText;
    Sid numbersText;
    Sid numbersContinueText;
};

// Shifts are in semitones, so 15ma is 24 and 22mb is -36. Lookups compare the type field, but the
// first row must stay 8va because getPropertyStyle falls back on it. The names are also what write
// puts into the file, so changing one changes the file format.
const OttavaRow ottavaTable[] = {
    { OttavaType::OTTAVA_8VA, 12, "8va", Sid::ottava8VAPlacement, Sid::ottava8VAText, Sid::ottava8VAContinueText,
      Sid::ottava8VAnoText, Sid::ottava8VAnoContinueText },
    { OttavaType::OTTAVA_8VB, -12, "8vb", Sid::ottava8VBPlacement, Sid::ottava8VBText, Sid::ottava8VBContinueText,
      Sid::ottava8VBnoText, Sid::ottava8VBnoContinueText },
    { OttavaType::OTTAVA_15MA, 24, "15ma", Sid::ottava15MAPlacement, Sid::ottava15MAText,
      Sid::ottava15MAContinueText, Sid::ottava15MAnoText, Sid::ottava15MAnoContinueText },
    { OttavaType::OTTAVA_15MB, -24, "15mb", Sid::ottava15MBPlacement, Sid::ottava15MBText,
      Sid::ottava15MBContinueText, Sid::ottava15MBnoText, Sid::ottava15MBnoContinueText },
    { OttavaType::OTTAVA_22MA, 36, "22ma", Sid::ottava22MAPlacement, Sid::ottava22MAText,
      Sid::ottava22MAContinueText, Sid::ottava22MAnoText, Sid::ottava22MAnoContinueText },
    { OttavaType::OTTAVA_22MB, -36, "22mb", Sid::ottava22MBPlacement, Sid::ottava22MBText,
      Sid::ottava22MBContinueText, Sid::ottava22MBnoText, Sid::ottava22MBnoContinueText },
};

// Searches the table and returns a pointer into it, which stays valid for the whole run. A value
// outside the enum, for example a number cast from a file, gives null, so callers have to handle
// that.
const OttavaRow* ottavaRow(OttavaType t)
{
    for (const OttavaRow& r : ottavaTable) {
        if (r.type == t) {
            return &r;
        }
    }
    return nullptr;
}

// The placement, text and hook ids are those of an 8va above the staff, matching the default type.
// For other types and sides getPropertyStyle supplies the id that really applies.
const ElementStyle ottavaStyle {
    { Sid::ottavaNumbersOnly, Pid::NUMBERS_ONLY },
    { Sid::ottava8VAPlacement, Pid::PLACEMENT },
    { Sid::ottava8VAText, Pid::BEGIN_TEXT },
    { Sid::ottava8VAContinueText, Pid::CONTINUE_TEXT },
    { Sid::ottavaHookAbove, Pid::END_HOOK_HEIGHT },
    { Sid::ottavaFontFace, Pid::BEGIN_FONT_FACE },
    { Sid::ottavaFontFace, Pid::CONTINUE_FONT_FACE },
    { Sid::ottavaFontFace, Pid::END_FONT_FACE },
    { Sid::ottavaFontSize, Pid::BEGIN_FONT_SIZE },
    { Sid::ottavaFontSize, Pid::CONTINUE_FONT_SIZE },
    { Sid::ottavaFontSize, Pid::END_FONT_SIZE },
    { Sid::ottavaFontStyle, Pid::BEGIN_FONT_STYLE },
    { Sid::ottavaFontStyle, Pid::CONTINUE_FONT_STYLE },
    { Sid::ottavaFontStyle, Pid::END_FONT_STYLE },
    { Sid::ottavaTextAlign, Pid::BEGIN_TEXT_ALIGN },
    { Sid::ottavaTextAlign, Pid::CONTINUE_TEXT_ALIGN },
    { Sid::ottavaTextAlign, Pid::END_TEXT_ALIGN },
    { Sid::ottavaLineWidth, Pid::LINE_WIDTH },
    { Sid::ottavaLineStyle, Pid::LINE_STYLE },
    { Sid::ottavaPosAbove, Pid::OFFSET },
};

const ElementStyle ottavaSegmentStyle {
    { Sid::ottavaPosAbove, Pid::OFFSET },
    { Sid::ottavaMinDistance, Pid::MIN_DISTANCE },
};

}  // namespace

// ---------------------------------------------------------------------------
// OttavaSegment
// ---------------------------------------------------------------------------

OttavaSegment::OttavaSegment(Spanner* sp, Score* s)
    : TextLineBaseSegment(sp, s, ElementFlag::MOVABLE | ElementFlag::ON_STAFF)
{
    initElementStyle(&ottavaSegmentStyle);
}

Ottava* OttavaSegment::ottava() const
{
    return static_cast<Ottava*>(spanner());
}

// The base layout has to come first, since autoplacement works with the shape it gives the
// segment.
void OttavaSegment::layout()
{
    TextLineBaseSegment::layout();
    autoplaceSpannerSegment();
}

Element* OttavaSegment::propertyDelegate(Pid id)
{
    // Both values are stored once, on the line, so a change made on one segment holds for its
    // pieces on other systems too.
    if (id == Pid::OTTAVA_TYPE || id == Pid::NUMBERS_ONLY) {
        return spanner();
    }
    return TextLineBaseSegment::propertyDelegate(id);
}

Sid OttavaSegment::getPropertyStyle(Pid id) const
{
    // The side is asked of the line, so its pieces agree on one offset style. Without a spanner
    // the base class answers.
    if (id == Pid::OFFSET && spanner()) {
        return spanner()->placeAbove() ? Sid::ottavaPosAbove : Sid::ottavaPosBelow;
    }
    return TextLineBaseSegment::getPropertyStyle(id);
}

// ---------------------------------------------------------------------------
// Ottava
// ---------------------------------------------------------------------------

Ottava::Ottava(Score* s)
    : TextLineBase(s, ElementFlag::MOVABLE | ElementFlag::ON_STAFF)
{
    // These values equal what propertyDefault returns for the same ids. Keep the two in step, or a
    // new line would count as changed by the user.
    setBeginTextPlace(PlaceText::LEFT);
    setContinueTextPlace(PlaceText::LEFT);
    setEndHookType(HookType::HOOK_90);
    setLineVisible(true);
    setBeginHookHeight(Spatium(0.0));
    setEndText(QString());
    // Style values come from the score, so a line built without one keeps just the values set
    // above.
    if (s) {
        initElementStyle(&ottavaStyle);
    }
}

LineSegment* Ottava::createLineSegment()
{
    OttavaSegment* os = new OttavaSegment(this, score());
    // The segment needs the line's track to belong to the same staff.
    os->setTrack(track());
    return os;
}

// An 8vb gives -12. A type without a row gives 0, which leaves the pitch as written.
int Ottava::pitchShift() const
{
    const OttavaRow* r = ottavaRow(_ottavaType);
    return r ? r->pitchShift : 0;
}

const char* Ottava::ottavaTypeName(OttavaType t)
{
    const OttavaRow* r = ottavaRow(t);
    // An unknown type gives an empty string instead of null, so the result can go straight into a
    // QString or the file.
    return r ? r->name : "";
}

void Ottava::updateStaffOttava() const
{
    if (Staff* st = staff()) {
        st->updateOttava();
    }
}

// The answer depends on the present state of the line: for a 15mb with numbers only, BEGIN_TEXT
// gives ottava15MBnoText, and without the switch ottava15MBText.
Sid Ottava::getPropertyStyle(Pid id) const
{
    const OttavaRow* r = ottavaRow(_ottavaType);
    if (!r) {
        r = &ottavaTable[0];
    }
    switch (id) {
    case Pid::OFFSET:
        return placeAbove() ? Sid::ottavaPosAbove : Sid::ottavaPosBelow;
    case Pid::PLACEMENT:
        return r->placement;
    case Pid::BEGIN_TEXT:
        return _numbersOnly ? r->numbersText : r->text;
    case Pid::CONTINUE_TEXT:
        return _numbersOnly ? r->numbersContinueText : r->continueText;
    // While the placement is styled, the side is read from the style of the current row, because
    // the stored placement may still be that of the previous type. After a change from 8va to 8vb
    // the hook is thus right whichever property is refreshed first.
    case Pid::END_HOOK_HEIGHT: {
        // the hook points away from the staff
        const bool above = isStyled(Pid::PLACEMENT) ? score()->styleI(r->placement) == int(Placement::ABOVE)
                                                    : placeAbove();
        return above ? Sid::ottavaHookAbove : Sid::ottavaHookBelow;
    }
    default:
        return TextLineBase::getPropertyStyle(id);
    }
}

QVariant Ottava::getProperty(Pid id) const
{
    switch (id) {
    case Pid::OTTAVA_TYPE: return int(_ottavaType);
    case Pid::NUMBERS_ONLY: return _numbersOnly;
    case Pid::END_TEXT_PLACE: return int(PlaceText::LEFT);
    default: return TextLineBase::getProperty(id);
    }
}

// A new type or numbers-only switch brings the styled texts, placement
// and hook of its row, on undo as well.
bool Ottava::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::OTTAVA_TYPE: {
        const OttavaType t = OttavaType(v.toInt());
        const bool changed = t != _ottavaType;
        // The new type must be stored before styleChanged runs, since the style ids are looked up
        // by it.
        _ottavaType = t;
        if (changed) {
            styleChanged();
        }
        updateStaffOttava();
        break;
    }
    case Pid::NUMBERS_ONLY: {
        const bool changed = v.toBool() != _numbersOnly;
        _numbersOnly = v.toBool();
        if (changed) {
            // the new value holds while the texts of the style are applied
            const PropertyFlags f = propertyFlags(Pid::NUMBERS_ONLY);
            setPropertyFlags(Pid::NUMBERS_ONLY, PropertyFlags::UNSTYLED);
            styleChanged();
            // The switch has a style entry of its own, so its former flag is put back and a styled
            // switch goes on following the style.
            setPropertyFlags(Pid::NUMBERS_ONLY, f);
        }
        break;
    }
    case Pid::SPANNER_TICK:
    case Pid::SPANNER_TICKS:
        // The range is stored before the staff recomputes its offsets from it. A refused value
        // returns early, with no staff update and no layout.
        if (!TextLineBase::setProperty(id, v)) {
            return false;
        }
        updateStaffOttava();
        break;
    default:
        if (!TextLineBase::setProperty(id, v)) {
            return false;
        }
        break;
    }
    triggerLayout();
    return true;
}

QVariant Ottava::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::OTTAVA_TYPE:
        // An invalid variant, not 8va: the type has no default.
        return QVariant();
    case Pid::END_TEXT_PLACE:
    case Pid::BEGIN_TEXT_PLACE:
    case Pid::CONTINUE_TEXT_PLACE:
        return int(PlaceText::LEFT);
    case Pid::LINE_VISIBLE:
        return true;
    case Pid::BEGIN_HOOK_TYPE:
        return int(HookType::NONE);
    case Pid::END_HOOK_TYPE:
        return int(HookType::HOOK_90);
    case Pid::BEGIN_HOOK_HEIGHT:
        return QVariant::fromValue(Spatium(0.0));
    case Pid::BEGIN_TEXT_OFFSET:
    case Pid::CONTINUE_TEXT_OFFSET:
    case Pid::END_TEXT_OFFSET:
        return QPointF();
    case Pid::END_TEXT:
        return QString();
    default:
        return TextLineBase::propertyDefault(id);
    }
}

Pid Ottava::propertyId(const QStringRef& name) const
{
    if (name == QLatin1String("subtype")) {
        return Pid::OTTAVA_TYPE;
    }
    return TextLineBase::propertyId(name);
}

void Ottava::undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps)
{
    TextLineBase::undoChangeProperty(id, v, ps);
    // Both properties change the texts as well, so the inspector has to show fresh values.
    if (id == Pid::OTTAVA_TYPE || id == Pid::NUMBERS_ONLY) {
        cvCore->updateInspector();
    }
}

QString Ottava::accessibleInfo() const
{
    return QString("%1: %2").arg(Element::accessibleInfo(), QString::fromLatin1(ottavaTypeName(_ottavaType)));
}

void Ottava::write(XmlWriter& xml) const
{
    if (!xml.canWrite(this)) {
        return;
    }
    xml.stag(this);
    xml.tag("subtype", ottavaTypeName(_ottavaType));
    writeProperty(xml, Pid::PLACEMENT);
    writeProperty(xml, Pid::NUMBERS_ONLY);
    TextLineBase::writeProperties(xml);
    xml.etag();
}

void Ottava::read(XmlReader& e)
{
    // The tags are read to the end first, because the style ids depend on the type and the switch
    // together.
    TextLineBase::read(e);
    // An 8va with the default switch already has the right values from the constructor. An 8vb
    // still carries the 8va texts at this point and needs the style pass.
    if (_ottavaType != OttavaType::OTTAVA_8VA || _numbersOnly != propertyDefault(Pid::NUMBERS_ONLY).toBool()) {
        styleChanged();
    }
}

bool Ottava::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (tag == "subtype") {
        const QString s = e.readElementText();
        bool ok = false;
        // The subtype is either a number, taken as the enum value, or a name from the table: 3 and
        // 15mb both give OTTAVA_15MB.
        int i = s.toInt(&ok);
        if (ok) {
            // 1.14 files store 15ma and 8vb the other way round
            if (score()->cvcVersion() <= 114) {
                if (i == 1) {
                    i = 2;
                } else if (i == 2) {
                    i = 1;
                }
            }
            // A number without a row, such as 9, becomes 8va, so later lookups find a row.
            _ottavaType = ottavaRow(OttavaType(i)) ? OttavaType(i) : OttavaType::OTTAVA_8VA;
        } else {
            // Stays in force when no name matches exactly.
            _ottavaType = OttavaType::OTTAVA_8VA;
            for (const OttavaRow& r : ottavaTable) {
                if (s == QLatin1String(r.name)) {
                    _ottavaType = r.type;
                    break;
                }
            }
        }
        return true;
    }
    if (readStyledProperty(e, tag)) {
        return true;
    }
    return TextLineBase::readProperties(e);
}

}  // namespace Cv
