/*
 * Builds the widgets of the folder list dialog by hand and keeps pointers to them in the form's
 * members. setupUi creates and lays out everything, then calls retranslateUi, which sets only the
 * texts. retranslateUi can therefore run again after a language change, but not before setupUi,
 * because it uses the two push buttons. No signals are connected here.
 */
#include "pathlistdialogform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Cv {

void PathListDialogForm::setupUi(QDialog* dialog)
{
    // A name the caller has already set is kept.
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("PathListDialog"));
    }
    dialog->resize(395, 198);
    gridLayout = new QGridLayout(dialog);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    files = new QListWidget(dialog);
    files->setObjectName(QStringLiteral("files"));
    files->setSpacing(4);
    gridLayout->addWidget(files, 0, 0);
    verticalLayout_6 = new QVBoxLayout();
    verticalLayout_6->setObjectName(QStringLiteral("verticalLayout_6"));
    remove = new QPushButton(dialog);
    remove->setObjectName(QStringLiteral("remove"));
    verticalLayout_6->addWidget(remove);
    add = new QPushButton(dialog);
    add->setObjectName(QStringLiteral("add"));
    verticalLayout_6->addWidget(add);
    // The spacer takes the spare height, keeping the push buttons at the top and the button box at
    // the bottom.
    verticalLayout_6->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setOrientation(Qt::Vertical);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    verticalLayout_6->addWidget(buttonBox);
    gridLayout->addLayout(verticalLayout_6, 0, 1);
    retranslateUi(dialog);
}

void PathListDialogForm::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("PathListDialog", "Edit Pathlist"));
    remove->setText(QCoreApplication::translate("PathListDialog", "Delete"));
    add->setText(QCoreApplication::translate("PathListDialog", "Add"));
}

}  // namespace Cv
