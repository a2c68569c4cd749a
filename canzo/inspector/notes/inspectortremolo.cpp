/*
 * Builds the tremolo section and binds its style box to the selected tremolo itself, at level 0.
 */
#include "inspectortremolo.h"

#include <QComboBox>
#include <QToolButton>

#include "inspector/resetbutton.h"

namespace Cv {

InspectorTremolo::InspectorTremolo(QWidget* parent) : InspectorElementBase(parent)
{
    t.setupUi(addWidget());
    mapSignals({ { Pid::TREMOLO_STYLE, 0, t.style, t.resetStyle } }, { { t.title, t.panel } });
}

}  // namespace Cv
