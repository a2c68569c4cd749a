/*
 * Builds the rows of the tremolo bar section and gives them their texts. setupUi creates each
 * widget under the panel and places it in a grid, with labels in column 0, fields in column 1 and
 * reset buttons in column 2. It ends with retranslateUi, which sets the texts and so needs the
 * widgets to exist. The preset selector stays empty here, since InspectorTremoloBar adds its
 * entries.
 */
#include "inspectortremolobarform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"
#include "tremolobarcanvas.h"

namespace Cv {

void InspectorTremoloBarForm::setupUi(QWidget* form)
{
    // title, panel and gridLayout are used below but not set in this method, so this call has to
    // come first.
    setupSection(form, "InspectorTremoloBar");
    auto spinBox = [this](const char* name, double min, double max, double step) {
        auto sb = new QDoubleSpinBox(panel);
        sb->setObjectName(name);
        sb->setRange(min, max);
        sb->setSingleStep(step);
        sb->setDecimals(2);
        // 1.0 lies inside both ranges used below, 0.0 to 5.0 and 0.2 to 50.0, so it is not
        // clamped.
        sb->setValue(1.0);
        return sb;
    };
    lineWidthLabel = new QLabel(panel);
    lineWidth = spinBox("lineWidth", 0.0, 5.0, 0.1);
    lineWidthLabel->setBuddy(lineWidth);
    resetLineWidth = reset("resetLineWidth");
    gridLayout->addWidget(lineWidthLabel, 0, 0);
    gridLayout->addWidget(lineWidth, 0, 1);
    gridLayout->addWidget(resetLineWidth, 0, 2);

    magLabel = new QLabel(panel);
    mag = spinBox("mag", 0.2, 50.0, 0.2);
    magLabel->setBuddy(mag);
    resetMag = reset("resetMag");
    gridLayout->addWidget(magLabel, 1, 0);
    gridLayout->addWidget(mag, 1, 1);
    gridLayout->addWidget(resetMag, 1, 2);

    play = new QCheckBox(panel);
    play->setObjectName("play");
    // Tab reaches the box, but a click does not give it the keyboard focus.
    play->setFocusPolicy(Qt::TabFocus);
    resetPlay = reset("resetPlay");
    gridLayout->addWidget(play, 2, 0, 1, 2);
    gridLayout->addWidget(resetPlay, 2, 2);

    line = new QFrame(panel);
    line->setObjectName("line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    gridLayout->addWidget(line, 3, 0, 1, 3);

    tremoloBarTypeLabel = new QLabel(panel);
    tremoloBarType = new QComboBox(panel);
    tremoloBarType->setObjectName("tremoloBarType");
    tremoloBarTypeLabel->setBuddy(tremoloBarType);
    gridLayout->addWidget(tremoloBarTypeLabel, 4, 0);
    // This row has no reset button, so the selector also takes column 2.
    gridLayout->addWidget(tremoloBarType, 4, 1, 1, 2);

    canvasLabel = new QLabel(panel);
    canvasLabel->setAlignment(Qt::AlignCenter);
    gridLayout->addWidget(canvasLabel, 5, 0, 1, 3);

    tremoloBarCanvas = new TremoloBarCanvas(panel);
    tremoloBarCanvas->setObjectName("tremoloBarCanvas");
    tremoloBarCanvas->setMinimumHeight(400);
    gridLayout->addWidget(tremoloBarCanvas, 6, 0, 1, 3);

    // Each call puts its second widget right after the first, so the pairs have to form one chain
    // from the title down.
    QWidget::setTabOrder(title, lineWidth);
    QWidget::setTabOrder(lineWidth, mag);
    QWidget::setTabOrder(mag, play);
    QWidget::setTabOrder(play, tremoloBarType);
    retranslateUi(form);
}

void InspectorTremoloBarForm::retranslateUi(QWidget* form)
{
    // A text without a translation in this context comes back unchanged.
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorTremoloBar", text); };
    form->setAccessibleName(tr("Tremolo Bar Inspector"));
    title->setText(tr("Tremolo Bar"));
    lineWidthLabel->setText(tr("Line thickness:"));
    lineWidth->setSuffix(tr("sp"));
    lineWidth->setAccessibleName(tr("Line thickness"));
    resetLineWidth->setAccessibleName(tr("Reset 'Line thickness' value"));
    magLabel->setText(tr("Scale:"));
    mag->setAccessibleName(tr("Scale"));
    resetMag->setAccessibleName(tr("Reset 'Scale' value"));
    play->setText(tr("Play"));
    resetPlay->setAccessibleName(tr("Reset 'Play' value"));
    tremoloBarTypeLabel->setText(tr("Tremolo bar type:"));
    canvasLabel->setText(tr("Click to add or remove some points:"));
}

}  // namespace Cv
