#ifndef CV_AMBITUS_H
#define CV_AMBITUS_H

#include "element.h"

namespace Cv {

// The range of pitches of a staff, shown at its start. So far only the element.
class Ambitus : public Element
{
public:
    explicit Ambitus(Score* s = nullptr);

    ElementType type() const override { return ElementType::AMBITUS; }
    Ambitus* clone() const override { return new Ambitus(*this); }
};

}  // namespace Cv

#endif
