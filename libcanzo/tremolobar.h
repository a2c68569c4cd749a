#ifndef CV_TREMOLOBAR_H
#define CV_TREMOLOBAR_H

#include "element.h"

namespace Cv {

// A whammy-bar curve over a note. So far only the element.
class TremoloBar : public Element
{
public:
    explicit TremoloBar(Score* s = nullptr);

    ElementType type() const override { return ElementType::TREMOLO_BAR; }
    TremoloBar* clone() const override { return new TremoloBar(*this); }
};

}  // namespace Cv

#endif
