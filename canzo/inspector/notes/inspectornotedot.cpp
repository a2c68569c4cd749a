/*
 * Builds the dot section and binds its position box one level up, at the note holding the dot.
 */
#include "inspectornotedot.h"

#include <QComboBox>
#include <QToolButton>

#include "inspector/resetbutton.h"

namespace Cv {

InspectorNoteDot::InspectorNoteDot(QWidget* parent) : InspectorElementBase(parent)
{
    d.setupUi(addWidget());
    mapSignals({ { Pid::DOT_POSITION, 1, d.dotPosition, d.resetDotPosition } }, { { d.title, d.panel } });
}

}  // namespace Cv
