/*
 * Lays out one row of label, combo box and reset button, then fills in the visible and spoken
 * texts in a separate pass that can run again for another language.
 */
#include "inspectornotedotform.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"

namespace Cv {

void InspectorNoteDotForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorNoteDot");
    dotPositionLabel = new QLabel(panel);
    dotPosition = new QComboBox(panel);
    dotPosition->setObjectName("dotPosition");
    // The items start without text but carry 0 to 2 as data; retranslateUi names them by position,
    // so Auto is 0, Top 1 and Bottom 2.
    for (int i = 0; i < 3; ++i) {
        dotPosition->addItem(QString(), i);
    }
    dotPositionLabel->setBuddy(dotPosition);
    resetDotPosition = reset("resetDotPosition");
    gridLayout->addWidget(dotPositionLabel, 0, 0);
    gridLayout->addWidget(dotPosition, 0, 1);
    gridLayout->addWidget(resetDotPosition, 0, 2);
    // Comes last because it writes to the widgets created above.
    retranslateUi(form);
}

void InspectorNoteDotForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorNoteDot", text); };
    form->setAccessibleName(tr("Note Dot Inspector"));
    title->setText(tr("Note Dot"));
    dotPositionLabel->setText(tr("Dot position:"));
    dotPosition->setItemText(0, tr("Auto"));
    dotPosition->setItemText(1, tr("Top"));
    dotPosition->setItemText(2, tr("Bottom"));
    dotPosition->setAccessibleName(tr("Dot position"));
    resetDotPosition->setAccessibleName(tr("Reset 'Dot position' value"));
}

}  // namespace Cv
