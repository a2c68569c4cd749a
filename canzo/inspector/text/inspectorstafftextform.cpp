/*
 * Builds the section with text style, placement and a properties button, and writes its translated
 * texts. The button is always created; InspectorStaffText shows or hides it to suit the element.
 */
#include "inspectorstafftextform.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"
#include "inspector/sectionformrow.h"

namespace Cv {

void InspectorStaffTextForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorStaffText");
    style = sectionCombo(*this, "style");
    addSectionRow(*this, 0, styleLabel, style, &resetStyle, "resetStyle");
    placement = sectionCombo(*this, "placement");
    addSectionRow(*this, 1, placementLabel, placement, &resetPlacement, "resetPlacement");
    properties = new QPushButton(panel);
    properties->setObjectName("properties");
    // Takes the full width of row 2, below the two labelled rows.
    gridLayout->addWidget(properties, 2, 0, 1, 3);
    // Writes through the pointers set above, so any new widget has to be created before this call.
    retranslateUi(form);
}

void InspectorStaffTextForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorStaffText", text); };
    form->setAccessibleName(tr("Staff/System Text Inspector"));
    // The general title, which InspectorStaffText replaces when all selected elements are of one
    // type.
    title->setText(tr("Staff/System Text"));
    styleLabel->setText(tr("Style:"));
    style->setAccessibleName(tr("Style"));
    resetStyle->setAccessibleName(tr("Reset 'Style' value"));
    placementLabel->setText(tr("Placement:"));
    placement->setAccessibleName(tr("Placement"));
    resetPlacement->setAccessibleName(tr("Reset 'Placement' value"));
    properties->setText(tr("Properties"));
}

}  // namespace Cv
