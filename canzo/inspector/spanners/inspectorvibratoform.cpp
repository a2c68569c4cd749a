/*
 * Builds the vibrato section as a grid of three rows and names its controls. setupUi creates the
 * widgets and calls retranslateUi at the end, which sets the texts, including those of the combo
 * box items. The rows stay independent of each other here; InspectorVibrato connects them to
 * properties.
 */
#include "inspectorvibratoform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"

namespace Cv {

void InspectorVibratoForm::setupUi(QWidget* form)
{
    // Comes before all else because the panel, grid and title used below are supplied by the base
    // class section.
    setupSection(form, "InspectorVibrato");
    gridLayout->setObjectName("layout");
    vibratoTypeLabel = new QLabel(panel);
    vibratoType = new QComboBox(panel);
    vibratoType->setObjectName("vibratoType");
    // Four blank items, one for each index from 0 to 3 that retranslateUi names; a new type needs
    // a change in both places.
    for (int i = 0; i < 4; ++i) {
        vibratoType->addItem(QString());
    }
    vibratoTypeLabel->setBuddy(vibratoType);
    resetVibratoType = reset("resetVibratoType");
    gridLayout->addWidget(vibratoTypeLabel, 0, 0);
    // Spans columns 1 and 2, so the reset buttons of all three rows line up in column 3.
    gridLayout->addWidget(vibratoType, 0, 1, 1, 2);
    gridLayout->addWidget(resetVibratoType, 0, 3);

    placementLabel = new QLabel(panel);
    placement = new QComboBox(panel);
    placement->setObjectName("placement");
    // Two blank items, named Above (index 0) and Below (index 1) in retranslateUi.
    placement->addItem(QString());
    placement->addItem(QString());
    placementLabel->setBuddy(placement);
    resetPlacement = reset("resetPlacement");
    gridLayout->addWidget(placementLabel, 1, 0);
    gridLayout->addWidget(placement, 1, 1, 1, 2);
    gridLayout->addWidget(resetPlacement, 1, 3);

    playArticulation = new QCheckBox(panel);
    playArticulation->setObjectName("playArticulation");
    resetPlayArticulation = reset("resetPlayArticulation");
    gridLayout->addWidget(playArticulation, 2, 0, 1, 2);
    gridLayout->addWidget(resetPlayArticulation, 2, 3);

    // Chained from the title downwards, so keyboard focus follows the order of the rows; the reset
    // buttons are not part of this chain.
    QWidget::setTabOrder(title, vibratoType);
    QWidget::setTabOrder(vibratoType, placement);
    QWidget::setTabOrder(placement, playArticulation);
    retranslateUi(form);
}

// Changes texts only, so it may be repeated once setupUi has created the widgets.
void InspectorVibratoForm::retranslateUi(QWidget* form)
{
    // Every string is looked up in the "InspectorVibrato" context; another context name would miss
    // its translations.
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorVibrato", text); };
    form->setAccessibleName(tr("Vibrato Inspector"));
    title->setText(tr("Vibrato"));
    vibratoTypeLabel->setText(tr("Type:"));
    vibratoType->setItemText(0, tr("Vibrato"));
    vibratoType->setItemText(1, tr("Vibrato Wide"));
    vibratoType->setItemText(2, tr("Vibrato Sawtooth"));
    vibratoType->setItemText(3, tr("Vibrato Sawtooth Wide"));
    vibratoType->setAccessibleName(tr("Type"));
    resetVibratoType->setAccessibleName(tr("Reset 'Type' value"));
    placementLabel->setText(tr("Placement:"));
    placement->setItemText(0, tr("Above"));
    placement->setItemText(1, tr("Below"));
    placement->setAccessibleName(tr("Placement"));
    resetPlacement->setAccessibleName(tr("Reset 'Placement' value"));
    playArticulation->setText(tr("Play"));
    resetPlayArticulation->setAccessibleName(tr("Reset 'Play' value"));
}

}  // namespace Cv
