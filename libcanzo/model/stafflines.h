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
    explicit StaffLines(Score* s);

    ElementType type() const override { return ElementType::STAFF_LINES; }
    StaffLines* clone() const override { return new StaffLines(*this); }

    QPointF pagePos() const override;
    QPointF canvasPos() const override;
    void draw(QPainter* painter) const override;

    // Lines across the whole measure.
    void layout() override;
    // Lines w wide, starting at the element's position.
    void layoutForWidth(double w);
    // Lines of wPartial spaces only, at the right end of a measure of width w
    // when alignRight is set, else at its start.
    void layoutPartialWidth(double w, double wPartial, bool alignRight);
    // The y of the top line in the system; bar lines start there.
    double y1() const;

    double lineWidth() const { return _lineWidth; }
    const std::vector<QLineF>& lines() const { return _lines; }
    void setLines(const std::vector<QLineF>& lines) { _lines = lines; }

private:
    // Lines across w, or only partial long at one end of it when partial is
    // not negative; a partial layout leaves the visibility alone.
    void layoutLines(double w, double partial, bool alignRight);

    double _lineWidth = 0.0;
    std::vector<QLineF> _lines;
};

}  // namespace Cv

#endif
