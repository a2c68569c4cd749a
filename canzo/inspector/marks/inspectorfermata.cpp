/*
 * Connects the fermata rows to their properties and makes the time stretch row follow the "Play"
 * box.
 */
#include "inspectorfermata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QToolButton>

#include "inspector/resetbutton.h"

namespace Cv {

InspectorFermata::InspectorFermata(QWidget* parent) : InspectorElementBase(parent)
{
    f.setupUi(addWidget());
    mapSignals({ { Pid::PLACEMENT, 0, f.placement, f.resetPlacement },
                 { Pid::TIME_STRETCH, 0, f.timeStretch, f.resetTimeStretch },
                 { Pid::PLAY, 0, f.playArticulation, f.resetPlayArticulation } },
               { { f.title, f.panel } });
}

void InspectorFermata::setElement()
{
    InspectorElementBase::setElement();
    // Read after the base class has loaded the element, so the box shows this fermata's state.
    // Unchecked, it greys out the label, the field and the reset button.
    const bool play = f.playArticulation->isChecked();
    f.labelTimeStretch->setEnabled(play);
    f.timeStretch->setEnabled(play);
    // the framework enables a reset button only where resetting changes something
    if (!play) {
        f.resetTimeStretch->setEnabled(false);
    }
}

}  // namespace Cv
