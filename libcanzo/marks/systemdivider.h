#ifndef CV_SYSTEMDIVIDER_H
#define CV_SYSTEMDIVIDER_H

#include "symbols/symbol.h"

namespace Cv {

// The glyph between two systems at the left or right page margin. The
// layout makes generated ones; one the user moved is kept and saved.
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
    // Sets the type and the offset the style gives that side.
    void setDividerType(Type v);

    // The glyph the style names for the side, in the score's font.
    void layout() override;
    // A moved divider is no longer generated.
    QRectF drag(EditData& ed) override;
    void write(XmlWriter& xml) const override;
    void read(XmlReader& e) override;
    // A divider hangs on a system.
    Segment* segment() const override { return nullptr; }

private:
    void setSymFromStyle();

    Type _dividerType = Type::LEFT;
};

}  // namespace Cv

#endif
