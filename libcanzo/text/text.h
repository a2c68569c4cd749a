#ifndef CV_TEXT_H
#define CV_TEXT_H

#include "text/textbase.h"

namespace Cv {

// A plain text whose look comes from its text style: titles, frame texts,
// tuplet numbers and the like.
class Text : public TextBase
{
public:
    explicit Text(Score* s = nullptr, Tid tid = Tid::DEFAULT);

    ElementType type() const override { return ElementType::TEXT; }
    Text* clone() const override { return new Text(*this); }
    // A "style" of "Tuplet" keeps the text style the creator gave.
    void read(XmlReader&) override;
    QVariant propertyDefault(Pid id) const override;
};

}  // namespace Cv

#endif
