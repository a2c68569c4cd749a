/*
 * Times and words an item about an element inserted, removed or replaced. The element's own time
 * comes first; the side on which it is absent falls back to its context in BaseDiff.
 */
#include "diff/elementdiff.h"

#include "model/element.h"

namespace Cv {

Fraction ElementDiff::afrac(int score) const
{
    if (el[score] && el[score]->isElement()) {
        return static_cast<const Element*>(el[score])->tick();
    }
    return BaseDiff::afrac(score);
}

QString ElementDiff::toString() const
{
    auto name = [this](int i) { return el[i] ? el[i]->userName() : QString(); };
    // The place is that of the first score, even for an insertion.
    const QString place = describeContext(ctx[0]);
    switch (type) {
    case EQUAL:
        return tr("%1: equal element %2").arg(place, name(0));
    case INSERT:
        return tr("%1: inserted element %2").arg(place, name(1));
    case DELETE:
        return tr("%1: removed element %2").arg(place, name(0));
    case REPLACE:
        return tr("%1: replaced element %2 with element %3").arg(place, name(0), name(1));
    }
    return QString();
}

} // namespace Cv
