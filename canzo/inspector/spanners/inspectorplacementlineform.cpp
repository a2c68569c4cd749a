#include "inspectorplacementlineform.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"

namespace Cv {

void InspectorPlacementLineForm::setupPlacement(QWidget* form, const char* objectName)
{
    setupSection(form, objectName);
    placementLabel = new QLabel(panel);
    placementLabel->setObjectName("placementLabel");
    placement = new QComboBox(panel);
    placement->setObjectName("placement");
    placementLabel->setBuddy(placement);
    resetPlacement = reset("resetPlacement");
    gridLayout->addWidget(placementLabel, 0, 0);
    gridLayout->addWidget(placement, 0, 1);
    gridLayout->addWidget(resetPlacement, 0, 2);
    QWidget::setTabOrder(title, placement);
}

void InspectorPlacementLineForm::retranslatePlacement(QWidget* form, const char* context, const char* title,
                                                     const char* accessibleName)
{
    auto tr = [context](const char* text) { return QCoreApplication::translate(context, text); };
    form->setAccessibleName(tr(accessibleName));
    this->title->setText(tr(title));
    placementLabel->setText(tr("Placement:"));
    placement->setAccessibleName(tr("Placement"));
    resetPlacement->setAccessibleName(tr("Reset 'Placement' value"));
}

}  // namespace Cv
