/*
 * Joins a segment section and a clef section in one panel.
 */
#include "inspectorclef.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QToolButton>

#include "inspector/resetbutton.h"

namespace Cv {

InspectorClef::InspectorClef(QWidget* parent) : InspectorElementBase(parent)
{
    // Both forms have to be built before mapSignals, which reads the widget pointers they fill.
    s.setupUi(addWidget());
    c.setupUi(addWidget());
    mapSignals({ { Pid::LEADING_SPACE, 1, s.leadingSpace, s.resetLeadingSpace },
                 { Pid::SHOW_COURTESY, 0, c.showCourtesy, c.resetShowCourtesy } },
               { { s.title, s.panel }, { c.title, c.panel } });
}

}  // namespace Cv
