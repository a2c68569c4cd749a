#ifndef CV_STAFFLINES_H
#define CV_STAFFLINES_H

#include <vector>

#include <QLineF>

#include "element.h"

namespace Cv {

// The lines of one staff in one measure, as wide as the measure.
class StaffLines : public Element
{
public:
    explicit StaffLines(Score* s) : Element(s) {}

    ElementType type() const override { return ElementType::STAFF_LINES; }
    StaffLines* clone() const override { return new StaffLines(*this); }

    // Lines across the whole measure.
    void layout() override;
    // Lines of wPartial spaces only, at the right end of a measure of width w
    // when alignRight is set, else at its start.
    void layoutPartialWidth(double w, double wPartial, bool alignRight);

    const std::vector<QLineF>& lines() const { return _lines; }

private:
    void layoutForWidth(double x, double w);

    std::vector<QLineF> _lines;
};

}  // namespace Cv

#endif
