/*
 * Lays out three rows, each an editor, a reset button and a label that formRow returns for the
 * member to keep. Texts are left out until retranslateUi, the last step of setupUi, adds them
 * together with the unit suffix.
 */
#include "inspectorstemform.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"
#include "inspector/inspectorformrows.h"

namespace Cv {

void InspectorStemForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorStem");
    // One counter goes through all the formRow calls, so their order is the order on screen.
    int row = 0;
    lineWidth = formDoubleSpin(panel, "lineWidth", 0.0, 99.99, 0.01);
    resetLineWidth = reset("resetLineWidth");
    lineWidthLabel = formRow(*this, row, lineWidth, resetLineWidth);
    // Unlike the thickness, which stops at 0, this goes negative, so that a stem can be shortened.
    userLength = formDoubleSpin(panel, "userLength", -99.0, 99.99, 0.5);
    resetUserLength = reset("resetUserLength");
    userLengthLabel = formRow(*this, row, userLength, resetUserLength);
    stemDirection = new QComboBox(panel);
    stemDirection->setObjectName("stemDirection");
    // The data 0, 1 and 2 stand for Auto, Up and Down, named by position below.
    stemDirection->addItem(QString(), 0);
    stemDirection->addItem(QString(), 1);
    stemDirection->addItem(QString(), 2);
    resetStemDirection = reset("resetStemDirection");
    // Keeps the button out of the tab order and lets a click leave the focus where it was.
    resetStemDirection->setFocusPolicy(Qt::NoFocus);
    stemDirectionLabel = formRow(*this, row, stemDirection, resetStemDirection);
    retranslateUi(form);
}

void InspectorStemForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorStem", text); };
    form->setAccessibleName(tr("Stem Inspector"));
    title->setText(tr("Stem"));
    lineWidthLabel->setText(tr("Line thickness:"));
    lineWidth->setSuffix(tr("sp"));
    lineWidth->setAccessibleName(tr("Line thickness"));
    resetLineWidth->setAccessibleName(tr("Reset 'Line thickness' value"));
    userLengthLabel->setText(tr("Length change:"));
    userLength->setSuffix(tr("sp"));
    userLength->setAccessibleName(tr("Length change"));
    resetUserLength->setAccessibleName(tr("Reset 'Length change' value"));
    stemDirectionLabel->setText(tr("Direction:"));
    stemDirection->setItemText(0, tr("Auto"));
    stemDirection->setItemText(1, tr("Up"));
    stemDirection->setItemText(2, tr("Down"));
    stemDirection->setAccessibleName(tr("Stem direction"));
    resetStemDirection->setAccessibleName(tr("Reset 'Stem direction' value"));
}

}  // namespace Cv
