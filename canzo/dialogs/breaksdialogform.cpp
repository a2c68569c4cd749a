/*
 * Lays out three exclusive radio buttons, the first one followed by a measure count, above OK and
 * Cancel. setupUi() creates and connects the widgets and calls retranslateUi() for the texts,
 * which needs the widgets to exist. The connection to QDialog::accept() goes through a virtual
 * method, so OK reaches the override in BreaksDialog.
 */
#include "breaksdialogform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

#include "controls/namedwidget.h"

namespace Cv {

void BreaksDialogForm::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("BreaksDialog"));
    }
    dialog->resize(272, 167);
    auto* layout = new QVBoxLayout(dialog);

    auto* row = new QHBoxLayout;
    // The three radio buttons end up with the dialog as their common parent, which is what makes
    // Qt treat them as one exclusive group. Moving one into a container widget of its own would
    // break that.
    intervalButton = namedWidget<QRadioButton>(dialog, "intervalButton");
    intervalButton->setChecked(true);
    intervalBox = namedWidget<QSpinBox>(dialog, "intervalBox");
    // The range starts at 1, so a chosen interval cannot be confused with the 0 that BreaksDialog
    // stores for the other options.
    intervalBox->setRange(1, 99);
    intervalBox->setValue(4);
    label = namedWidget<QLabel>(dialog, "label");
    row->addWidget(intervalButton);
    row->addWidget(intervalBox);
    row->addWidget(label);
    // Takes up the spare width, so that the button, the box and the label read as one sentence at
    // the left.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(row);

    lockButton = namedWidget<QRadioButton>(dialog, "lockButton");
    removeButton = namedWidget<QRadioButton>(dialog, "removeButton");
    layout->addWidget(lockButton);
    layout->addWidget(removeButton);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    buttonBox = namedWidget<QDialogButtonBox>(dialog, "buttonBox");
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttonBox);

    // Each call places its second widget right after its first, so the pairs have to be chained in
    // this order.
    QWidget::setTabOrder(intervalButton, intervalBox);
    QWidget::setTabOrder(intervalBox, lockButton);
    QWidget::setTabOrder(lockButton, removeButton);

    retranslateUi(dialog);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

void BreaksDialogForm::retranslateUi(QDialog* dialog)
{
    auto tr = [](const char* s) { return QCoreApplication::translate("BreaksDialog", s); };
    dialog->setWindowTitle(tr("Add/Remove System Breaks"));
    // The visible sentence is split around the spin box; the accessible name gives a screen reader
    // the whole of it at once.
    intervalButton->setAccessibleName(tr("Break systems every X measures"));
    intervalButton->setText(tr("Break systems every"));
    intervalBox->setAccessibleName(tr("Number of measures"));
    label->setText(tr("measures"));
    lockButton->setAccessibleName(tr("Add system break at end of each system"));
    lockButton->setText(tr("Add system break at end of each system"));
    removeButton->setAccessibleName(tr("Remove current system breaks"));
    removeButton->setText(tr("Remove current system breaks"));
}

}  // namespace Cv
