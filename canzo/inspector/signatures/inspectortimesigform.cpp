/*
 * Builds the time signature section: a courtesy check box, the scale editor and a button for the
 * properties dialog.
 */
#include "inspectortimesigform.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"
#include "inspector/scaleselect.h"
#include "inspector/inspectorformrows.h"

namespace Cv {

void InspectorTimeSigForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorTimeSig");
    int row = 0;
    showCourtesy = formCheck(panel, "showCourtesy");
    resetShowCourtesy = reset("resetShowCourtesy");
    formCheckRow(*this, row, showCourtesy, resetShowCourtesy);
    // ScaleSelect brings its own X and Y boxes, so the scale takes one row with one label and one
    // reset button for both values.
    scale = new ScaleSelect(panel);
    scale->setObjectName("scale");
    resetScale = reset("resetScale");
    scaleLabel = formRow(*this, row, scale, resetScale);
    properties = new QPushButton(panel);
    properties->setObjectName("properties");
    // Added straight to the grid, across three columns, because the button has neither label nor
    // reset button. Without a row helper the count has to be advanced here.
    gridLayout->addWidget(properties, row++, 0, 1, 3);
    retranslateUi(form);
}

// Sets only the outer texts; the X and Y labels inside the scale editor get theirs from
// ScaleSelectForm.
void InspectorTimeSigForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorTimeSig", text); };
    form->setAccessibleName(tr("Time Signature Inspector"));
    title->setText(tr("Time Signature"));
    showCourtesy->setText(tr("Show courtesy"));
    resetShowCourtesy->setAccessibleName(tr("Reset 'Show courtesy' value"));
    scaleLabel->setText(tr("Scale:"));
    scale->setAccessibleName(tr("Scale"));
    resetScale->setAccessibleName(tr("Reset 'Scale' values"));
    properties->setText(tr("Properties"));
}

}  // namespace Cv
