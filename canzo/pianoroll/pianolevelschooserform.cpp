/*
 * Builds the chooser panel's widgets and layouts and sets their texts. setupUi creates everything
 * and finishes with retranslateUi, which uses the finished widgets. Qt's parent ownership then
 * ties their lifetime to the chooser.
 */
#include "pianolevelschooserform.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Cv {

// Must run before anything touches the member pointers; the chooser calls it first in its
// constructor, ahead of filling the combo box.
void PianoLevelsChooserForm::setupUi(QWidget* chooser)
{
    // A name the caller has already given is kept.
    if (chooser->objectName().isEmpty()) {
        chooser->setObjectName(QStringLiteral("PianoLevelsChooser"));
    }
    chooser->resize(159, 155);
    verticalLayout = new QVBoxLayout(chooser);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // Made without a parent because addLayout below hands it to the vertical layout.
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    levelsCombo = new QComboBox(chooser);
    levelsCombo->setObjectName(QStringLiteral("levelsCombo"));
    horizontalLayout->addWidget(levelsCombo);
    verticalLayout->addLayout(horizontalLayout);

    groupBox = new QGroupBox(chooser);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    gridLayout = new QGridLayout(groupBox);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    eventValSpinBox = new QSpinBox(groupBox);
    eventValSpinBox->setObjectName(QStringLiteral("eventValSpinBox"));
    // A spin box defaults to 0 to 99, which would clip negative offsets and lengths such as 1000.
    eventValSpinBox->setRange(-100000, 100000);
    gridLayout->addWidget(eventValSpinBox, 0, 0, 1, 2);
    // The stretching spacer takes the spare width and pushes the button to the right.
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 0);
    setEventsBn = new QPushButton(groupBox);
    setEventsBn->setObjectName(QStringLiteral("setEventsBn"));
    gridLayout->addWidget(setEventsBn, 2, 1);
    verticalLayout->addWidget(groupBox);
    // Takes up spare height, keeping the controls at the top.
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    retranslateUi(chooser);
}

void PianoLevelsChooserForm::retranslateUi(QWidget*)
{
    levelsCombo->setToolTip(QCoreApplication::translate("PianoLevelsChooser", "Note event data type"));
    setEventsBn->setText(QCoreApplication::translate("PianoLevelsChooser", "Set"));
    setEventsBn->setToolTip(QCoreApplication::translate("PianoLevelsChooser", "Set selected note event data"));
}

}  // namespace Cv
