#include "inspectorottavaform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"

namespace Cv {

void InspectorOttavaForm::setupUi(QWidget* form)
{
    setupPlacement(form, "InspectorOttava");
    // the type row goes above the placement
    gridLayout->removeWidget(placementLabel);
    gridLayout->removeWidget(placement);
    gridLayout->removeWidget(resetPlacement);

    ottavaTypeLabel = new QLabel(panel);
    ottavaTypeLabel->setObjectName("ottavaTypeLabel");
    ottavaType = new QComboBox(panel);
    ottavaType->setObjectName("ottavaType");
    for (int i = 0; i < 6; ++i) {
        ottavaType->addItem(QString());
    }
    ottavaTypeLabel->setBuddy(ottavaType);
    gridLayout->addWidget(ottavaTypeLabel, 0, 0);
    gridLayout->addWidget(ottavaType, 0, 1);

    gridLayout->addWidget(placementLabel, 1, 0);
    gridLayout->addWidget(placement, 1, 1);
    gridLayout->addWidget(resetPlacement, 1, 2);

    numbersOnly = new QCheckBox(panel);
    numbersOnly->setObjectName("numbersOnly");
    resetNumbersOnly = reset("resetNumbersOnly");
    gridLayout->addWidget(numbersOnly, 2, 0, 1, 2);
    gridLayout->addWidget(resetNumbersOnly, 2, 2);

    QWidget::setTabOrder(title, ottavaType);
    QWidget::setTabOrder(ottavaType, placement);
    QWidget::setTabOrder(placement, numbersOnly);
    retranslateUi(form);
}

void InspectorOttavaForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorOttava", text); };
    retranslatePlacement(form, "InspectorOttava", QT_TRANSLATE_NOOP("InspectorOttava", "Ottava"),
                         QT_TRANSLATE_NOOP("InspectorOttava", "Ottava Inspector"));
    ottavaTypeLabel->setText(tr("Type:"));
    const char* types[6] = { "8va alta", "8va bassa", "15ma alta", "15ma bassa", "22ma alta", "22ma bassa" };
    for (int i = 0; i < 6; ++i) {
        ottavaType->setItemText(i, tr(types[i]));
    }
    ottavaType->setAccessibleName(tr("Type"));
    numbersOnly->setText(tr("Numbers only"));
    resetNumbersOnly->setAccessibleName(tr("Reset 'Numbers only' value"));
}

}  // namespace Cv
