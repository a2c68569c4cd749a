/*
 * Ties the number's height to its spin box and reset button, which setupUi must create first.
 */
#include "inspectormmrest.h"

#include <QDoubleSpinBox>
#include <QToolButton>

#include "inspector/resetbutton.h"

namespace Cv {

InspectorMMRest::InspectorMMRest(QWidget* parent) : InspectorElementBase(parent)
{
    r.setupUi(addWidget());
    mapSignals({ { Pid::MM_REST_NUMBER_POS, 0, r.yPos, r.resetYPos } }, { { r.title, r.panel } });
}

}  // namespace Cv
