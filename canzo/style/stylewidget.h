#ifndef CV_STYLEWIDGET_H
#define CV_STYLEWIDGET_H

#include "sid.h"

class QObject;
class QToolButton;

namespace Cv {

// One row of the style dialog: the widget that edits a style value, shown
// as a percentage when the flag is set, and the row's reset button if any.
struct StyleWidget {
    Sid idx;
    bool showPercent;
    QObject* widget;
    QToolButton* reset;
};

}  // namespace Cv

#endif
