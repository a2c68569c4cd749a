/*
 * Lays out a check box with its reset button, then sets their texts.
 */
#include "inspectorrestform.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"

namespace Cv {

void InspectorRestForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorRest");
    small = new QCheckBox(panel);
    small->setObjectName("small");
    resetSmall = reset("resetSmall");
    // The check box carries its own text and needs no label, so the reset button sits in column 1.
    gridLayout->addWidget(small, 0, 0);
    gridLayout->addWidget(resetSmall, 0, 1);
    retranslateUi(form);
}

void InspectorRestForm::retranslateUi(QWidget* form)
{
    // Texts are looked up under the InspectorRest context.
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorRest", text); };
    form->setAccessibleName(tr("Rest Inspector"));
    title->setText(tr("Rest"));
    small->setText(tr("Small"));
    resetSmall->setAccessibleName(tr("Reset 'Small' value"));
}

}  // namespace Cv
