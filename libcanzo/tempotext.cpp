#include "tempotext.h"

#include "score.h"
#include "segment.h"

namespace Cv {

Segment* TempoText::segment() const
{
    return static_cast<Segment*>(parent());
}

void TempoText::updateRelative()
{
    const double before = score()->tempo(tick() - Fraction::fromTicks(1));
    _tempo = before * double(_relative.numerator()) / double(_relative.denominator());
}

}  // namespace Cv
