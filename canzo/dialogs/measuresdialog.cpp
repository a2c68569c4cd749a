#include "measuresdialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

#include "cantoviacore.h"
#include "dialogwidgets.h"
#include "score.h"

namespace Cv {

QSpinBox* addMeasureCountForm(QDialog* dialog, const QString& label)
{
    auto count = new QSpinBox;
    count->setObjectName("measures");
    count->setRange(1, 1000);
    QDialogButtonBox* buttons = okCancelButtons(dialog);
    auto form = new QFormLayout;
    form->addRow(label, count);
    auto layout = new QVBoxLayout(dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
    return count;
}

MeasuresDialog::MeasuresDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("MeasuresDialog");
    setWindowTitle(tr("Append Measures"));
    _measures = addMeasureCountForm(this, tr("Number of measures to append:"));
}

void MeasuresDialog::accept()
{
    QDialog::accept();
    Score* score = CantoviaCore::canzoCore->currentScore();
    if (!score) {
        return;
    }
    score->startCmd();
    score->appendMeasures(_measures->value());
    score->endCmd();
}

}  // namespace Cv
