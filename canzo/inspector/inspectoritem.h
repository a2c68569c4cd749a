#ifndef CV_INSPECTORITEM_H
#define CV_INSPECTORITEM_H

#include "core/property.h"

class QWidget;

namespace Cv {

// One row of an inspector panel: the property, how many parents up from
// each selected element it lives (0 the element, 1 its parent, 2 the
// parent's parent), the value widget and the reset button.
struct InspectorItem {
    Pid property;
    int parentLevel;
    QWidget* widget;
    QWidget* resetButton;
};

}  // namespace Cv

#endif
