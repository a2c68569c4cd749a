/*
 * Builds the rows for a horizontal frame's two gaps, its width and the system header option.
 * setupUi makes each editor, with a reset button for all but the width, and passes them to the row
 * helpers along with one shared row variable. It ends in retranslateUi, which holds the wording
 * and the units and may run again on the finished widgets.
 */
#include "inspectorhboxform.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"
#include "inspector/inspectorformrows.h"

namespace Cv {

void InspectorHBoxForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorHBox");
    // The same variable goes through every row helper, so the order of these calls matters for the
    // layout.
    int row = 0;
    leftGap = formDoubleSpin(panel, "leftGap", -10000.0, 10000.0, 0.5);
    resetLeftGap = reset("resetLeftGap");
    leftGapLabel = formRow(*this, row, leftGap, resetLeftGap);
    rightGap = formDoubleSpin(panel, "rightGap", -10000.0, 10000.0, 0.5);
    resetRightGap = reset("resetRightGap");
    rightGapLabel = formRow(*this, row, rightGap, resetRightGap);
    width = formDoubleSpin(panel, "width", -10000.0, 10000.0, 1.0);
    // The width cannot be reset: the row gets null for the button, as does the WIDTH entry in the
    // inspector's item list.
    widthLabel = formRow(*this, row, width, nullptr);
    createSystemHeader = formCheck(panel, "createSystemHeader");
    resetCreateSystemHeader = reset("resetCreateSystemHeader");
    // A check box shows its own text, so no label is kept for this row.
    formCheckRow(*this, row, createSystemHeader, resetCreateSystemHeader);
    retranslateUi(form);
}

void InspectorHBoxForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorHBox", text); };
    form->setAccessibleName(tr("Horizontal Frame Inspector"));
    title->setText(tr("Horizontal Frame"));
    leftGapLabel->setText(tr("Left gap:"));
    // A suffix is only displayed; the box's value stays a plain number and nothing is converted
    // here.
    leftGap->setSuffix(tr("sp"));
    leftGap->setAccessibleName(tr("Left gap"));
    resetLeftGap->setAccessibleName(tr("Reset 'Left gap' value"));
    rightGapLabel->setText(tr("Right gap:"));
    rightGap->setSuffix(tr("sp"));
    rightGap->setAccessibleName(tr("Right gap"));
    resetRightGap->setAccessibleName(tr("Reset 'Right gap' value"));
    widthLabel->setText(tr("Width:"));
    width->setSuffix(tr("sp"));
    width->setAccessibleName(tr("Width"));
    createSystemHeader->setText(tr("Create system header"));
    resetCreateSystemHeader->setAccessibleName(tr("Reset 'Create system header' value"));
}

}  // namespace Cv
