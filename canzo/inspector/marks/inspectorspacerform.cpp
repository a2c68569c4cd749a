/*
 * Creates the single row of the spacer section, then sets its texts, including the translated unit
 * suffix.
 */
#include "inspectorspacerform.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "inspector/inspectorformrows.h"

namespace Cv {

void InspectorSpacerForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorSpacer");
    int row = 0;
    // Negative heights can be entered too; the arrows move by 0.5.
    height = formDoubleSpin(panel, "height", -10000.0, 10000.0, 0.5);
    // The null pointer stands where other rows pass their reset button.
    heightLabel = formRow(*this, row, height, nullptr, "heightLabel");
    retranslateUi(form);
}

void InspectorSpacerForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorSpacer", text); };
    form->setAccessibleName(tr("Spacer Inspector"));
    title->setText(tr("Spacer"));
    heightLabel->setText(tr("Height:"));
    height->setSuffix(tr("sp"));
    height->setAccessibleName(tr("Height"));
}

}  // namespace Cv
