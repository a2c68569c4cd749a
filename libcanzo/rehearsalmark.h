#ifndef CV_REHEARSALMARK_H
#define CV_REHEARSALMARK_H

#include "element.h"

namespace Cv {

// A rehearsal mark: a boxed text above a segment. So far only its text.
class RehearsalMark : public Element
{
public:
    explicit RehearsalMark(Score* s = nullptr) : Element(s) {}

    ElementType type() const override { return ElementType::REHEARSAL_MARK; }
    RehearsalMark* clone() const override { return new RehearsalMark(*this); }

    const QString& xmlText() const { return _text; }
    void setXmlText(const QString& s) { _text = s; }

private:
    QString _text;
};

}  // namespace Cv

#endif
