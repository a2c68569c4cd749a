#include "inspectorempty.h"

#include "appglobals.h"

namespace Cv {

InspectorEmpty::InspectorEmpty(QWidget* parent) : InspectorBase(parent)
{
    ie.setupUi(addWidget());
}

QSize InspectorEmpty::sizeHint() const
{
    return rowsSize();
}

QSize InspectorEmpty::rowsSize()
{
    // before the scaling is fixed at start it counts as none
    const double scale = guiScaling > 0.0 ? guiScaling : 1.0;
    return QSize(int(255 * scale), int(170 * scale));
}

}  // namespace Cv
