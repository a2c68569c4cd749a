/*
 * Builds the split staff dialog's controls, sets their texts and ties OK and Cancel to the
 * dialog's accept and reject.
 */
#include "splitstaffform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/namedwidget.h"
#include "pitchedit.h"

namespace Cv {

void SplitStaffForm::setupUi(QDialog* dialog)
{
    // Fills in a name only where the caller has set none.
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("SplitStaff"));
    }
    dialog->resize(178, 111);
    auto* layout = new QVBoxLayout(dialog);
    groupBox = namedWidget<QGroupBox>(dialog, "groupBox");
    auto* row = new QHBoxLayout(groupBox);
    label = namedWidget<QLabel>(groupBox, "label");
    row->addWidget(label);
    splitPoint = namedWidget<Rir::PitchEdit>(groupBox, "splitPoint");
    // The range of MIDI pitches, in which 60 is middle C. The range is set before the value.
    splitPoint->setRange(0, 127);
    splitPoint->setValue(60);
    // Ties the label to the field, so a shortcut in the label text would move the focus there.
    label->setBuddy(splitPoint);
    row->addWidget(splitPoint, 1);
    layout->addWidget(groupBox);
    buttonBox = namedWidget<QDialogButtonBox>(dialog, "buttonBox");
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttonBox);
    // Last of the building steps, as it writes to controls made above.
    retranslateUi(dialog);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

void SplitStaffForm::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("SplitStaff", "Split Staff"));
    groupBox->setTitle(QCoreApplication::translate("SplitStaff", "Split Staff"));
    label->setText(QCoreApplication::translate("SplitStaff", "Split point:"));
}

}  // namespace Cv
