/*
 * Builds the clef section, a single check box with its reset button, and sets its texts.
 */
#include "inspectorclefform.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"
#include "inspector/inspectorformrows.h"

namespace Cv {

void InspectorClefForm::setupUi(QWidget* form)
{
    // First, because the check box is created on the section's panel.
    setupSection(form, "InspectorClef");
    int row = 0;
    showCourtesy = formCheck(panel, "showCourtesy");
    resetShowCourtesy = reset("resetShowCourtesy");
    formCheckRow(*this, row, showCourtesy, resetShowCourtesy);
    retranslateUi(form);
}

// Relies on setupUi having created the widgets; a repeated call only replaces their texts.
void InspectorClefForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorClef", text); };
    form->setAccessibleName(tr("Clef Inspector"));
    title->setText(tr("Clef"));
    showCourtesy->setText(tr("Show courtesy"));
    resetShowCourtesy->setAccessibleName(tr("Reset 'Show courtesy' value"));
}

}  // namespace Cv
