#ifndef CV_TBOX_H
#define CV_TBOX_H

#include "vbox.h"

namespace Cv {

// A vertical frame holding one text across the system (the text comes with text elements).
class TBox : public VBox
{
public:
    explicit TBox(Score* s) : VBox(s) { setBoxHeight(Spatium(1.0)); }

    TBox* clone() const override { return new TBox(*this); }
    ElementType type() const override { return ElementType::TBOX; }
};

}  // namespace Cv

#endif
