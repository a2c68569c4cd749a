/*
 * Lays out the beam section with the shared row helpers and fills in its texts. setupUi creates a
 * field and its reset button, passes both to a helper and keeps the label that formRow returns,
 * because retranslateUi sets its text later. The tab order and the texts come after the last row,
 * as both need all the widgets. Which rows are enabled is not decided here: InspectorBeam locks
 * slope and position against each other.
 */
#include "inspectorbeamform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "inspector/offsetselect.h"
#include "inspector/resetbutton.h"
#include "inspector/inspectorformrows.h"

namespace Cv {

void InspectorBeamForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorBeam");
    // Shared by the helper calls below, none of which is given a fixed row; a new row goes in
    // where its call stands.
    int row = 0;

    distribute = formCheck(panel, "distribute");
    resetDistribute = reset("resetDistribute");
    formCheckRow(*this, row, distribute, resetDistribute);

    direction = new QComboBox(panel);
    direction->setObjectName("direction");
    // The entries are added empty because setItemText in retranslateUi changes only entries that
    // exist.
    for (int i = 0; i < 3; ++i) {
        direction->addItem(QString());
    }
    resetDirection = reset("resetDirection");
    directionLabel = formRow(*this, row, direction, resetDirection);

    growLeft = formDoubleSpin(panel, "growLeft", 0.0, 99.99, 0.25);
    growLeft->setValue(1.0);
    resetGrowLeft = reset("resetGrowLeft");
    growLeftLabel = formRow(*this, row, growLeft, resetGrowLeft);

    growRight = formDoubleSpin(panel, "growRight", 0.0, 99.99, 0.25);
    growRight->setValue(1.0);
    resetGrowRight = reset("resetGrowRight");
    growRightLabel = formRow(*this, row, growRight, resetGrowRight);

    noSlope = formCheck(panel, "noSlope");
    resetNoSlope = reset("resetNoSlope");
    formCheckRow(*this, row, noSlope, resetNoSlope);

    userPosition = formCheck(panel, "userPosition");
    resetUserPosition = reset("resetUserPosition");
    formCheckRow(*this, row, userPosition, resetUserPosition);

    pos = new OffsetSelect(panel);
    pos->setObjectName("pos");
    // The position has no reset button, so the helper gets null; InspectorBeam maps the property
    // without one as well.
    posLabel = formRow(*this, row, pos, nullptr);

    // Every pair starts with the widget that ended the one before; leaving one out would break the
    // chain from title to pos.
    QWidget::setTabOrder(title, distribute);
    QWidget::setTabOrder(distribute, direction);
    QWidget::setTabOrder(direction, growLeft);
    QWidget::setTabOrder(growLeft, growRight);
    QWidget::setTabOrder(growRight, noSlope);
    QWidget::setTabOrder(noSlope, userPosition);
    QWidget::setTabOrder(userPosition, pos);
    retranslateUi(form);
}

void InspectorBeamForm::retranslateUi(QWidget* form)
{
    // Fixes the translation context for all texts of the form; a text with no entry there is shown
    // untranslated.
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorBeam", text); };
    form->setAccessibleName(tr("Beam Inspector"));
    title->setText(tr("Beam"));
    distribute->setText(tr("Local relayout"));
    resetDistribute->setAccessibleName(tr("Reset 'Local relayout' value"));
    directionLabel->setText(tr("Direction:"));
    direction->setItemText(0, tr("Auto"));
    direction->setItemText(1, tr("Up"));
    direction->setItemText(2, tr("Down"));
    direction->setAccessibleName(tr("Direction"));
    resetDirection->setAccessibleName(tr("Reset 'Direction' value"));
    growLeftLabel->setText(tr("Grow left:"));
    growLeft->setAccessibleName(tr("Grow left"));
    resetGrowLeft->setAccessibleName(tr("Reset 'Grow left' value"));
    growRightLabel->setText(tr("Grow right:"));
    growRight->setAccessibleName(tr("Grow right"));
    resetGrowRight->setAccessibleName(tr("Reset 'Grow right' value"));
    noSlope->setText(tr("Force horizontal"));
    resetNoSlope->setAccessibleName(tr("Reset 'Force horizontal' value"));
    userPosition->setText(tr("Custom position"));
    resetUserPosition->setAccessibleName(tr("Reset 'Custom position' value"));
    posLabel->setText(tr("Position:"));
    pos->setAccessibleName(tr("Position"));
}

}  // namespace Cv
