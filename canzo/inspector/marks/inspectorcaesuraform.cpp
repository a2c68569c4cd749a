/*
 * Builds the pause and placement rows and sets their texts, while the values come from the panel.
 */
#include "inspectorcaesuraform.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"
#include "inspector/inspectorformrows.h"

namespace Cv {

void InspectorCaesuraForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorCaesura");
    int row = 0;
    // The pause can be set from 0 to 10 seconds in steps of 0.1.
    pause = formDoubleSpin(panel, "pause", 0.0, 10.0, 0.1);
    resetPause = reset("resetPause");
    pauseLabel = formRow(*this, row, pause, resetPause);
    // Stays empty here, unlike a combo box with fixed entries: the panel fills it through
    // populatePlacement.
    placement = new QComboBox(panel);
    placement->setObjectName("placement");
    resetPlacement = reset("resetPlacement");
    labelPlacement = formRow(*this, row, placement, resetPlacement, "labelPlacement");
    retranslateUi(form);
}

// Repeatable after a language change. It leaves out the entries of the placement box, which this
// form doesn't create.
void InspectorCaesuraForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorCaesura", text); };
    form->setAccessibleName(tr("Breath/Caesura Inspector"));
    title->setText(tr("Breath/Caesura"));
    pauseLabel->setText(tr("Pause:"));
    pause->setSuffix(tr("s"));
    pause->setAccessibleName(tr("Pause"));
    resetPause->setAccessibleName(tr("Reset 'Pause' value"));
    labelPlacement->setText(tr("Placement:"));
    placement->setAccessibleName(tr("Placement"));
    resetPlacement->setAccessibleName(tr("Reset 'Placement' value"));
}

}  // namespace Cv
