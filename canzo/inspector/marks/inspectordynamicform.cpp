/*
 * Builds the six rows of a dynamic's section and sets their texts. Rows are placed by fixed
 * numbers, 0 to 5, and not by a running counter. Combo boxes with fixed choices get empty entries
 * first and their words in retranslateUi, while those for style and placement are left for the
 * panel to fill.
 */
#include "inspectordynamicform.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"
#include "inspector/sectionformrow.h"

namespace Cv {

// The pointers of the form are null until this has run, so it must come before any use of them,
// including a call of retranslateUi.
void InspectorDynamicForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorDynamic");
    dynRange = sectionCombo(*this, "dynRange");
    // Three empty entries make room for the texts: setItemText does nothing for an index that
    // doesn't exist.
    dynRange->addItems({ QString(), QString(), QString() });
    addSectionRow(*this, 0, dynRangeLabel, dynRange, &resetDynRange, "resetDynRange");
    velocity = new QSpinBox(panel);
    velocity->setObjectName("velocity");
    velocity->setRange(0, 127);
    // No reset button is passed for this row, nor for the velocity change below.
    addSectionRow(*this, 1, velocityLabel, velocity);
    changeInVelocity = new QSpinBox(panel);
    changeInVelocity->setObjectName("changeInVelocity");
    // The widest range that any velocity could need. The panel narrows it once a velocity is
    // entered.
    changeInVelocity->setRange(-127, 127);
    addSectionRow(*this, 2, changeInVelocityLabel, changeInVelocity);
    velChangeSpeed = sectionCombo(*this, "velChangeSpeed");
    velChangeSpeed->addItems({ QString(), QString(), QString() });
    // Index 1 is the entry that retranslateUi names "Normal".
    velChangeSpeed->setCurrentIndex(1);
    addSectionRow(*this, 3, velChangeSpeedLabel, velChangeSpeed, &resetVelChangeSpeed, "resetVelChangeSpeed");
    // Has no entries yet; the panel adds them with populateStyle.
    style = sectionCombo(*this, "style");
    addSectionRow(*this, 4, styleLabel, style, &resetStyle, "resetStyle");
    placement = sectionCombo(*this, "placement");
    addSectionRow(*this, 5, placementLabel, placement, &resetPlacement, "resetPlacement");
    // Chains the fields from top to bottom, each call continuing from the widget where the last
    // one ended. Reset buttons are not part of the chain.
    QWidget::setTabOrder(title, dynRange);
    QWidget::setTabOrder(dynRange, velocity);
    QWidget::setTabOrder(velocity, changeInVelocity);
    QWidget::setTabOrder(changeInVelocity, velChangeSpeed);
    QWidget::setTabOrder(velChangeSpeed, style);
    QWidget::setTabOrder(style, placement);
    retranslateUi(form);
}

// Entries are renamed in place by index, so a language change keeps the current choice. Their
// number and order must agree with those added in setupUi.
void InspectorDynamicForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorDynamic", text); };
    form->setAccessibleName(tr("Dynamic Inspector"));
    title->setText(tr("Dynamic"));
    dynRangeLabel->setText(tr("Dynamic range:"));
    dynRange->setItemText(0, tr("Staff"));
    dynRange->setItemText(1, tr("Part"));
    dynRange->setItemText(2, tr("System"));
    dynRange->setAccessibleName(tr("Dynamic range"));
    resetDynRange->setAccessibleName(tr("Reset 'Dynamic range' value"));
    velocityLabel->setText(tr("Velocity:"));
    velocity->setAccessibleName(tr("Velocity"));
    changeInVelocityLabel->setText(tr("Velocity change:"));
    changeInVelocity->setAccessibleName(tr("Velocity change"));
    velChangeSpeedLabel->setText(tr("Change speed:"));
    velChangeSpeed->setItemText(0, tr("Slow"));
    velChangeSpeed->setItemText(1, tr("Normal"));
    velChangeSpeed->setItemText(2, tr("Fast"));
    velChangeSpeed->setAccessibleName(tr("Change speed"));
    resetVelChangeSpeed->setAccessibleName(tr("Reset 'Change speed' value"));
    styleLabel->setText(tr("Style:"));
    style->setAccessibleName(tr("Style"));
    resetStyle->setAccessibleName(tr("Reset 'Style' value"));
    placementLabel->setText(tr("Placement:"));
    placement->setAccessibleName(tr("Placement"));
    resetPlacement->setAccessibleName(tr("Reset 'Placement' value"));
}

}  // namespace Cv
