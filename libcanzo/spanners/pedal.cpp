/*
 * Sets up sustain-pedal lines: their style, defaults, placement and file form. Some values come
 * through the style table and others through propertyDefault, so the constructor applies the table
 * and then resets the remaining properties. Both ends are placed by chordRestLinePos, and the
 * segments take their side from the line.
 */
#include "pedal.h"

#include "model/score.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// Line style and hook types are missing here on purpose of the lookup: propertyDefault supplies
// them, so they need the reset in the constructor.
const ElementStyle pedalStyle {
    { Sid::pedalFontFace, Pid::BEGIN_FONT_FACE },
    { Sid::pedalFontFace, Pid::CONTINUE_FONT_FACE },
    { Sid::pedalFontFace, Pid::END_FONT_FACE },
    { Sid::pedalFontSize, Pid::BEGIN_FONT_SIZE },
    { Sid::pedalFontSize, Pid::CONTINUE_FONT_SIZE },
    { Sid::pedalFontSize, Pid::END_FONT_SIZE },
    { Sid::pedalFontStyle, Pid::BEGIN_FONT_STYLE },
    { Sid::pedalFontStyle, Pid::CONTINUE_FONT_STYLE },
    { Sid::pedalFontStyle, Pid::END_FONT_STYLE },
    { Sid::pedalTextAlign, Pid::BEGIN_TEXT_ALIGN },
    { Sid::pedalTextAlign, Pid::CONTINUE_TEXT_ALIGN },
    { Sid::pedalTextAlign, Pid::END_TEXT_ALIGN },
    { Sid::pedalHookHeight, Pid::BEGIN_HOOK_HEIGHT },
    { Sid::pedalHookHeight, Pid::END_HOOK_HEIGHT },
    { Sid::pedalBeginTextOffset, Pid::BEGIN_TEXT_OFFSET },
    { Sid::pedalBeginTextOffset, Pid::CONTINUE_TEXT_OFFSET },
    { Sid::pedalBeginTextOffset, Pid::END_TEXT_OFFSET },
    { Sid::pedalLineWidth, Pid::LINE_WIDTH },
    { Sid::pedalPlacement, Pid::PLACEMENT },
    { Sid::pedalPosBelow, Pid::OFFSET },
};

const ElementStyle pedalSegmentStyle {
    { Sid::pedalPosBelow, Pid::OFFSET },
    { Sid::pedalMinDistance, Pid::MIN_DISTANCE },
};

}  // namespace

PedalSegment::PedalSegment(Spanner* sp, Score* s)
    : TextLineBaseSegment(sp, s, ElementFlag::MOVABLE | ElementFlag::ON_STAFF)
{
    initElementStyle(&pedalSegmentStyle);
}

void PedalSegment::layout()
{
    TextLineBaseSegment::layout();
    // A styled offset is fetched again at each layout, so it follows a change of side or style. An
    // offset the user has set is no longer styled and stays as it is.
    if (isStyled(Pid::OFFSET) && spanner()) {
        setOffset(spanner()->propertyDefault(Pid::OFFSET).toPointF());
    }
    autoplaceSpannerSegment();
}

Sid PedalSegment::getPropertyStyle(Pid id) const
{
    if (id == Pid::OFFSET && spanner()) {
        return spanner()->placeAbove() ? Sid::pedalPosAbove : Sid::pedalPosBelow;
    }
    return TextLineBaseSegment::getPropertyStyle(id);
}

Pedal::Pedal(Score* s)
    : TextLineBase(s)
{
    if (!s) {
        return;
    }
    initElementStyle(&pedalStyle);
    setLineVisible(true);
    // Runs after initElementStyle, since the defaults of a styled property depend on its style
    // entry.
    for (Pid id : { Pid::BEGIN_TEXT, Pid::CONTINUE_TEXT, Pid::END_TEXT, Pid::LINE_WIDTH, Pid::LINE_STYLE,
                    Pid::BEGIN_HOOK_TYPE, Pid::END_HOOK_TYPE, Pid::BEGIN_TEXT_PLACE, Pid::LINE_VISIBLE }) {
        resetProperty(id);
    }
}

LineSegment* Pedal::createLineSegment()
{
    PedalSegment* ps = new PedalSegment(this, score());
    ps->setTrack(track());
    return ps;
}

QPointF Pedal::linePos(Grip grip, System** system) const
{
    return chordRestLinePos(grip, system);
}

void Pedal::write(XmlWriter& xml) const
{
    if (!xml.canWrite(this)) {
        return;
    }
    xml.stag(this);
    // The text and hook properties are written here because the call below goes straight to
    // SLine::writeProperties and passes over that of TextLineBase.
    for (Pid id : { Pid::END_HOOK_TYPE, Pid::BEGIN_TEXT, Pid::CONTINUE_TEXT, Pid::END_TEXT, Pid::LINE_VISIBLE,
                    Pid::BEGIN_HOOK_TYPE }) {
        writeProperty(xml, id);
    }
    writeStyledProperties(xml);
    SLine::writeProperties(xml);
    xml.etag();
}

Sid Pedal::getPropertyStyle(Pid id) const
{
    if (id == Pid::OFFSET) {
        return placeAbove() ? Sid::pedalPosAbove : Sid::pedalPosBelow;
    }
    return TextLineBase::getPropertyStyle(id);
}

QVariant Pedal::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::LINE_STYLE:
        // Read directly from the score's style, so this default can be asked only of a line that
        // has a score.
        return score()->styleV(Sid::pedalLineStyle);
    case Pid::LINE_WIDTH:
        return styleValue(id, Sid::pedalLineWidth);
    case Pid::LINE_VISIBLE:
        return true;
    case Pid::BEGIN_TEXT:
    case Pid::CONTINUE_TEXT:
    case Pid::END_TEXT:
        return QString();
    case Pid::BEGIN_TEXT_PLACE:
    case Pid::CONTINUE_TEXT_PLACE:
    case Pid::END_TEXT_PLACE:
        return int(PlaceText::LEFT);
    // No hook at either end unless one is set, which is why write handles both hook types
    // explicitly.
    case Pid::BEGIN_HOOK_TYPE:
    case Pid::END_HOOK_TYPE:
        return int(HookType::NONE);
    default:
        return TextLineBase::propertyDefault(id);
    }
}

}  // namespace Cv
