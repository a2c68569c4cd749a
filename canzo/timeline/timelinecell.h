#ifndef CV_TIMELINECELL_H
#define CV_TIMELINECELL_H

#include <QGraphicsRectItem>

namespace Cv {

class Measure;

// One staff of one measure in the timeline's grid. A score has thousands:
// the measure and staff are fields rather than item data, and the tooltip is
// made when it is asked for.
class TimelineCell : public QGraphicsRectItem
{
public:
    TimelineCell(const QRectF& rect, Measure* measure, int staff)
        : QGraphicsRectItem(rect), _measure(measure), _staff(staff) {}

    Measure* measure() const { return _measure; }
    int staff() const { return _staff; }

private:
    Measure* _measure;
    int _staff;
};

}

#endif
