/*
 * Builds the hairpin section and sets its texts. setupUi places the widgets at fixed grid rows 0
 * to 6, with the circled tip and the two heights nested in a container at row 1 so that they can
 * be hidden together. It then links the single note box to the method row, chains the tab order
 * and calls retranslateUi, which names items of two combo boxes by index and so needs them already
 * added.
 */
#include "inspectorhairpinform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"

namespace Cv {

namespace {

// Both heights share these limits. A step takes 1.15 to 1.25, a value set beyond the range ends at
// the nearest bound, and two decimals mean that 1.234 is kept as 1.23.
QDoubleSpinBox* heightBox(QWidget* parent, const char* name)
{
    auto sb = new QDoubleSpinBox(parent);
    sb->setObjectName(name);
    sb->setRange(0.0, 99.99);
    sb->setSingleStep(0.1);
    sb->setDecimals(2);
    return sb;
}

}  // namespace

void InspectorHairpinForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorHairpin");
    // Stores the new label in the caller's field through the reference and fills columns 0 and 1;
    // column 2 is left for a reset button, which the caller adds. Grid and parent are parameters
    // because the section and the wedge's container each have their own.
    auto labelled = [](QGridLayout* grid, QLabel*& label, QWidget* w, int row, QWidget* parent) {
        label = new QLabel(parent);
        label->setBuddy(w);
        grid->addWidget(label, row, 0);
        grid->addWidget(w, row, 1);
    };

    hairpinType = new QComboBox(panel);
    hairpinType->setObjectName("hairpinType");
    // untranslated; the panel puts in its own items
    for (const char* t : { "Crescendo", "Decrescendo", "Crescendo Line", "Decrescendo Line" }) {
        hairpinType->addItem(t);
    }
    // No reset button follows for the type, so column 2 of row 0 stays empty.
    labelled(gridLayout, hairpinTypeLabel, hairpinType, 0, panel);

    gridWidget = new QWidget(panel);
    gridWidget->setObjectName("gridWidget");
    auto wedge = new QGridLayout(gridWidget);
    wedge->setContentsMargins(0, 0, 0, 0);
    wedge->setSpacing(3);
    hairpinCircledTip = new QCheckBox(gridWidget);
    hairpinCircledTip->setObjectName("hairpinCircledTip");
    resetHairpinCircledTip = new ResetButton(gridWidget);
    resetHairpinCircledTip->setObjectName("resetHairpinCircledTip");
    // The check box shows its own text, so it spans the label and editor columns.
    wedge->addWidget(hairpinCircledTip, 0, 0, 1, 2);
    wedge->addWidget(resetHairpinCircledTip, 0, 2);
    hairpinHeight = heightBox(gridWidget, "hairpinHeight");
    labelled(wedge, heightLabel, hairpinHeight, 1, gridWidget);
    // labelled gives the label no object name; this has to follow the call, since the field is
    // null before it.
    heightLabel->setObjectName("heightLabel");
    resetHairpinHeight = new ResetButton(gridWidget);
    resetHairpinHeight->setObjectName("resetHairpinHeight");
    wedge->addWidget(resetHairpinHeight, 1, 2);
    hairpinContHeight = heightBox(gridWidget, "hairpinContHeight");
    labelled(wedge, contHeightLabel, hairpinContHeight, 2, gridWidget);
    contHeightLabel->setObjectName("contHeightLabel");
    resetHairpinContHeight = new ResetButton(gridWidget);
    resetHairpinContHeight->setObjectName("resetHairpinContHeight");
    wedge->addWidget(resetHairpinContHeight, 2, 2);
    // This is row 1 of the section, across all three columns. The wedge's rows 0 to 2 are counted
    // in the container's own grid and do not shift the section's rows.
    gridLayout->addWidget(gridWidget, 1, 0, 1, 3);

    placement = new QComboBox(panel);
    placement->setObjectName("placement");
    // Two empty items that retranslateUi turns into Above and Below by index.
    placement->addItem(QString());
    placement->addItem(QString());
    labelled(gridLayout, placementLabel, placement, 2, panel);
    resetPlacement = reset("resetPlacement");
    gridLayout->addWidget(resetPlacement, 2, 2);

    dynRange = new QComboBox(panel);
    dynRange->setObjectName("dynRange");
    // The count must cover the indexes 0 to 2 that retranslateUi names; a name for a missing index
    // would be dropped without notice.
    for (int i = 0; i < 3; ++i) {
        dynRange->addItem(QString());
    }
    labelled(gridLayout, dynRangeLabel, dynRange, 3, panel);
    resetDynRange = reset("resetDynRange");
    gridLayout->addWidget(resetDynRange, 3, 2);

    veloChange = new QSpinBox(panel);
    veloChange->setObjectName("veloChange");
    // The box cannot hold a negative change, and setting 130 gives 127.
    veloChange->setRange(0, 127);
    labelled(gridLayout, veloChangeLabel, veloChange, 4, panel);
    resetVeloChange = reset("resetVeloChange");
    gridLayout->addWidget(resetVeloChange, 4, 2);

    singleNoteDynamics = new QCheckBox(panel);
    singleNoteDynamics->setObjectName("singleNoteDynamics");
    singleNoteDynamics->setChecked(false);
    resetSingleNoteDynamics = reset("resetSingleNoteDynamics");
    gridLayout->addWidget(singleNoteDynamics, 5, 0, 1, 2);
    gridLayout->addWidget(resetSingleNoteDynamics, 5, 2);

    veloChangeMethod = new QComboBox(panel);
    veloChangeMethod->setObjectName("veloChangeMethod");
    // retranslateUi leaves the items of this box and of hairpinType alone, so the code that
    // refills them also has to translate them.
    veloChangeMethod->addItem("Default (linear)");
    labelled(gridLayout, labelVeloChangeMethod, veloChangeMethod, 6, panel);
    labelVeloChangeMethod->setObjectName("labelVeloChangeMethod");
    resetVeloChangeMethod = reset("resetVeloChangeMethod");
    gridLayout->addWidget(resetVeloChangeMethod, 6, 2);

    // The method can be edited just while the box is ticked. A new check box is already unticked,
    // so setChecked(false) above changes nothing and sends no signal; the first state of the
    // method row has to be set from outside these connections.
    QObject::connect(singleNoteDynamics, &QCheckBox::toggled, veloChangeMethod, &QWidget::setEnabled);
    QObject::connect(singleNoteDynamics, &QCheckBox::toggled, resetVeloChangeMethod, &QWidget::setEnabled);

    // Each link starts at the widget where the one before ended, so a new widget goes in by
    // splitting a link in two. The reset buttons are not linked into this chain.
    QWidget::setTabOrder(title, hairpinType);
    QWidget::setTabOrder(hairpinType, hairpinCircledTip);
    QWidget::setTabOrder(hairpinCircledTip, hairpinHeight);
    QWidget::setTabOrder(hairpinHeight, hairpinContHeight);
    QWidget::setTabOrder(hairpinContHeight, placement);
    QWidget::setTabOrder(placement, dynRange);
    QWidget::setTabOrder(dynRange, veloChange);
    QWidget::setTabOrder(veloChange, singleNoteDynamics);
    QWidget::setTabOrder(singleNoteDynamics, veloChangeMethod);

    retranslateUi(form);
}

void InspectorHairpinForm::retranslateUi(QWidget* form)
{
    // The context matches the name given to setupSection. tr in the panel class looks under that
    // class's qualified name instead, so the combo items it adds are translated in a different
    // context from the texts here.
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorHairpin", text); };
    form->setAccessibleName(tr("Hairpin Inspector"));
    title->setText(tr("Hairpin"));
    hairpinTypeLabel->setText(tr("Type:"));
    hairpinType->setAccessibleName(tr("Type"));
    hairpinCircledTip->setText(tr("Circled tip"));
    resetHairpinCircledTip->setAccessibleName(tr("Reset 'Circled tip' value"));
    heightLabel->setText(tr("Height:"));
    // The suffix is display only: the box shows it after the number, and value() returns the
    // number alone.
    hairpinHeight->setSuffix(tr("sp"));
    hairpinHeight->setAccessibleName(tr("Height"));
    resetHairpinHeight->setAccessibleName(tr("Reset 'Height' value"));
    contHeightLabel->setText(tr("Continue height:"));
    hairpinContHeight->setSuffix(tr("sp"));
    hairpinContHeight->setAccessibleName(tr("Continue height"));
    resetHairpinContHeight->setAccessibleName(tr("Reset 'Continue height' value"));
    placementLabel->setText(tr("Placement:"));
    placement->setItemText(0, tr("Above"));
    placement->setItemText(1, tr("Below"));
    placement->setAccessibleName(tr("Placement"));
    resetPlacement->setAccessibleName(tr("Reset 'Placement' value"));
    dynRangeLabel->setText(tr("Dynamic range:"));
    // These items have no user data, so the position 0, 1 or 2 is what identifies the range.
    dynRange->setItemText(0, tr("Staff"));
    dynRange->setItemText(1, tr("Part"));
    dynRange->setItemText(2, tr("System"));
    dynRange->setAccessibleName(tr("Dynamic range"));
    resetDynRange->setAccessibleName(tr("Reset 'Dynamic range' value"));
    veloChangeLabel->setText(tr("Velocity change:"));
    veloChange->setAccessibleName(tr("Velocity change"));
    resetVeloChange->setAccessibleName(tr("Reset 'Velocity change' value"));
    singleNoteDynamics->setText(tr("Use single note dynamics"));
    resetSingleNoteDynamics->setAccessibleName(tr("Reset 'Use single note dynamics' value"));
    labelVeloChangeMethod->setText(tr("Dynamics method:"));
    veloChangeMethod->setAccessibleName(tr("Dynamics change method"));
    resetVeloChangeMethod->setAccessibleName(tr("Reset 'Dynamics method' value"));
}

}  // namespace Cv
