#ifndef CV_DIFF_PROPERTYDIFF_H
#define CV_DIFF_PROPERTYDIFF_H

#include "core/property.h"
#include "diff/basediff.h"

namespace Cv {

// A property of the element ctx[] that differs between the two scores.
class PropertyDiff : public BaseDiff {
public:
    Pid pid = Pid::END;

    ItemType itemType() const override { return ItemType::PROPERTY; }
    bool sameItem(const BaseDiff& other) const override;
    QString toString() const override;
};

} // namespace Cv

#endif
