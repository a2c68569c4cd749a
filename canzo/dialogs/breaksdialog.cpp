/*
 * Presets the form to an interval of four measures and copies the chosen options into plain
 * members on OK, so cancelling leaves those members as they were.
 */
#include "breaksdialog.h"

#include <QRadioButton>
#include <QSpinBox>

namespace Cv {

BreaksDialog::BreaksDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("BreaksDialog");
    setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    intervalButton->setChecked(true);
    intervalBox->setValue(_interval);
}

void BreaksDialog::accept()
{
    // With 6 in the box, the interval option gives 6 and the other two options give 0.
    _interval = intervalButton->isChecked() ? intervalBox->value() : 0;
    _remove = removeButton->isChecked();
    _lock = lockButton->isChecked();
    QDialog::accept();
}

}  // namespace Cv
