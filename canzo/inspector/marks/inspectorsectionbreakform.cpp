/*
 * Creates the section break's widgets, a pause box followed by three check boxes, and gives them
 * their texts. The row helpers share one running row index, so the order of the calls is the order
 * on screen. Visible texts are left to retranslateUi, called at the end.
 */
#include "inspectorsectionbreakform.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"
#include "inspector/inspectorformrows.h"

namespace Cv {

void InspectorSectionBreakForm::setupUi(QWidget* form)
{
    // The helpers below work on panel and on this form, so the section has to be set up before
    // them.
    setupSection(form, "InspectorSectionBreak");
    int row = 0;
    // the spin box's own range and step: 0.00 to 99.99, 1
    pause = new QDoubleSpinBox(panel);
    pause->setObjectName("pause");
    resetPause = reset("resetPause");
    pauseLabel = formRow(*this, row, pause, resetPause, "pauseLabel");

    // Each option takes three steps: create the box, create its reset button, then place both in
    // one row. A check box brings its own text, so no label is kept for it.
    startWithLongNames = formCheck(panel, "startWithLongNames");
    resetStartWithLongNames = reset("resetStartWithLongNames");
    formCheckRow(*this, row, startWithLongNames, resetStartWithLongNames);
    startWithMeasureOne = formCheck(panel, "startWithMeasureOne");
    resetStartWithMeasureOne = reset("resetStartWithMeasureOne");
    formCheckRow(*this, row, startWithMeasureOne, resetStartWithMeasureOne);
    firstSystemIndentation = formCheck(panel, "firstSystemIndentation");
    resetFirstSystemIndentation = reset("resetFirstSystemIndentation");
    formCheckRow(*this, row, firstSystemIndentation, resetFirstSystemIndentation, 1);
    // Last, because it dereferences each widget created above.
    retranslateUi(form);
}

void InspectorSectionBreakForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorSectionBreak", text); };
    form->setAccessibleName(tr("Section Break Inspector"));
    title->setText(tr("Section Break"));
    pauseLabel->setText(tr("Pause:"));
    // The suffix is translated like the other texts. It is only displayed and is not part of the
    // box's numeric value.
    pause->setSuffix(tr("s"));
    pause->setAccessibleName(tr("Pause"));
    resetPause->setAccessibleName(tr("Reset 'Pause' value"));
    startWithLongNames->setText(tr("Start new section with long instrument names"));
    resetStartWithLongNames->setAccessibleName(tr("Reset 'Start new section with long instrument names' value"));
    startWithMeasureOne->setText(tr("Start new section with measure number one"));
    resetStartWithMeasureOne->setAccessibleName(tr("Reset 'Start new section with measure number one' value"));
    firstSystemIndentation->setText(tr("Start new section with first system indentation"));
    resetFirstSystemIndentation->setAccessibleName(
        tr("Reset 'Start new section with first system indentation' value"));
}

}  // namespace Cv
