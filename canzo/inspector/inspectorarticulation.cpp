/*
 * Sets up the panel for articulations and ornaments, binding anchor, direction, time stretch,
 * ornament style and play to their rows. The constructor picks a heading from the selection and
 * wires the rows; each later setElement reloads them and enables the playback rows to match. The
 * properties button edits the first selected articulation as one command, outside the row
 * mechanism.
 */
#include "inspectorarticulation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QToolButton>

#include "appglobals.h"
#include "articulation.h"
#include "cantovia.h"
#include "inspector.h"
#include "resetbutton.h"
#include "score.h"
#include "scoreview/scoreview.h"

namespace Cv {

InspectorArticulation::InspectorArticulation(QWidget* parent) : InspectorElementBase(parent)
{
    ar.setupUi(addWidget());
    const Element* first = inspector->element();
    if (first && first->type() == ElementType::ARTICULATION) {
        const bool ornament = static_cast<const Articulation*>(first)->isOrnament();
        // The heading becomes specific only if the whole selection agrees. Two trills give
        // "Ornament"; a trill and a staccato leave the form's own heading.
        bool same = true;
        for (const Element* e : inspector->el()) {
            if (e->type() != ElementType::ARTICULATION || static_cast<const Articulation*>(e)->isOrnament() != ornament) {
                same = false;
                break;
            }
        }
        if (same) {
            ar.title->setText(ornament ? tr("Ornament") : tr("Articulation"));
        }
    }
    mapSignals({ { Pid::ARTICULATION_ANCHOR, 0, ar.anchor, ar.resetAnchor },
                 { Pid::DIRECTION, 0, ar.direction, ar.resetDirection },
                 { Pid::TIME_STRETCH, 0, ar.timeStretch, ar.resetTimeStretch },
                 { Pid::ORNAMENT_STYLE, 0, ar.ornamentStyle, ar.resetOrnamentStyle },
                 { Pid::PLAY, 0, ar.playArticulation, ar.resetPlayArticulation } },
               { { ar.title, ar.panel } });
    connect(ar.properties, &QPushButton::clicked, this, &InspectorArticulation::propertiesClicked);
}

// The rows of playback follow the loaded "play" both ways, so that a value
// that undo brought back while the panel stays shows at once.
void InspectorArticulation::setElement()
{
    // Loading comes first, so that the check box already holds the element's value when its state
    // is read.
    InspectorElementBase::setElement();
    ar.gridWidget->setEnabled(ar.playArticulation->isChecked());
}

void InspectorArticulation::propertiesClicked()
{
    Element* e = inspector->element();
    // The selection may have changed or no score view may be open by the time of the click; then
    // nothing happens.
    if (!e || e->type() != ElementType::ARTICULATION || !canzo || !canzo->currentScoreView()) {
        return;
    }
    Score* score = e->score();
    // Holds the change flag during the edit, so an update of the dock waits instead of deleting
    // this panel while its handler is still running.
    runOutsideRows([&]() {
        score->startCmd();
        canzo->currentScoreView()->editArticulationProperties(static_cast<Articulation*>(e));
        e->triggerLayoutAll();
        score->endCmd(false);
    });
}

}  // namespace Cv
