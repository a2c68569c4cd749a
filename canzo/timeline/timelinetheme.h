#ifndef CV_TIMELINETHEME_H
#define CV_TIMELINETHEME_H

#include <QColor>

namespace Cv {

// The colours of the timeline and its row labels.
struct TimelineTheme {
    QColor backgroundColor;
    QColor labelTextColor;
    QColor labelOutlineColor;
    QColor labelBackgroundColor;
    QColor gridLineColor;
    QColor metaRowColor;
    QColor measureNumberColor;
    QColor selectionColor;
    QColor viewOutlineColor;
    QColor outsideViewColor;
    QColor filledCellColor;
    QColor metaValuePenColor;
    QColor metaValueBrushColor;
};

}  // namespace Cv

#endif
