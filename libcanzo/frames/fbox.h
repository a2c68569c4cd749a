#ifndef CV_FBOX_H
#define CV_FBOX_H

#include "vbox.h"

namespace Cv {

// A vertical frame holding fretboard diagrams.
class FBox : public VBox
{
public:
    explicit FBox(Score* s) : VBox(s) {}

    FBox* clone() const override { return new FBox(*this); }
    ElementType type() const override { return ElementType::FBOX; }
};

}  // namespace Cv

#endif
