/*
 * Creates the form's widgets first, since mapSignals then takes them for the Pid::LEVEL row and
 * its section.
 */
#include "inspectorbracket.h"

#include <QSpinBox>
#include <QToolButton>

#include "resetbutton.h"

namespace Cv {

InspectorBracket::InspectorBracket(QWidget* parent) : InspectorBase(parent)
{
    b.setupUi(addWidget());
    mapSignals({ { Pid::LEVEL, 0, b.column, b.resetColumn } }, { { b.title, b.panel } });
}

}  // namespace Cv
