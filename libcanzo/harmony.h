#ifndef CV_HARMONY_H
#define CV_HARMONY_H

#include "textbase.h"

namespace Cv {

// A chord symbol. So far only the text.
class Harmony : public TextBase
{
public:
    explicit Harmony(Score* s = nullptr);

    ElementType type() const override { return ElementType::HARMONY; }
    Harmony* clone() const override { return new Harmony(*this); }
};

}  // namespace Cv

#endif
