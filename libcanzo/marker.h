#ifndef CV_MARKER_H
#define CV_MARKER_H

#include "textbase.h"

namespace Cv {

// A navigation mark of a measure (segno, coda, "Fine" ...), found by jumps
// through its label. So far the text and the label.
class Marker : public TextBase
{
public:
    explicit Marker(Score* s = nullptr, Tid tid = Tid::REPEAT_LEFT);

    ElementType type() const override { return ElementType::MARKER; }
    Marker* clone() const override { return new Marker(*this); }
    QVariant propertyDefault(Pid id) const override;

    const QString& label() const { return _label; }
    void setLabel(const QString& s) { _label = s; }

private:
    QString _label;
};

}  // namespace Cv

#endif
