#ifndef CV_MMRESTRANGE_H
#define CV_MMRESTRANGE_H

#include <QString>

#include "element.h"

namespace Cv {

// The range of bars a multi-measure rest stands for, shown above a staff. So far
// the text; the text model lays it out later.
class MMRestRange : public Element
{
public:
    explicit MMRestRange(Score* s) : Element(s) {}

    ElementType type() const override { return ElementType::MMREST_RANGE; }
    MMRestRange* clone() const override { return new MMRestRange(*this); }

    const QString& xmlText() const { return _text; }
    void setXmlText(const QString& s) { _text = s; }

    void layout() override;

private:
    QString _text;
};

}  // namespace Cv

#endif
