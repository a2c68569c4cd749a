#ifndef CV_VBOX_H
#define CV_VBOX_H

#include "box.h"

namespace Cv {

// A vertical frame between systems; its gaps to the systems follow the style.
class VBox : public Box
{
public:
    explicit VBox(Score* s);

    VBox* clone() const override { return new VBox(*this); }
    ElementType type() const override { return ElementType::VBOX; }
};

}  // namespace Cv

#endif
