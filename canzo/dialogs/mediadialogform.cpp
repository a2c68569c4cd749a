/*
 * Builds the widgets of the media dialog and connects its button box to the dialog's accept and
 * reject. What the file, add and remove buttons do is left to the class that inherits the form.
 * Both groups go through the same layout helper, so they look alike. The widget pointers are null
 * until setupUi has run, so it has to come before any use of them.
 */
#include "mediadialogform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Cv {

namespace {

// One group: the path, its file button and the add button on a row, the
// remove button right-aligned below.
void layMediaGroup(QGroupBox* group, QLineEdit* edit, QToolButton* fileButton, QPushButton* add, QPushButton* remove)
{
    // Constructing the grid with the group installs it there; the widgets are already children of
    // the group, so the grid only places them.
    auto grid = new QGridLayout(group);
    grid->addWidget(edit, 0, 0);
    grid->addWidget(fileButton, 0, 1);
    grid->addWidget(add, 0, 2);
    grid->addWidget(remove, 1, 2, Qt::AlignRight);
}

}  // namespace

void MediaDialogForm::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("MediaDialog"));
    }
    // Set before the dialog is shown, since Qt applies a change of modality to a visible window
    // only once it is hidden and shown again.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->resize(393, 349);
    auto outer = new QVBoxLayout(dialog);

    groupBox = new QGroupBox(dialog);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    scanFile = new QLineEdit(groupBox);
    scanFile->setObjectName(QStringLiteral("scanFile"));
    scanFileButton = new QToolButton(groupBox);
    scanFileButton->setObjectName(QStringLiteral("scanFileButton"));
    addScan = new QPushButton(groupBox);
    addScan->setObjectName(QStringLiteral("addScan"));
    removeScan = new QPushButton(groupBox);
    removeScan->setObjectName(QStringLiteral("removeScan"));
    layMediaGroup(groupBox, scanFile, scanFileButton, addScan, removeScan);
    outer->addWidget(groupBox);

    groupBox_2 = new QGroupBox(dialog);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    audioFile = new QLineEdit(groupBox_2);
    audioFile->setObjectName(QStringLiteral("audioFile"));
    audioFileButton = new QToolButton(groupBox_2);
    audioFileButton->setObjectName(QStringLiteral("audioFileButton"));
    addAudio = new QPushButton(groupBox_2);
    addAudio->setObjectName(QStringLiteral("addAudio"));
    removeAudio = new QPushButton(groupBox_2);
    removeAudio->setObjectName(QStringLiteral("removeAudio"));
    layMediaGroup(groupBox_2, audioFile, audioFileButton, addAudio, removeAudio);
    outer->addWidget(groupBox_2);

    // The stretch takes up spare height, keeping the groups at the top and the button box at the
    // bottom.
    outer->addStretch();
    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setStandardButtons(QDialogButtonBox::Ok);
    outer->addWidget(buttonBox);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // Comes last because it dereferences the group boxes and buttons created above.
    retranslateUi(dialog);
}

void MediaDialogForm::retranslateUi(QDialog* dialog)
{
    auto tr = [](const char* s) { return QCoreApplication::translate("MediaDialog", s); };
    dialog->setWindowTitle(tr("Additional Media"));
    groupBox->setTitle(tr("PDF-Scan"));
    addScan->setText(tr("Add Scan"));
    removeScan->setText(tr("Remove Scan"));
    groupBox_2->setTitle(tr("Audio"));
    addAudio->setText(tr("Add Audio"));
    removeAudio->setText(tr("Remove Audio"));
}

}  // namespace Cv
