/*
 * Builds the form through the layout code shared with the other measures dialog form, then sets
 * its own title and texts.
 */
#include "insertmeasuresdialogbaseform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>

#include "measuresdialogbaseform.h"

namespace Cv {

void InsertMeasuresDialogBaseForm::setupUi(QDialog* dialog)
{
    // A name set before setupUi is kept; the default applies to unnamed dialogs.
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("InsertMeasuresDialogBase"));
    }
    dialog->setModal(true);
    MeasuresDialogBaseForm::layMeasureCount(dialog, &label, &label_2, &insmeasures, "insmeasures", &buttonBox);
    // Must follow layMeasureCount, which fills in the label pointers used there.
    retranslateUi(dialog);
}

void InsertMeasuresDialogBaseForm::retranslateUi(QDialog* dialog)
{
    auto tr = [](const char* s) { return QCoreApplication::translate("InsertMeasuresDialogBase", s); };
    dialog->setWindowTitle(tr("Insert Measures"));
    label->setText(tr("Insert empty measures"));
    label_2->setText(tr("Number of measures to insert:"));
}

}  // namespace Cv
