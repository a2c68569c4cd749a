#include "ui_insertmeasuresdialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>

#include "ui_measuresdialog.h"

namespace Cv {

void Ui_InsertMeasuresDialogBase::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("InsertMeasuresDialogBase"));
    }
    dialog->setModal(true);
    Ui_MeasuresDialogBase::layMeasureCount(dialog, &label, &label_2, &insmeasures, "insmeasures", &buttonBox);
    retranslateUi(dialog);
}

void Ui_InsertMeasuresDialogBase::retranslateUi(QDialog* dialog)
{
    auto tr = [](const char* s) { return QCoreApplication::translate("InsertMeasuresDialogBase", s); };
    dialog->setWindowTitle(tr("Insert Measures"));
    label->setText(tr("Insert empty measures"));
    label_2->setText(tr("Number of measures to insert:"));
}

}  // namespace Cv
