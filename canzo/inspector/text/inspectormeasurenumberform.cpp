/*
 * Builds the measure number section from three combo boxes, each with a label and a reset button,
 * and writes its translated texts. The boxes get their entries from InspectorMeasureNumber, not
 * from here.
 */
#include "inspectormeasurenumberform.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"
#include "inspector/sectionformrow.h"

namespace Cv {

void InspectorMeasureNumberForm::setupUi(QWidget* form)
{
    // Comes before the rows, which are added to the section it prepares.
    setupSection(form, "InspectorMeasureNumber");
    style = sectionCombo(*this, "style");
    addSectionRow(*this, 0, styleLabel, style, &resetStyle, "resetStyle");
    vPlacement = sectionCombo(*this, "vPlacement");
    addSectionRow(*this, 1, vPlacementLabel, vPlacement, &resetVPlacement, "resetVPlacement");
    hPlacement = sectionCombo(*this, "hPlacement");
    addSectionRow(*this, 2, hPlacementLabel, hPlacement, &resetHPlacement, "resetHPlacement");
    // The labels and reset buttons are set by the addSectionRow calls above, so the texts can be
    // written only after them.
    retranslateUi(form);
}

void InspectorMeasureNumberForm::retranslateUi(QWidget* form)
{
    // The context string is part of the key under which translations are looked up; with another
    // string the texts would no longer match their existing translations.
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorMeasureNumber", text); };
    form->setAccessibleName(tr("Measure Number Inspector"));
    title->setText(tr("Measure Number"));
    styleLabel->setText(tr("Style:"));
    style->setAccessibleName(tr("Style"));
    resetStyle->setAccessibleName(tr("Reset 'Style' value"));
    vPlacementLabel->setText(tr("Vertical Placement:"));
    vPlacement->setAccessibleName(tr("Vertical Placement"));
    resetVPlacement->setAccessibleName(tr("Reset 'Vertical Placement' value"));
    hPlacementLabel->setText(tr("Horizontal Placement:"));
    hPlacement->setAccessibleName(tr("Horizontal Placement"));
    resetHPlacement->setAccessibleName(tr("Reset 'Horizontal Placement' value"));
}

}  // namespace Cv
