/*
 * Sets up a tempo marking with its text style and styled properties, and derives a relative tempo
 * from the one before it.
 */
#include "tempotext.h"

#include "score.h"
#include "segment.h"

namespace Cv {

namespace {

const ElementStyle tempoStyle {
    { Sid::tempoSystemFlag, Pid::SYSTEM_FLAG },
    { Sid::tempoPlacement, Pid::PLACEMENT },
    { Sid::tempoMinDistance, Pid::MIN_DISTANCE },
};

}  // namespace

TempoText::TempoText(Score* s)
    : TextBase(s, Tid::TEMPO, ElementFlag::SYSTEM)
{
    initElementStyle(&tempoStyle);
}

QVariant TempoText::propertyDefault(Pid id) const
{
    if (id == Pid::TEXT_STYLE) {
        return QVariant::fromValue(Tid::TEMPO);
    }
    return TextBase::propertyDefault(id);
}

Segment* TempoText::segment() const
{
    return static_cast<Segment*>(parent());
}

void TempoText::updateRelative()
{
    // One tick earlier, so that a tempo starting at this marking is not taken as its own base.
    const double before = score()->tempo(tick() - Fraction::fromTicks(1));
    // With 2.0 beats per second before and a factor of 3/2 this gives 3.0.
    _tempo = before * double(_relative.numerator()) / double(_relative.denominator());
}

}  // namespace Cv
