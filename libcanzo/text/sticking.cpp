/*
 * Binds a sticking's placement and distance to the style, and lays it out as text before
 * autoplacing it against its segment.
 */
#include "sticking.h"

namespace Cv {

namespace {

const ElementStyle stickingStyle {
    { Sid::stickingPlacement, Pid::PLACEMENT },
    { Sid::stickingMinDistance, Pid::MIN_DISTANCE },
};

}  // namespace

Sticking::Sticking(Score* s)
    : TextBase(s, Tid::STICKING, ElementFlag::MOVABLE | ElementFlag::ON_STAFF)
{
    initElementStyle(&stickingStyle);
}

QVariant Sticking::propertyDefault(Pid id) const
{
    if (id == Pid::TEXT_STYLE) {
        return QVariant::fromValue(Tid::STICKING);
    }
    return TextBase::propertyDefault(id);
}

void Sticking::read(XmlReader& e)
{
    TextBase::read(e);
    // Runs after the whole element has been read, since values taken from the file would otherwise
    // come after the style was applied.
    styleChanged();
}

void Sticking::layout()
{
    TextBase::layout();
    autoplaceSegmentElement(placeAbove(), true);
}

}  // namespace Cv
