/*
 * Sets up palm-mute lines, which add style ids and defaults to the shared text line. The
 * constructor applies the style table first and then resets the text, place and visibility
 * properties, whose values come from propertyDefault. Line and segment pick their offset style
 * through one helper, so both follow the side on which the line stands.
 */
#include "palmmute.h"

#include "model/score.h"

namespace Cv {

namespace {

// One font, size, style and alignment serves the begin, continue and end texts alike, so a change
// of style reaches the three together.
const ElementStyle palmMuteStyle {
    { Sid::palmMuteFontFace, Pid::BEGIN_FONT_FACE },
    { Sid::palmMuteFontFace, Pid::CONTINUE_FONT_FACE },
    { Sid::palmMuteFontFace, Pid::END_FONT_FACE },
    { Sid::palmMuteFontSize, Pid::BEGIN_FONT_SIZE },
    { Sid::palmMuteFontSize, Pid::CONTINUE_FONT_SIZE },
    { Sid::palmMuteFontSize, Pid::END_FONT_SIZE },
    { Sid::palmMuteFontStyle, Pid::BEGIN_FONT_STYLE },
    { Sid::palmMuteFontStyle, Pid::CONTINUE_FONT_STYLE },
    { Sid::palmMuteFontStyle, Pid::END_FONT_STYLE },
    { Sid::palmMuteTextAlign, Pid::BEGIN_TEXT_ALIGN },
    { Sid::palmMuteTextAlign, Pid::CONTINUE_TEXT_ALIGN },
    { Sid::palmMuteTextAlign, Pid::END_TEXT_ALIGN },
    { Sid::palmMuteHookHeight, Pid::BEGIN_HOOK_HEIGHT },
    { Sid::palmMuteHookHeight, Pid::END_HOOK_HEIGHT },
    { Sid::palmMuteBeginTextOffset, Pid::BEGIN_TEXT_OFFSET },
    { Sid::palmMuteLineWidth, Pid::LINE_WIDTH },
    { Sid::palmMuteLineStyle, Pid::LINE_STYLE },
    { Sid::palmMuteEndHookType, Pid::END_HOOK_TYPE },
    { Sid::palmMutePlacement, Pid::PLACEMENT },
    { Sid::palmMutePosBelow, Pid::OFFSET },
};

const ElementStyle palmMuteSegmentStyle {
    { Sid::palmMutePosBelow, Pid::OFFSET },
    { Sid::palmMuteMinDistance, Pid::MIN_DISTANCE },
};

// The table names the offset for below; this gives the one for the line's actual side.
Sid palmMuteOffsetSid(const Element* line)
{
    return line->placeAbove() ? Sid::palmMutePosAbove : Sid::palmMutePosBelow;
}

}  // namespace

PalmMuteSegment::PalmMuteSegment(Spanner* sp, Score* s)
    : TextLineBaseSegment(sp, s, ElementFlag::MOVABLE | ElementFlag::ON_STAFF)
{
    initElementStyle(&palmMuteSegmentStyle);
}

void PalmMuteSegment::layout()
{
    TextLineBaseSegment::layout();
    // Needs the shape from the base layout, so it stays last.
    autoplaceSpannerSegment();
}

Sid PalmMuteSegment::getPropertyStyle(Pid id) const
{
    if (id == Pid::OFFSET && spanner()) {
        return palmMuteOffsetSid(spanner());
    }
    return TextLineBaseSegment::getPropertyStyle(id);
}

PalmMute::PalmMute(Score* s)
    : TextLineBase(s)
{
    // Without a score there is no style to read, so neither the table nor the defaults are
    // applied.
    if (!s) {
        return;
    }
    initElementStyle(&palmMuteStyle);
    // These ids have no entry in the table, so their first values must be fetched from
    // propertyDefault.
    for (Pid id : { Pid::LINE_VISIBLE, Pid::BEGIN_TEXT_PLACE, Pid::BEGIN_TEXT, Pid::CONTINUE_TEXT_PLACE,
                    Pid::CONTINUE_TEXT, Pid::END_TEXT_PLACE, Pid::END_TEXT }) {
        resetProperty(id);
    }
}

LineSegment* PalmMute::createLineSegment()
{
    PalmMuteSegment* ps = new PalmMuteSegment(this, score());
    ps->setTrack(track());
    return ps;
}

QPointF PalmMute::linePos(Grip grip, System** system) const
{
    return chordRestLinePos(grip, system);
}

Sid PalmMute::getPropertyStyle(Pid id) const
{
    if (id == Pid::OFFSET) {
        return palmMuteOffsetSid(this);
    }
    return TextLineBase::getPropertyStyle(id);
}

QVariant PalmMute::propertyDefault(Pid id) const
{
    // An invalid variant means that the shared guitar-line defaults don't cover this id, and the
    // base class is asked instead.
    const QVariant v = guitarLineDefault(id, Sid::palmMuteText);
    return v.isValid() ? v : TextLineBase::propertyDefault(id);
}

}  // namespace Cv
