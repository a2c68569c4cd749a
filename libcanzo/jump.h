#ifndef CV_JUMP_H
#define CV_JUMP_H

#include "textbase.h"

namespace Cv {

// A jump instruction of a measure ("D.C.", "D.S." ...). So far only the text.
class Jump : public TextBase
{
public:
    explicit Jump(Score* s = nullptr);

    ElementType type() const override { return ElementType::JUMP; }
    Jump* clone() const override { return new Jump(*this); }
    QVariant propertyDefault(Pid id) const override;
};

}  // namespace Cv

#endif
