/*
 * Builds the placement, play and time stretch rows of a fermata. The form itself connects "Play"
 * to the time stretch row, so a click takes effect without the panel.
 */
#include "inspectorfermataform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"
#include "inspector/inspectorformrows.h"

namespace Cv {

void InspectorFermataForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorFermata");
    int row = 0;
    placement = new QComboBox(panel);
    placement->setObjectName("placement");
    // Two empty entries, filled by index in retranslateUi: 0 is "Above" and 1 is "Below".
    placement->addItems({ QString(), QString() });
    resetPlacement = reset("resetPlacement");
    placementLabel = formRow(*this, row, placement, resetPlacement);
    playArticulation = formCheck(panel, "playArticulation");
    resetPlayArticulation = reset("resetPlayArticulation");
    formCheckRow(*this, row, playArticulation, resetPlayArticulation);
    // Starts at 0.1, so a stretch of zero can't be entered.
    timeStretch = formDoubleSpin(panel, "timeStretch", 0.1, 99.99, 1.0);
    resetTimeStretch = reset("resetTimeStretch");
    labelTimeStretch = formRow(*this, row, timeStretch, resetTimeStretch, "labelTimeStretch");
    // The list type is spelled out because the three pointers have different types, from which the
    // compiler can't deduce a common one. toggled is emitted only when the state changes, so this
    // doesn't set the row's first state; the panel does that in setElement.
    for (QWidget* w : std::initializer_list<QWidget*> { labelTimeStretch, timeStretch, resetTimeStretch }) {
        QObject::connect(playArticulation, &QCheckBox::toggled, w, &QWidget::setEnabled);
    }
    retranslateUi(form);
}

// Renames the existing entries and labels, which keeps the current placement when the language
// changes.
void InspectorFermataForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorFermata", text); };
    form->setAccessibleName(tr("Fermata Inspector"));
    title->setText(tr("Fermata"));
    placementLabel->setText(tr("Placement:"));
    placement->setItemText(0, tr("Above"));
    placement->setItemText(1, tr("Below"));
    placement->setAccessibleName(tr("Placement"));
    resetPlacement->setAccessibleName(tr("Reset 'Placement' value"));
    playArticulation->setText(tr("Play"));
    resetPlayArticulation->setAccessibleName(tr("Reset 'Play' value"));
    labelTimeStretch->setText(tr("Time stretch:"));
    timeStretch->setAccessibleName(tr("Time stretch"));
    resetTimeStretch->setAccessibleName(tr("Reset 'Time stretch' value"));
}

}  // namespace Cv
