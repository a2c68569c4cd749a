/*
 * Ties the height box to the spacer's space property, without a reset button.
 */
#include "inspectorspacer.h"

#include <QDoubleSpinBox>

namespace Cv {

InspectorSpacer::InspectorSpacer(QWidget* parent) : InspectorBase(parent)
{
    sp.setupUi(addWidget());
    itemList = { { Pid::SPACE, 0, sp.height, nullptr } };
    mapSignals();
}

}  // namespace Cv
