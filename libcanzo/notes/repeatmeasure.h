#ifndef CV_REPEATMEASURE_H
#define CV_REPEATMEASURE_H

#include <QPainterPath>

#include "rest.h"

namespace Cv {

// The sign that repeats the previous measure: a slash between two dots,
// centred in the staff. It stands for its whole measure in one voice and is
// otherwise a rest.
class RepeatMeasure : public Rest
{
public:
    explicit RepeatMeasure(Score* s = nullptr);
    RepeatMeasure(const RepeatMeasure&) = default;
    RepeatMeasure& operator=(const RepeatMeasure&) = delete;
    ~RepeatMeasure() override = default;

    ElementType type() const override { return ElementType::REPEAT_MEASURE; }
    RepeatMeasure* clone() const override { return new RepeatMeasure(*this); }
    Element* linkedClone() override { return Element::linkedClone(); }

    // The measure's length as stretched for the sign's staff; 0/1 outside a measure.
    Fraction ticks() const override;

    const QPainterPath& path() const { return _path; }

    void layout() override;
    void draw(QPainter*) const override;
    QString accessibleInfo() const override;

private:
    QPainterPath _path;
};

}  // namespace Cv

#endif
