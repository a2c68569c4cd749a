/*
 * Sets up the rows for pause and placement and narrows the section's title to the selected kind of
 * mark.
 */
#include "inspectorcaesura.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QToolButton>

#include "marks/breath.h"
#include "inspector/inspector.h"
#include "inspector/resetbutton.h"

namespace Cv {

InspectorCaesura::InspectorCaesura(QWidget* parent) : InspectorElementBase(parent)
{
    c.setupUi(addWidget());
    const Element* first = inspector->element();
    if (first && first->type() == ElementType::BREATH) {
        const bool caesura = static_cast<const Breath*>(first)->isCaesura();
        bool same = true;
        // The first element sets the kind, and one that differs ends the search. A breath selected
        // together with a caesura keeps the general title "Breath/Caesura".
        for (const Element* e : inspector->el()) {
            if (e->type() != ElementType::BREATH || static_cast<const Breath*>(e)->isCaesura() != caesura) {
                same = false;
                break;
            }
        }
        if (same) {
            c.title->setText(caesura ? tr("Caesura") : tr("Breath"));
        }
    }
    // The choices must be in the combo box before mapSignals ties it to its property.
    populatePlacement(c.placement);
    mapSignals({ { Pid::PAUSE, 0, c.pause, c.resetPause }, { Pid::PLACEMENT, 0, c.placement, c.resetPlacement } },
               { { c.title, c.panel } });
}

}  // namespace Cv
