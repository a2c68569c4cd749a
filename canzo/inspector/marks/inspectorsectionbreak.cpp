/*
 * Ties the four rows of a section break to their properties.
 */
#include "inspectorsectionbreak.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QToolButton>

#include "inspector/resetbutton.h"

namespace Cv {

InspectorSectionBreak::InspectorSectionBreak(QWidget* parent) : InspectorBase(parent)
{
    // Creates the widgets first; the list below would otherwise be filled with null pointers.
    s.setupUi(addWidget());
    itemList = {
        { Pid::PAUSE, 0, s.pause, s.resetPause },
        { Pid::START_WITH_LONG_NAMES, 0, s.startWithLongNames, s.resetStartWithLongNames },
        { Pid::START_WITH_MEASURE_ONE, 0, s.startWithMeasureOne, s.resetStartWithMeasureOne },
        { Pid::FIRST_SYSTEM_INDENTATION, 0, s.firstSystemIndentation, s.resetFirstSystemIndentation },
    };
    panelList = { { s.title, s.panel } };
    // Takes no lists as arguments, so itemList and panelList are filled beforehand.
    mapSignals();
}

}  // namespace Cv
