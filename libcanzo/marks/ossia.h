/*
 * Adds nothing to Element but its own type tag and a clone; it holds no data.
 */
#ifndef CV_OSSIA_H
#define CV_OSSIA_H

#include "model/element.h"

namespace Cv {

// An ossia staff.
class Ossia : public Element
{
public:
    explicit Ossia(Score* s = nullptr);

    ElementType type() const override { return ElementType::OSSIA; }
    Ossia* clone() const override { return new Ossia(*this); }
};

}  // namespace Cv

#endif
