/*
 * Builds the section for an instrument change and puts translated texts on it. setupUi creates the
 * widgets row by row and ends with retranslateUi, which creates nothing and can therefore be run
 * again later to refresh the texts.
 */
#include "inspectorinstrumentchangeform.h"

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

void InspectorInstrumentChangeForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorInstrumentChange");
    style = sectionCombo(*this, "style");
    addSectionRow(*this, 0, styleLabel, style, &resetStyle, "resetStyle");
    placement = sectionCombo(*this, "placement");
    addSectionRow(*this, 1, placementLabel, placement, &resetPlacement, "resetPlacement");
    selectInstrument = new QPushButton(panel);
    selectInstrument->setObjectName("selectInstrument");
    // The button stands alone in row 2, so it spans columns 0 to 2.
    gridLayout->addWidget(selectInstrument, 2, 0, 1, 3);
    // Has to come last: retranslateUi dereferences the labels, boxes and button, whose pointers
    // are null until the lines above have run.
    retranslateUi(form);
}

void InspectorInstrumentChangeForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorInstrumentChange", text); };
    form->setAccessibleName(tr("Instrument Change Inspector"));
    title->setText(tr("Instrument Change"));
    styleLabel->setText(tr("Style:"));
    style->setAccessibleName(tr("Style"));
    placementLabel->setText(tr("Placement:"));
    placement->setAccessibleName(tr("Placement"));
    resetPlacement->setAccessibleName(tr("Reset 'Placement' value"));
    selectInstrument->setText(tr("Select Instrument…"));
}

}  // namespace Cv
