#ifndef CV_STICKING_H
#define CV_STICKING_H

#include "textbase.h"

namespace Cv {

// A sticking letter under a percussion note. So far only the text.
class Sticking : public TextBase
{
public:
    explicit Sticking(Score* s = nullptr);

    ElementType type() const override { return ElementType::STICKING; }
    Sticking* clone() const override { return new Sticking(*this); }
    QVariant propertyDefault(Pid id) const override;
};

}  // namespace Cv

#endif
