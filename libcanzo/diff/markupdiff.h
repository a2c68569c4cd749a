#ifndef CV_DIFF_MARKUPDIFF_H
#define CV_DIFF_MARKUPDIFF_H

#include <QVariant>

#include "diff/basediff.h"

namespace Cv {

// A changed tag that is neither an element nor a property of its parent.
// info holds the staff index for "voice" and "location", the key for
// "metaTag", and is invalid otherwise.
class MarkupDiff : public BaseDiff {
public:
    QString name;
    QVariant info;

    ItemType itemType() const override { return ItemType::MARKUP; }
    bool sameItem(const BaseDiff& other) const override;
    QString toString() const override;
};

} // namespace Cv

#endif
