#ifndef CV_SYSTEMDIVIDER_H
#define CV_SYSTEMDIVIDER_H

#include "symbol.h"

namespace Cv {

// The glyph between two systems at the left or right page margin.
class SystemDivider : public Symbol
{
public:
    enum class Type : char {
        LEFT, RIGHT
    };

    explicit SystemDivider(Score* s = nullptr);

    ElementType type() const override { return ElementType::SYSTEM_DIVIDER; }
    SystemDivider* clone() const override { return new SystemDivider(*this); }

    Type dividerType() const { return _dividerType; }

private:
    Type _dividerType = Type::LEFT;
};

}  // namespace Cv

#endif
