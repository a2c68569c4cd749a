/*
 * Builds the dialog's widgets in code and gives them their texts. The widgets get the dialog or
 * the group box as parent, so Qt deletes them and the form merely keeps pointers. setupUi must run
 * before retranslateUi, which writes through those pointers and can be called again alone when the
 * language changes.
 */
#include "notetweakerdialogform.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Cv {

void NoteTweakerDialogForm::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("NoteTweakerDialog"));
    }
    dialog->resize(206, 137);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    groupBox = new QGroupBox(dialog);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    gridLayout = new QGridLayout(groupBox);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    label = new QLabel(groupBox);
    label->setObjectName(QStringLiteral("label"));
    gridLayout->addWidget(label, 0, 0);
    comboOffTimeFrac = new QComboBox(groupBox);
    comboOffTimeFrac->setObjectName(QStringLiteral("comboOffTimeFrac"));
    // The dialog splits the chosen text at the slash and reads two integers, so each entry must
    // stay in the form n/m with m above zero, and untranslated.
    comboOffTimeFrac->addItems({ "1/2", "1/4", "1/8", "1/16", "1/32", "1/64" });
    comboOffTimeFrac->setCurrentIndex(0);
    gridLayout->addWidget(comboOffTimeFrac, 0, 1);
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    bnSetNoteOffTime = new QPushButton(groupBox);
    bnSetNoteOffTime->setObjectName(QStringLiteral("bnSetNoteOffTime"));
    gridLayout->addWidget(bnSetNoteOffTime, 1, 1);
    verticalLayout->addWidget(groupBox);
    // Takes up the spare height, which keeps the group at the top and the Close row at the bottom.
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Made without a parent; addLayout below hands it to verticalLayout.
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bnClose = new QPushButton(dialog);
    bnClose->setObjectName(QStringLiteral("bnClose"));
    horizontalLayout->addWidget(bnClose);
    verticalLayout->addLayout(horizontalLayout);
    retranslateUi(dialog);
}

void NoteTweakerDialogForm::retranslateUi(QDialog* dialog)
{
    // The context is the dialog's name, not this class's, and translations are looked up under it.
    auto tr = [](const char* text) { return QCoreApplication::translate("NoteTweakerDialog", text); };
    dialog->setWindowTitle(tr("Note Tweaker"));
    groupBox->setTitle(tr("Note Off Time"));
    label->setText(tr("Fraction of beat:"));
    bnSetNoteOffTime->setText(tr("Set"));
    bnClose->setText(tr("Close"));
}

}  // namespace Cv
