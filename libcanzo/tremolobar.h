#ifndef CV_TREMOLOBAR_H
#define CV_TREMOLOBAR_H

#include <QList>

#include "element.h"
#include "pitchvalue.h"

namespace Cv {

// A whammy-bar curve over a note. So far the element and its points.
class TremoloBar : public Element
{
public:
    explicit TremoloBar(Score* s = nullptr);

    ElementType type() const override { return ElementType::TREMOLO_BAR; }
    TremoloBar* clone() const override { return new TremoloBar(*this); }

    const QList<PitchValue>& points() const { return _points; }
    void setPoints(const QList<PitchValue>& p) { _points = p; }

private:
    QList<PitchValue> _points;
};

}  // namespace Cv

#endif
