/*
 * Builds the tempo section with the "Follow text" checkbox above the tempo, style and placement
 * rows, and writes its translated texts. InspectorTempoText fills the combo boxes and links the
 * checkbox to the tempo field.
 */
#include "inspectortempotextform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"
#include "inspector/sectionformrow.h"

namespace Cv {

void InspectorTempoTextForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorTempoText");
    followText = new QCheckBox(panel);
    followText->setObjectName("followText");
    resetFollowText = reset("resetFollowText");
    // The checkbox text serves as the label, so the box spans columns 0 and 1, with the reset
    // button in column 2.
    gridLayout->addWidget(followText, 0, 0, 1, 2);
    gridLayout->addWidget(resetFollowText, 0, 2);
    tempo = new QDoubleSpinBox(panel);
    tempo->setObjectName("tempo");
    tempo->setRange(5.0, 999.0);
    // Values are rounded to two places: 120.456 becomes 120.46.
    tempo->setDecimals(2);
    tempo->setSingleStep(1.0);
    // Has to follow setRange. The default maximum of a QDoubleSpinBox is 99.99, so 120 set earlier
    // would be cut down to that.
    tempo->setValue(120.0);
    addSectionRow(*this, 1, tempoLabel, tempo, &resetTempo, "resetTempo");
    style = sectionCombo(*this, "style");
    addSectionRow(*this, 2, styleLabel, style, &resetStyle, "resetStyle");
    placement = sectionCombo(*this, "placement");
    addSectionRow(*this, 3, placementLabel, placement, &resetPlacement, "resetPlacement");
    // Called once all the rows exist, because it uses their labels and reset buttons unchecked.
    retranslateUi(form);
}

void InspectorTempoTextForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorTempoText", text); };
    form->setAccessibleName(tr("Tempo Text Inspector"));
    title->setText(tr("Tempo Text"));
    followText->setText(tr("Follow text"));
    resetFollowText->setAccessibleName(tr("Reset 'Follow text' value"));
    tempoLabel->setText(tr("Tempo:"));
    // The suffix is for display only; value() still returns the bare number.
    tempo->setSuffix(tr("BPM"));
    tempo->setAccessibleName(tr("Tempo"));
    resetTempo->setAccessibleName(tr("Reset 'Tempo' value"));
    styleLabel->setText(tr("Style:"));
    style->setAccessibleName(tr("Style"));
    resetStyle->setAccessibleName(tr("Reset 'Style' value"));
    placementLabel->setText(tr("Placement:"));
    placement->setAccessibleName(tr("Placement"));
    resetPlacement->setAccessibleName(tr("Reset 'Placement' value"));
}

}  // namespace Cv
