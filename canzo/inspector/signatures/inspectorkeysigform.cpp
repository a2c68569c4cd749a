/*
 * Builds the key signature section, a courtesy check box above a mode list, each with a reset
 * button, and sets the fixed texts.
 */
#include "inspectorkeysigform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"
#include "inspector/inspectorformrows.h"

namespace Cv {

void InspectorKeySigForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorKeySig");
    int row = 0;
    showCourtesy = formCheck(panel, "showCourtesy");
    resetShowCourtesy = reset("resetShowCourtesy");
    formCheckRow(*this, row, showCourtesy, resetShowCourtesy);
    // Left without items here; InspectorKeySig adds them with their mode numbers once this form is
    // set up.
    keysigMode = new QComboBox(panel);
    keysigMode->setObjectName("keysigMode");
    resetKeysigMode = reset("resetKeysigMode");
    keysigModeLabel = formRow(*this, row, keysigMode, resetKeysigMode, "keysigModeLabel");
    retranslateUi(form);
}

// Covers labels and accessible names but not the modes, whose names the panel translates when it
// adds them. It can run only after setupUi.
void InspectorKeySigForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorKeySig", text); };
    form->setAccessibleName(tr("Key Signature Inspector"));
    title->setText(tr("Key Signature"));
    showCourtesy->setText(tr("Show courtesy"));
    resetShowCourtesy->setAccessibleName(tr("Reset 'Show courtesy' value"));
    keysigModeLabel->setText(tr("Key signature mode:"));
    keysigMode->setAccessibleName(tr("Key signature mode"));
    resetKeysigMode->setAccessibleName(tr("Reset 'Key signature mode' value"));
}

}  // namespace Cv
