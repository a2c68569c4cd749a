#ifndef CV_PEDAL_H
#define CV_PEDAL_H

#include "textlinebase.h"

namespace Cv {

// A piano pedal line. So far only the line.
class Pedal : public TextLineBase
{
public:
    explicit Pedal(Score* s = nullptr);

    ElementType type() const override { return ElementType::PEDAL; }
    Pedal* clone() const override { return new Pedal(*this); }
};

}  // namespace Cv

#endif
