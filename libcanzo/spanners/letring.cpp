/*
 * Sets up a let-ring line and its pieces on top of the text line classes, adding only styles,
 * defaults and the end positions. The line takes its look from one style table and its texts from
 * property defaults, while each piece binds its minimum distance itself and is autoplaced after
 * its base layout.
 */
#include "letring.h"

#include "model/score.h"

namespace Cv {

namespace {

// Begin, continue and end texts share one font and alignment, so these styles reach all three
// alike.
const ElementStyle letRingStyle {
    { Sid::letRingFontFace, Pid::BEGIN_FONT_FACE },
    { Sid::letRingFontFace, Pid::CONTINUE_FONT_FACE },
    { Sid::letRingFontFace, Pid::END_FONT_FACE },
    { Sid::letRingFontSize, Pid::BEGIN_FONT_SIZE },
    { Sid::letRingFontSize, Pid::CONTINUE_FONT_SIZE },
    { Sid::letRingFontSize, Pid::END_FONT_SIZE },
    { Sid::letRingFontStyle, Pid::BEGIN_FONT_STYLE },
    { Sid::letRingFontStyle, Pid::CONTINUE_FONT_STYLE },
    { Sid::letRingFontStyle, Pid::END_FONT_STYLE },
    { Sid::letRingTextAlign, Pid::BEGIN_TEXT_ALIGN },
    { Sid::letRingTextAlign, Pid::CONTINUE_TEXT_ALIGN },
    { Sid::letRingTextAlign, Pid::END_TEXT_ALIGN },
    { Sid::letRingHookHeight, Pid::BEGIN_HOOK_HEIGHT },
    { Sid::letRingHookHeight, Pid::END_HOOK_HEIGHT },
    { Sid::letRingBeginTextOffset, Pid::BEGIN_TEXT_OFFSET },
    { Sid::letRingLineWidth, Pid::LINE_WIDTH },
    { Sid::letRingLineStyle, Pid::LINE_STYLE },
    { Sid::letRingEndHookType, Pid::END_HOOK_TYPE },
    { Sid::letRingPlacement, Pid::PLACEMENT },
};

const ElementStyle letRingSegmentStyle {
    { Sid::letRingMinDistance, Pid::MIN_DISTANCE },
};

}  // namespace

LetRingSegment::LetRingSegment(Spanner* sp, Score* s)
    : TextLineBaseSegment(sp, s, ElementFlag::MOVABLE | ElementFlag::ON_STAFF)
{
    initElementStyle(&letRingSegmentStyle);
}

void LetRingSegment::layout()
{
    // The base layout comes first, because autoplacement works on the geometry it leaves.
    TextLineBaseSegment::layout();
    autoplaceSpannerSegment();
}

LetRing::LetRing(Score* s)
    : TextLineBase(s)
{
    if (!s) {
        return;
    }
    initElementStyle(&letRingStyle);
    // None of these properties is in letRingStyle, so they start from their defaults instead.
    for (Pid id : { Pid::LINE_VISIBLE, Pid::BEGIN_TEXT_PLACE, Pid::BEGIN_TEXT, Pid::CONTINUE_TEXT_PLACE,
                    Pid::CONTINUE_TEXT, Pid::END_TEXT_PLACE, Pid::END_TEXT }) {
        resetProperty(id);
    }
}

LineSegment* LetRing::createLineSegment()
{
    LetRingSegment* ls = new LetRingSegment(this, score());
    ls->setTrack(track());
    return ls;
}

QPointF LetRing::linePos(Grip grip, System** system) const
{
    return chordRestLinePos(grip, system);
}

QVariant LetRing::propertyDefault(Pid id) const
{
    // An invalid variant means there is no guitar line default for this property, and the base
    // class answers.
    const QVariant v = guitarLineDefault(id, Sid::letRingText);
    return v.isValid() ? v : TextLineBase::propertyDefault(id);
}

}  // namespace Cv
