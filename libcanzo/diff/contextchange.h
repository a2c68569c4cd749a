#ifndef CV_DIFF_CONTEXTCHANGE_H
#define CV_DIFF_CONTEXTCHANGE_H

#include "diff/basediff.h"

namespace Cv {

// Equal content found inside different enclosing elements.
class ContextChange : public BaseDiff {
public:
    ItemType itemType() const override { return ItemType::CONTEXTCHANGE; }
    QString toString() const override;
};

} // namespace Cv

#endif
