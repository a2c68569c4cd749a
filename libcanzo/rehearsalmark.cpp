/*
 * Sets up rehearsal marks as system-wide text with their own text style, tying placement and
 * minimum distance to score style values and leaving the other property defaults to TextBase.
 */
#include "rehearsalmark.h"

namespace Cv {

namespace {

const ElementStyle rehearsalMarkStyle {
    { Sid::rehearsalMarkPlacement, Pid::PLACEMENT },
    { Sid::rehearsalMarkMinDistance, Pid::MIN_DISTANCE },
};

}  // namespace

RehearsalMark::RehearsalMark(Score* s)
    : TextBase(s, Tid::REHEARSAL_MARK)
{
    initElementStyle(&rehearsalMarkStyle);
    setSystemFlag(true);
}

QVariant RehearsalMark::propertyDefault(Pid id) const
{
    if (id == Pid::TEXT_STYLE) {
        return QVariant::fromValue(Tid::REHEARSAL_MARK);
    }
    return TextBase::propertyDefault(id);
}

}  // namespace Cv
