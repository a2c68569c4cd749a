#ifndef CV_MARKER_H
#define CV_MARKER_H

#include "textbase.h"

namespace Cv {

// A navigation mark of a measure (segno, coda, "Fine" ...). So far only the text.
class Marker : public TextBase
{
public:
    explicit Marker(Score* s = nullptr, Tid tid = Tid::REPEAT_LEFT);

    ElementType type() const override { return ElementType::MARKER; }
    Marker* clone() const override { return new Marker(*this); }
    QVariant propertyDefault(Pid id) const override;
};

}  // namespace Cv

#endif
