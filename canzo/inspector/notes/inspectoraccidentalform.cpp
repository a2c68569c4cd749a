/*
 * Creates the size and bracket rows under the section's panel and then sets their texts, leaving
 * the bracket list empty for InspectorAccidental to fill.
 */
#include "inspectoraccidentalform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"
#include "inspector/inspectorformrows.h"

namespace Cv {

void InspectorAccidentalForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorAccidental");
    // Passed to each row helper in turn and not changed here, so the order of the calls gives the
    // order of the rows.
    int row = 0;
    small = formCheck(panel, "small");
    resetSmall = reset("resetSmall");
    formCheckRow(*this, row, small, resetSmall);
    bracket = new QComboBox(panel);
    bracket->setObjectName("bracket");
    resetBracket = reset("resetBracket");
    // The label comes from the helper and is kept for retranslateUi.
    bracketLabel = formRow(*this, row, bracket, resetBracket);
    retranslateUi(form);
}

void InspectorAccidentalForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorAccidental", text); };
    form->setAccessibleName(tr("Accidental Inspector"));
    title->setText(tr("Accidental"));
    small->setText(tr("Small"));
    resetSmall->setAccessibleName(tr("Reset 'Small' value"));
    bracketLabel->setText(tr("Bracket type:"));
    bracket->setAccessibleName(tr("Bracket type"));
    resetBracket->setAccessibleName(tr("Reset 'Bracket type' value"));
}

}  // namespace Cv
