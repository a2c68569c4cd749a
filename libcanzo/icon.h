#ifndef CV_ICON_H
#define CV_ICON_H

#include "element.h"

namespace Cv {

// A palette entry that stands for an editing command; the element it is dropped on
// reads the command from the icon type.
class Icon : public Element
{
public:
    explicit Icon(Score* s = nullptr) : Element(s) {}

    Icon* clone() const override { return new Icon(*this); }
    ElementType type() const override { return ElementType::ICON; }

    int iconType() const { return _iconType; }
    void setIconType(int v) { _iconType = v; }

private:
    int _iconType = 0;
};

}  // namespace Cv

#endif
