/*
 * Builds the widgets of a mixer row and keeps pointers to those its users work with. setupUi puts
 * a group box into the given widget, arranges name, buttons, knobs and details in its grid, and
 * ends with the texts and the tab order. retranslateUi sets texts only, so it can run again after
 * a language change without touching layout or values. No signals are connected here.
 */
#include "parteditbaseform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/namedwidget.h"
#include "knob.h"
#include "midipanknob.h"

namespace Cv {

namespace {

// Range, steps and size shared by the volume, reverb and chorus knobs. The upper limit is the
// highest value of a MIDI controller; the lower limit stays at the knob's default.
void setUpPartEditKnob(Rir::Knob* k)
{
    k->setMaxValue(127.0);
    k->setLineStep(1.0);
    k->setPageStep(10.0);
    k->setScaleWidth(5);
    k->setFixedWidth(50);
}

QLabel* partEditKnobLabel(QWidget* parent, const char* name)
{
    auto* l = namedWidget<QLabel>(parent, name);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

// Has to run before the pointers are used, as they are null until then. The widget w must not have
// a layout yet, because Qt refuses a second one. The controls end up as descendants of w and are
// deleted with it, so the form never deletes them.
void PartEditBaseForm::setupUi(QWidget* w)
{
    // A name that the caller has already given is kept.
    if (w->objectName().isEmpty()) {
        w->setObjectName(QStringLiteral("PartEditBase"));
    }
    auto* outer = new QVBoxLayout(w);
    outer->setContentsMargins(0, 0, 0, 0);
    groupBox = namedWidget<QGroupBox>(w, "groupBox");
    groupBox->setFlat(true);
    outer->addWidget(groupBox);
    auto* grid = new QGridLayout(groupBox);

    partName = namedWidget<QLineEdit>(groupBox, "partName");
    partName->setReadOnly(true);
    grid->addWidget(partName, 0, 0);

    // This layout has no parent until addLayout hands it to the grid below; from then on the grid
    // owns it.
    auto* buttons = new QHBoxLayout;
    expand = namedWidget<QToolButton>(groupBox, "expand");
    expand->setCheckable(true);
    buttons->addWidget(expand);
    mute = namedWidget<QToolButton>(groupBox, "mute");
    mute->setCheckable(true);
    mute->setMinimumWidth(40);
    buttons->addWidget(mute);
    solo = namedWidget<QToolButton>(groupBox, "solo");
    solo->setCheckable(true);
    solo->setMinimumWidth(40);
    buttons->addWidget(solo);
    patch = namedWidget<QComboBox>(groupBox, "patch");
    // The stretch of 1 gives the chooser the spare width, while the buttons stay at their own
    // size.
    buttons->addWidget(patch, 1);
    drumset = namedWidget<QCheckBox>(groupBox, "drumset");
    buttons->addWidget(drumset);
    grid->addLayout(buttons, 1, 0);

    auto* knobs = new QGridLayout;
    volume = namedWidget<Rir::Knob>(groupBox, "volume");
    setUpPartEditKnob(volume);
    volume->setScaleValueColor(QColor(238, 80, 54));
    volume->setInvertedAppearance(false);
    // The pan knob skips the shared setup and gets only its widths here, so range and steps remain
    // those of its own class.
    pan = namedWidget<Rir::MidiPanKnob>(groupBox, "pan");
    pan->setScaleWidth(5);
    pan->setFixedWidth(50);
    reverb = namedWidget<Rir::Knob>(groupBox, "reverb");
    setUpPartEditKnob(reverb);
    chorus = namedWidget<Rir::Knob>(groupBox, "chorus");
    setUpPartEditKnob(chorus);
    volumeLabel = partEditKnobLabel(groupBox, "volumeLabel");
    panLabel = partEditKnobLabel(groupBox, "panLabel");
    reverbLabel = partEditKnobLabel(groupBox, "reverbLabel");
    chorusLabel = partEditKnobLabel(groupBox, "chorusLabel");
    // Both arrays are matched by index: for i = 2 the reverb knob goes to row 0, column 2 and its
    // label right below it. A further knob needs a label at the same index and a higher loop
    // limit.
    QWidget* knobRow[] = { volume, pan, reverb, chorus };
    QLabel* labelRow[] = { volumeLabel, panLabel, reverbLabel, chorusLabel };
    for (int i = 0; i < 4; ++i) {
        knobs->addWidget(knobRow[i], 0, i);
        knobs->addWidget(labelRow[i], 1, i);
    }
    // Spans two grid rows, so the knobs stand beside both the name and the button row.
    grid->addLayout(knobs, 0, 1, 2, 1);

    details = namedWidget<QWidget>(groupBox, "details");
    details->setMinimumHeight(42);
    auto* detailsLayout = new QHBoxLayout(details);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    midiLabel = namedWidget<QLabel>(details, "midiLabel");
    detailsLayout->addWidget(midiLabel);
    portLabel = namedWidget<QLabel>(details, "portLabel");
    detailsLayout->addWidget(portLabel);
    portSpinBox = namedWidget<QSpinBox>(details, "portSpinBox");
    // Port and channel are shown counting from 1. The spin boxes clamp values outside their range:
    // setting port 0 shows 1, and setting port 120 shows 99.
    portSpinBox->setRange(1, 99);
    detailsLayout->addWidget(portSpinBox);
    channelLabel = namedWidget<QLabel>(details, "channelLabel");
    detailsLayout->addWidget(channelLabel);
    channelSpinBox = namedWidget<QSpinBox>(details, "channelSpinBox");
    channelSpinBox->setRange(1, 17);
    detailsLayout->addWidget(channelSpinBox);
    voiceLabel = namedWidget<QLabel>(details, "voiceLabel");
    detailsLayout->addWidget(voiceLabel);
    // Stays empty here, as the voice buttons are not part of the form. A layout is no widget, so
    // its name is set directly.
    voiceButtonBox = new QHBoxLayout;
    voiceButtonBox->setObjectName(QStringLiteral("voiceButtonBox"));
    detailsLayout->addLayout(voiceButtonBox, 1);
    // Covers both grid columns. With one widget around the whole row, a single call can show or
    // hide it.
    grid->addWidget(details, 2, 0, 1, 2);

    portLabel->setBuddy(portSpinBox);
    channelLabel->setBuddy(channelSpinBox);
    // Must come after the last control is created, since it uses labels from all areas of the
    // form.
    retranslateUi(w);

    // Each call puts its second widget directly after the first, so the calls have to follow the
    // chain from start to end.
    QWidget::setTabOrder(partName, patch);
    QWidget::setTabOrder(patch, volume);
    QWidget::setTabOrder(volume, pan);
    QWidget::setTabOrder(pan, reverb);
    QWidget::setTabOrder(reverb, chorus);
}

void PartEditBaseForm::retranslateUi(QWidget*)
{
    // The context and the source text together form the key of a translation. If either changes,
    // the lookup fails and the source text is shown.
    auto tr = [](const char* s) { return QCoreApplication::translate("PartEditBase", s); };
    const QString arrows = tr("Use arrows to modify");
    partName->setToolTip(tr("Part name"));
    partName->setAccessibleName(tr("Part Name"));
    volume->setToolTip(tr("Volume"));
    volume->setAccessibleName(tr("Volume"));
    volume->setAccessibleDescription(arrows);
    pan->setToolTip(tr("Panorama position"));
    pan->setAccessibleName(tr("Panorama position"));
    pan->setAccessibleDescription(arrows);
    reverb->setToolTip(tr("Reverb"));
    reverb->setAccessibleName(tr("Reverb"));
    reverb->setAccessibleDescription(arrows);
    chorus->setToolTip(tr("Chorus"));
    chorus->setAccessibleName(tr("Chorus"));
    chorus->setAccessibleDescription(arrows);
    volumeLabel->setText(tr("Vol."));
    panLabel->setText(tr("Pan"));
    reverbLabel->setText(tr("Rev."));
    chorusLabel->setText(tr("Cho."));
    expand->setText(tr("+"));
    expand->setStatusTip(tr("Show details"));
    mute->setText(tr("M"));
    mute->setToolTip(tr("Mute"));
    mute->setAccessibleName(tr("Mute"));
    solo->setText(tr("S"));
    solo->setToolTip(tr("Solo"));
    solo->setAccessibleName(tr("Solo"));
    patch->setToolTip(tr("MIDI sound"));
    patch->setAccessibleName(tr("Sound"));
    drumset->setText(tr("Drumset"));
    midiLabel->setText(tr("MIDI:"));
    portLabel->setText(tr("Port:"));
    channelLabel->setText(tr("Channel:"));
    voiceLabel->setText(tr("Voice Playback:"));
}

}  // namespace Cv
