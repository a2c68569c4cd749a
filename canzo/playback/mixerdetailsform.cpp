/*
 * Builds the widget tree of the mixer's details panel and fills in its words. setupUi makes the
 * labels, sliders and number boxes through small helpers, places them in nested grids and ends
 * with retranslateUi, which sets titles, captions and tooltips. The helpers fix names, ranges and
 * steps but set no text or current value. Nothing is connected here, so a slider and the number
 * box beside it are not kept in step by this code. Both methods work on the form's member
 * pointers, which setupUi must fill before retranslateUi may use them.
 */
#include "mixerdetailsform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

#include "colorlabel.h"

namespace Cv {

namespace {

// The label starts empty. Captions come from retranslateUi, so that they can be set again when the
// language changes.
QLabel* detailsLabel(QWidget* parent, const char* name)
{
    auto l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}

// Whole steps from 0 to 127. A zero pageStep or tickInterval means the Qt default is kept: the
// reverb slider passes 16 and 0, so Qt picks its tick spacing, while the chorus slider passes 0
// and 16, so its page step stays at Qt's 10.
QSlider* detailsSlider(QWidget* parent, const char* name, int pageStep, int tickInterval)
{
    auto s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(name);
    s->setMinimumWidth(75);
    s->setRange(0, 127);
    if (pageStep) {
        s->setPageStep(pageStep);
    }
    if (tickInterval) {
        s->setTickInterval(tickInterval);
    }
    s->setTickPosition(QSlider::TicksBelow);
    return s;
}

// Holds a double but shows no decimals, and Qt rounds a value to the shown precision when it is
// set: 64.6 becomes 65. Values outside 0 to 127 are clamped, which matches the range of the
// sliders.
QDoubleSpinBox* detailsValueBox(QWidget* parent, const char* name)
{
    auto b = new QDoubleSpinBox(parent);
    b->setObjectName(name);
    b->setDecimals(0);
    b->setRange(0.0, 127.0);
    return b;
}

// Counts from 1, as the numbers are shown to the user. Setting 0 would be clamped to 1 without
// notice, so a number that counts from zero needs one added before it is shown here.
QSpinBox* detailsNumberBox(QWidget* parent, const char* name)
{
    auto b = new QSpinBox(parent);
    b->setObjectName(name);
    b->setRange(1, 16);
    return b;
}

// Takes up spare width but no spare height. A spacer is a layout item and not a widget, so it has
// no parent; the layout it is added to owns it. An item can sit in one layout only, hence a new
// one for each gap.
QSpacerItem* detailsSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

}  // namespace

// Call once, on a panel that has no layout yet: a second call would add a second set of children
// and replace the pointers to the first. Widgets belong to the panel or to one of its group boxes
// and are deleted with it. The default tab order follows the order in which they are made, so
// moving a block also changes keyboard navigation.
void MixerDetailsForm::setupUi(QWidget* panel)
{
    panel->setObjectName("MixerDetails");
    panel->resize(909, 196);
    horizontalLayout = new QHBoxLayout(panel);
    horizontalLayout->setObjectName("horizontalLayout");
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    // Made without a parent, like the other inner layouts; addLayout hands it over to the layout
    // around it.
    gridLayout_4 = new QGridLayout();
    gridLayout_4->setObjectName("gridLayout_4");
    gridLayout_4->setHorizontalSpacing(11);
    gridLayout_4->setVerticalSpacing(0);
    horizontalLayout->addLayout(gridLayout_4);

    gridLayout_2 = new QGridLayout();
    gridLayout_2->setObjectName("gridLayout_2");
    // rows close enough for the voice buttons beside them to show whole
    // where the mixer shares its column with the inspector
    gridLayout_2->setHorizontalSpacing(11);
    gridLayout_2->setVerticalSpacing(6);
    // The panel's left half. The right half, with the MIDI group and the voice mutes, goes into
    // column 3 of the same row.
    gridLayout_4->addLayout(gridLayout_2, 0, 2);
    labelName = detailsLabel(panel, "labelName");
    gridLayout_2->addWidget(labelName, 0, 0);
    partNameLineEdit = new QLineEdit(panel);
    partNameLineEdit->setObjectName("partNameLineEdit");
    // Spans columns 1 and 2, which the volume and pan rows below split between slider and number
    // box.
    gridLayout_2->addWidget(partNameLineEdit, 0, 1, 1, 2);
    labelChannel = detailsLabel(panel, "labelChannel");
    gridLayout_2->addWidget(labelChannel, 1, 0);
    horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setObjectName("horizontalLayout_4");
    channelLabel = detailsLabel(panel, "channelLabel");
    horizontalLayout_4->addWidget(channelLabel);
    drumkitCheck = new QCheckBox(panel);
    drumkitCheck->setObjectName("drumkitCheck");
    // Puts the tick box to the right of its text, at the outer edge of the row.
    drumkitCheck->setLayoutDirection(Qt::RightToLeft);
    horizontalLayout_4->addWidget(drumkitCheck);
    gridLayout_2->addLayout(horizontalLayout_4, 1, 1, 1, 2);
    labelPatch = detailsLabel(panel, "labelPatch");
    // Sound takes rows 2 and 3 and volume rows 4 and 5, so pan starts at row 6. A row added in
    // between must shift the ones after it.
    gridLayout_2->addWidget(labelPatch, 2, 0, 2, 1);
    patchCombo = new QComboBox(panel);
    patchCombo->setObjectName("patchCombo");
    patchCombo->setMinimumWidth(100);
    // Only the horizontal policy changes; the vertical one is read back from the combo box and
    // kept.
    patchCombo->setSizePolicy(QSizePolicy::Expanding, patchCombo->sizePolicy().verticalPolicy());
    gridLayout_2->addWidget(patchCombo, 2, 1, 2, 2);
    labelVolume = detailsLabel(panel, "labelVolume");
    gridLayout_2->addWidget(labelVolume, 4, 0, 2, 1);
    volumeSlider = detailsSlider(panel, "volumeSlider", 16, 16);
    gridLayout_2->addWidget(volumeSlider, 4, 1, 2, 1);
    volumeSpinBox = detailsValueBox(panel, "volumeSpinBox");
    gridLayout_2->addWidget(volumeSpinBox, 4, 2, 2, 1);
    labelPan = detailsLabel(panel, "labelPan");
    gridLayout_2->addWidget(labelPan, 6, 0);
    panSlider = detailsSlider(panel, "panSlider", 16, 16);
    gridLayout_2->addWidget(panSlider, 6, 1);
    panSpinBox = detailsValueBox(panel, "panSpinBox");
    gridLayout_2->addWidget(panSpinBox, 6, 2);
    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName("horizontalLayout_3");
    labelColor = detailsLabel(panel, "labelColor");
    horizontalLayout_3->addWidget(labelColor);
    horizontalLayout_3->addItem(detailsSpacer());
    trackColorLabel = new Rir::ColorLabel(panel);
    trackColorLabel->setObjectName("trackColorLabel");
    trackColorLabel->setMinimumSize(100, 20);
    horizontalLayout_3->addWidget(trackColorLabel);
    // The colour row has its own layout across all three columns, so the spacer can push the
    // colour field to the right without widening the slider column.
    gridLayout_2->addLayout(horizontalLayout_3, 7, 0, 1, 3);

    gridLayout = new QGridLayout();
    gridLayout->setObjectName("gridLayout");
    gridLayout->setHorizontalSpacing(11);
    gridLayout->setVerticalSpacing(4);
    gridLayout_4->addLayout(gridLayout, 0, 3);
    // Parent of the controls inside it, so hiding or disabling the group acts on them together.
    groupBox = new QGroupBox(panel);
    groupBox->setObjectName("groupBox");
    verticalLayout = new QVBoxLayout(groupBox);
    verticalLayout->setObjectName("verticalLayout");
    verticalLayout->setContentsMargins(9, 2, 9, 2);
    gridLayout_5 = new QGridLayout();
    gridLayout_5->setObjectName("gridLayout_5");
    verticalLayout->addLayout(gridLayout_5);
    gridLayout_3 = new QGridLayout();
    gridLayout_3->setObjectName("gridLayout_3");
    labelPort = detailsLabel(groupBox, "labelPort");
    gridLayout_3->addWidget(labelPort, 0, 0);
    portSpinBox = detailsNumberBox(groupBox, "portSpinBox");
    gridLayout_3->addWidget(portSpinBox, 0, 1);
    gridLayout_3->addItem(detailsSpacer(), 0, 2);
    labelChannel_2 = detailsLabel(groupBox, "labelChannel_2");
    gridLayout_3->addWidget(labelChannel_2, 0, 3);
    channelSpinBox = detailsNumberBox(groupBox, "channelSpinBox");
    gridLayout_3->addWidget(channelSpinBox, 0, 4);
    gridLayout_3->addItem(detailsSpacer(), 0, 5);
    // Port and channel need six columns of their own, so they sit in a nested grid spanning the
    // three columns that reverb and chorus use for label, slider and box.
    gridLayout_5->addLayout(gridLayout_3, 0, 0, 1, 3);
    labelReverb = detailsLabel(groupBox, "labelReverb");
    gridLayout_5->addWidget(labelReverb, 1, 0);
    reverbSlider = detailsSlider(groupBox, "reverbSlider", 16, 0);
    gridLayout_5->addWidget(reverbSlider, 1, 1);
    reverbSpinBox = detailsValueBox(groupBox, "reverbSpinBox");
    gridLayout_5->addWidget(reverbSpinBox, 1, 2);
    labelChorus = detailsLabel(groupBox, "labelChorus");
    gridLayout_5->addWidget(labelChorus, 2, 0);
    chorusSlider = detailsSlider(groupBox, "chorusSlider", 0, 16);
    gridLayout_5->addWidget(chorusSlider, 2, 1);
    chorusSpinBox = detailsValueBox(groupBox, "chorusSpinBox");
    gridLayout_5->addWidget(chorusSpinBox, 2, 2);
    gridLayout->addWidget(groupBox, 0, 0);

    mutePerVoiceBox = new QGroupBox(panel);
    mutePerVoiceBox->setObjectName("mutePerVoiceBox");
    verticalLayout_2 = new QVBoxLayout(mutePerVoiceBox);
    verticalLayout_2->setObjectName("verticalLayout_2");
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName("horizontalLayout_2");
    verticalLayout_2->addLayout(horizontalLayout_2);
    // Stays empty here, as the voice buttons are not part of the fixed form. The spacer beside it
    // keeps what is added later to the left.
    mutePerVoiceArea = new QVBoxLayout();
    mutePerVoiceArea->setObjectName("mutePerVoiceArea");
    mutePerVoiceArea->setSpacing(0);
    mutePerVoiceArea->setContentsMargins(11, 4, 11, 4);
    horizontalLayout_2->addLayout(mutePerVoiceArea);
    horizontalLayout_2->addItem(detailsSpacer());
    gridLayout->addWidget(mutePerVoiceBox, 1, 0);

    // Has to come last, since it writes to the widgets made above through their pointers.
    retranslateUi(panel);
}

// Sets words only and leaves values and selections alone, so it can run again after a language
// change. The context "MixerDetails" is part of the lookup key: under another name the
// translations would not be found and the source text would show.
void MixerDetailsForm::retranslateUi(QWidget*)
{
    auto tr = [](const char* s) { return QCoreApplication::translate("MixerDetails", s); };
    labelName->setText(tr("Name:"));
    partNameLineEdit->setToolTip(tr("Part name"));
    labelChannel->setText(tr("Channel:"));
    // Only the tooltip is set. The label's own text is left as it is, so a repeated call does not
    // wipe a channel name being shown.
    channelLabel->setToolTip(tr("Channel name"));
    drumkitCheck->setText(tr("Drumset"));
    labelPatch->setText(tr("Sound:"));
    patchCombo->setToolTip(tr("Sound name"));
    labelVolume->setText(tr("Volume:"));
    volumeSlider->setToolTip(tr("Volume"));
    volumeSpinBox->setToolTip(tr("Volume"));
    labelPan->setText(tr("Pan:"));
    panSlider->setToolTip(tr("Pan"));
    panSpinBox->setToolTip(tr("Pan"));
    labelColor->setText(tr("Track color:"));
    trackColorLabel->setToolTip(tr("Track color"));
    groupBox->setTitle("MIDI");
    groupBox->setToolTip(tr("MIDI OUT controllers"));
    labelPort->setText(tr("Port:"));
    portSpinBox->setToolTip(tr("MIDI port number"));
    labelChannel_2->setText(tr("Channel:"));
    channelSpinBox->setToolTip(tr("MIDI channel number"));
    labelReverb->setText(tr("Reverb:"));
    reverbSlider->setToolTip(tr("MIDI OUT reverb"));
    reverbSpinBox->setToolTip(tr("MIDI OUT reverb"));
    labelChorus->setText(tr("Chorus:"));
    chorusSlider->setToolTip(tr("MIDI OUT chorus"));
    chorusSpinBox->setToolTip(tr("MIDI OUT chorus"));
    mutePerVoiceBox->setTitle(tr("Mute Voice"));
}

}  // namespace Cv
