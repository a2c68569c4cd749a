/*
 * Creates one row with label, spin box and reset button for the number's height, then sets its
 * texts through retranslateUi, which needs all of them to exist.
 */
#include "inspectormmrestform.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"

namespace Cv {

void InspectorMMRestForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorMMRest");
    yPosLabel = new QLabel(panel);
    yPos = new QDoubleSpinBox(panel);
    yPos->setObjectName("yPos");
    // A QDoubleSpinBox starts with a minimum of 0, so negative heights need this range; a value of
    // 120 would be held at 99.99.
    yPos->setRange(-99.99, 99.99);
    yPos->setSingleStep(0.5);
    yPos->setDecimals(2);
    yPosLabel->setBuddy(yPos);
    resetYPos = reset("resetYPos");
    gridLayout->addWidget(yPosLabel, 0, 0);
    gridLayout->addWidget(yPos, 0, 1);
    gridLayout->addWidget(resetYPos, 0, 2);
    retranslateUi(form);
}

void InspectorMMRestForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorMMRest", text); };
    form->setAccessibleName(tr("Multimeasure Rest Inspector"));
    title->setText(tr("Multimeasure Rest"));
    yPosLabel->setText(tr("Number position:"));
    // Shown after the number, as in 1.50sp, and not part of value().
    yPos->setSuffix(tr("sp"));
    yPos->setAccessibleName(tr("Number position"));
    resetYPos->setAccessibleName(tr("Reset 'Number position' value"));
}

}  // namespace Cv
