/*
 * Ties the trill form's controls to element properties and, on each setElement, brings the
 * ornament style row in line with the Play check box.
 */
#include "inspectortrill.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

#include "inspector/resetbutton.h"

namespace Cv {

InspectorTrill::InspectorTrill(QWidget* parent) : InspectorElementBase(parent)
{
    // Must come first: the table below copies the widget pointers, which are null until setupUi
    // has run.
    f.setupUi(addWidget());
    mapSignals({ { Pid::TRILL_TYPE, 0, f.trillType, f.resetTrillType },
                 { Pid::PLACEMENT, 0, f.placement, f.resetPlacement },
                 { Pid::ORNAMENT_STYLE, 0, f.ornamentStyle, f.resetOrnamentStyle },
                 { Pid::PLAY, 0, f.playArticulation, f.resetPlayArticulation } },
               { { f.title, f.panel } });
}

void InspectorTrill::setElement()
{
    InspectorElementBase::setElement();
    // a reload after an undo may find the trill played again
    const bool play = f.playArticulation->isChecked();
    // Set explicitly because the form's own connections react only when the check box changes
    // state.
    f.labelOrnamentStyle->setEnabled(play);
    f.ornamentStyle->setEnabled(play);
    // Only switches the button off; for a played trill it keeps the state it has after the base
    // call.
    if (!play) {
        f.resetOrnamentStyle->setEnabled(false);
    }
}

}  // namespace Cv
