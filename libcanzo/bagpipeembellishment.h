#ifndef CV_BAGPIPEEMBELLISHMENT_H
#define CV_BAGPIPEEMBELLISHMENT_H

#include "element.h"

namespace Cv {

// A palette element for one bagpipe embellishment. So far only the element.
class BagpipeEmbellishment : public Element
{
public:
    explicit BagpipeEmbellishment(Score* s = nullptr);

    ElementType type() const override { return ElementType::BAGPIPE_EMBELLISHMENT; }
    BagpipeEmbellishment* clone() const override { return new BagpipeEmbellishment(*this); }
};

}  // namespace Cv

#endif
