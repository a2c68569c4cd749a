/*
 * Builds the two rows of the arpeggio section, stretch above "Play", and sets their text in a
 * separate step. The two rows are not connected to each other here.
 */
#include "inspectorarpeggioform.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"
#include "inspector/inspectorformrows.h"

namespace Cv {

void InspectorArpeggioForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorArpeggio");
    int row = 0;
    // Without a setRange call these are Qt's defaults: 0.0 to 99.99, two decimals and a step of
    // 1.0.
    stretch = new QDoubleSpinBox(panel);   // the spin box's own limits
    stretch->setObjectName("stretch");
    resetStretch = reset("resetStretch");
    stretchLabel = formRow(*this, row, stretch, resetStretch);
    playArpeggio = formCheck(panel, "playArpeggio");
    resetPlayArpeggio = reset("resetPlayArpeggio");
    formCheckRow(*this, row, playArpeggio, resetPlayArpeggio);
    // Must follow the creation of both rows, since it dereferences their labels, inputs and reset
    // buttons.
    retranslateUi(form);
}

void InspectorArpeggioForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorArpeggio", text); };
    form->setAccessibleName(tr("Arpeggio Inspector"));
    title->setText(tr("Arpeggio"));
    stretchLabel->setText(tr("Stretch:"));
    stretch->setAccessibleName(tr("Stretch"));
    resetStretch->setAccessibleName(tr("Reset 'Stretch' value"));
    playArpeggio->setText(tr("Play"));
    resetPlayArpeggio->setAccessibleName(tr("Reset 'Play' value"));
}

}  // namespace Cv
