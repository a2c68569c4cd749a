/*
 * Builds a vertical layout without margins or spacing that holds a single label, then sets the
 * texts through retranslateUi().
 */
#include "inspectoremptyform.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace Cv {

void InspectorEmptyForm::setupUi(QWidget* form)
{
    form->setObjectName("InspectorEmpty");
    // Passing the form makes this its layout, so the form must not have one already.
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName("verticalLayout");
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    elementName = new QLabel(form);
    elementName->setObjectName("elementName");
    elementName->setStyleSheet("font: bold;");
    elementName->setAlignment(Qt::AlignCenter);
    verticalLayout->addWidget(elementName);
    retranslateUi(form);
}

void InspectorEmptyForm::retranslateUi(QWidget* form)
{
    // Translations are looked up under "InspectorEmpty", which differs from the class name.
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorEmpty", text); };
    form->setAccessibleName(tr("«Empty» Inspector"));
    elementName->setText(tr("Nothing selected"));
}

}  // namespace Cv
