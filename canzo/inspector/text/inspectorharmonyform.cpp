/*
 * Builds the chord symbol section from shared row helpers, plus a check box and a voicing selector
 * placed by hand. setupUi ends with retranslateUi, which names everything except the style box's
 * items; InspectorHarmony fills that box after setupUi returns.
 */
#include "inspectorharmonyform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"
#include "inspector/sectionformrow.h"
#include "inspector/voicingselect.h"

namespace Cv {

void InspectorHarmonyForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorHarmony");
    style = sectionCombo(*this, "style");
    // The label and reset button members are set by this call, and retranslateUi relies on both.
    addSectionRow(*this, 0, styleLabel, style, &resetStyle, "resetStyle");
    placement = sectionCombo(*this, "placement");
    // Two blank items, which retranslateUi names by index: 0 is Above, 1 is Below.
    placement->addItems({ QString(), QString() });
    addSectionRow(*this, 1, placementLabel, placement, &resetPlacement, "resetPlacement");
    play = new QCheckBox(panel);
    play->setObjectName("play");
    resetPlay = reset("resetPlay");
    // Spans columns 0 and 1, with the reset button in column 2.
    gridLayout->addWidget(play, 2, 0, 1, 2);
    gridLayout->addWidget(resetPlay, 2, 2);
    voicingSelect = new VoicingSelect(panel);
    voicingSelect->setObjectName("voicingSelect");
    // One button for the whole selector; InspectorHarmony lists it with three properties, so a
    // single click concerns all of them.
    resetVoicing = reset("resetVoicing");
    gridLayout->addWidget(voicingSelect, 3, 0, 1, 2);
    gridLayout->addWidget(resetVoicing, 3, 2);
    retranslateUi(form);
}

// Touches texts only, so it can run again after setupUi without disturbing the selected items.
void InspectorHarmonyForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorHarmony", text); };
    form->setAccessibleName(tr("Chord Symbol Inspector"));
    title->setText(tr("Chord Symbol"));
    styleLabel->setText(tr("Style:"));
    style->setAccessibleName(tr("Style"));
    resetStyle->setAccessibleName(tr("Reset 'Style' value"));
    placementLabel->setText(tr("Placement:"));
    placement->setItemText(0, tr("Above"));
    placement->setItemText(1, tr("Below"));
    placement->setAccessibleName(tr("Placement"));
    resetPlacement->setAccessibleName(tr("Reset 'Placement' value"));
    play->setText(tr("Play"));
    resetPlay->setAccessibleName(tr("Reset 'Play' value"));
    resetVoicing->setAccessibleName(tr("Reset 'Voicing' Value"));
}

}  // namespace Cv
