/*
 * Builds the string data dialog's controls, lays them out and gives them their texts. The widgets
 * are stored in public members, through which the dialog class fills the table and connects the
 * three string buttons. Only OK and Cancel are connected here.
 */
#include "editstringdatabaseform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "controls/namedwidget.h"

namespace Cv {

void EditStringDataBaseForm::setupUi(QDialog* dialog)
{
    // A name the dialog has set before the call is kept; EditStringData does so.
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("EditStringDataBase"));
    }
    dialog->resize(278, 304);
    auto* layout = new QVBoxLayout(dialog);
    label = namedWidget<QLabel>(dialog, "label");
    layout->addWidget(label);

    auto* strings = new QHBoxLayout;
    stringList = namedWidget<QTableWidget>(dialog, "stringList");
    stringList->setColumnCount(2);
    stringList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be typed into, so a pitch changes only through code, which can keep its own
    // data in step.
    stringList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stringList->horizontalHeader()->setDefaultSectionSize(50);
    stringList->horizontalHeader()->setStretchLastSection(true);
    // Empty header cells; retranslateUi gives them no text, so the dialog class has to supply the
    // column titles.
    stringList->setHorizontalHeaderItem(0, new QTableWidgetItem);
    stringList->setHorizontalHeaderItem(1, new QTableWidgetItem);
    strings->addWidget(stringList);
    auto* buttons = new QVBoxLayout;
    newString = namedWidget<QPushButton>(dialog, "newString");
    editString = namedWidget<QPushButton>(dialog, "editString");
    deleteString = namedWidget<QPushButton>(dialog, "deleteString");
    buttons->addWidget(newString);
    buttons->addWidget(editString);
    buttons->addWidget(deleteString);
    buttons->addStretch();
    strings->addLayout(buttons);
    layout->addLayout(strings);

    auto* frets = new QHBoxLayout;
    label_2 = namedWidget<QLabel>(dialog, "label_2");
    numOfFrets = namedWidget<QSpinBox>(dialog, "numOfFrets");
    // Zero frets is allowed; the upper limit stays at QSpinBox's default of 99.
    numOfFrets->setMinimum(0);
    numOfFrets->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label_2->setBuddy(numOfFrets);
    frets->addWidget(label_2);
    frets->addWidget(numOfFrets);
    frets->addStretch();
    layout->addLayout(frets);

    buttonBox = namedWidget<QDialogButtonBox>(dialog, "buttonBox");
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // accept and reject are virtual, so an override in the dialog class is what runs, as with
    // EditStringData::accept.
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttonBox);

    // Comes last because it sets texts on widgets that must exist by then.
    retranslateUi(dialog);
}

void EditStringDataBaseForm::retranslateUi(QDialog* dialog)
{
    // The translation context is fixed, so the texts are looked up under this name whatever class
    // the dialog has.
    auto tr = [](const char* s) { return QCoreApplication::translate("EditStringDataBase", s); };
    dialog->setWindowTitle(tr("String Data"));
    label->setText(tr("Strings Tuning:"));
    newString->setText(tr("New String…"));
    editString->setText(tr("Edit String…"));
    deleteString->setText(tr("Delete String"));
    label_2->setText(tr("Number of frets:"));
}

}  // namespace Cv
