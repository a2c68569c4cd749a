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

    // As wide as its system (the page's printable width outside one), as
    // high as its height; with automatic size at least as high as its
    // children and the bottom margin.
    void layout() override;

private:
    // Each text that would print over one placed before it moves down below it.
    void separateTexts();
};

}  // namespace Cv

#endif
