/*
 * Gives a fingering its text style, layout type and placement. The constructor and the property
 * default both take the placement from calculatePlacement().
 */
#include "fingering.h"

#include "measure.h"
#include "score.h"

namespace Cv {

Fingering::Fingering(Score* s, ElementFlags f)
    : Fingering(s, Tid::FINGERING, f)
{
}

Fingering::Fingering(Score* s, Tid tid, ElementFlags f)
    : TextBase(s, tid, f)
{
    initElementStyle(&emptyStyle);
    setPlacement(calculatePlacement());
}

ElementType Fingering::layoutType() const
{
    switch (tid()) {
    case Tid::FINGERING:
    case Tid::RH_GUITAR_FINGERING:
    case Tid::STRING_NUMBER:
        return ElementType::CHORD;
    default:
        return ElementType::NOTE;
    }
}

Placement Fingering::calculatePlacement() const
{
    const Element* m = findAncestor(ElementType::MEASURE);
    if (m && static_cast<const Measure*>(m)->hasVoices(staffIdx())) {
        // Track 4 gives 4 & 1 = 0 and goes above; track 5 gives 1 and goes below.
        return (track() & 1) ? Placement::BELOW : Placement::ABOVE;
    }
    // Also reached when the fingering has no measure among its ancestors.
    return Placement(score()->styleI(Sid::fingeringPlacement));
}

QVariant Fingering::propertyDefault(Pid id) const
{
    switch (id) {
    // Stays FINGERING even for an object built with another style.
    case Pid::TEXT_STYLE: return QVariant::fromValue(Tid::FINGERING);
    case Pid::PLACEMENT:  return int(calculatePlacement());
    default:              return TextBase::propertyDefault(id);
    }
}

}  // namespace Cv
