#ifndef CV_DIFF_ELEMENTDIFF_H
#define CV_DIFF_ELEMENTDIFF_H

#include "diff/basediff.h"

namespace Cv {

// An element inserted (only el[1]), removed (only el[0]) or replaced (both).
class ElementDiff : public BaseDiff {
public:
    const ScoreElement* el[2] = { nullptr, nullptr };

    ItemType itemType() const override { return ItemType::ELEMENT; }
    Fraction afrac(int score) const override;
    QString toString() const override;
};

} // namespace Cv

#endif
