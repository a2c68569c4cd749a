#include "insertmeasuresdialog.h"

#include <QSpinBox>

#include "cantoviacore.h"
#include "measure.h"
#include "measuresdialog.h"
#include "score.h"
#include "selection.h"

namespace Cv {

InsertMeasuresDialog::InsertMeasuresDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("InsertMeasuresDialog");
    setWindowTitle(tr("Insert Measures"));
    _measures = addMeasureCountForm(this, tr("Number of measures to insert:"));
}

void InsertMeasuresDialog::accept()
{
    QDialog::accept();
    Score* score = CantoviaCore::canzoCore->currentScore();
    if (!score) {
        return;
    }
    const Selection& sel = score->selection();
    Measure* before = sel.findMeasure();
    Measure* last = nullptr;
    if (sel.isRange()) {
        sel.measureRange(&before, &last);
    }
    if (!before) {
        return;
    }
    score->startCmd();
    for (int i = 0; i < _measures->value(); ++i) {
        score->insertMeasure(ElementType::MEASURE, before);
    }
    score->endCmd();
}

}  // namespace Cv
