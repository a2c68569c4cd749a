#ifndef CV_STICKING_H
#define CV_STICKING_H

#include "text/textbase.h"

namespace Cv {

// A sticking letter under a percussion note.
class Sticking : public TextBase
{
public:
    explicit Sticking(Score* s = nullptr);

    ElementType type() const override { return ElementType::STICKING; }
    Sticking* clone() const override { return new Sticking(*this); }
    QVariant propertyDefault(Pid id) const override;
    // Styled values take the current style after reading.
    void read(XmlReader& e) override;
    void layout() override;
};

}  // namespace Cv

#endif
