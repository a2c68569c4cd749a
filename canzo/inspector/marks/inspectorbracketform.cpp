/*
 * Builds the one-row section for a bracket's column and sets its texts.
 */
#include "inspectorbracketform.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"
#include "inspector/inspectorformrows.h"

namespace Cv {

// retranslateUi is called at the end because it writes to the label, the spin box and the reset
// button made here.
void InspectorBracketForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorBracket");
    int row = 0;
    // the spin box's own range, 0 to 99
    column = new QSpinBox(panel);
    column->setObjectName("column");
    resetColumn = reset("resetColumn");
    columnLabel = formRow(*this, row, column, resetColumn, "columnLabel");
    retranslateUi(form);
}

// Can be called again for a new language: it touches texts and accessible names, not the column's
// value.
void InspectorBracketForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorBracket", text); };
    form->setAccessibleName(tr("Bracket Inspector"));
    title->setText(tr("Bracket"));
    columnLabel->setText(tr("Column:"));
    column->setAccessibleName(tr("Column"));
    resetColumn->setAccessibleName(tr("Reset 'Column' value"));
}

}  // namespace Cv
