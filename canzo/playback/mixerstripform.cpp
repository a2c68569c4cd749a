/*
 * Builds the widgets both mixer strips have in common, in two halves so that a derived form can
 * put its own head row between them. startStrip makes the layouts and an empty head row, and
 * finishStrip appends the grid of controls and the name label to the same vertical layout, so it
 * has to run second. retranslateStrip writes to widgets that finishStrip creates and therefore
 * comes last. The members are plain pointers; Qt's parent links tie the widgets to the strip,
 * which deletes them with itself.
 */
#include "mixerstripform.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "knob.h"
#include "styledslider.h"

namespace Cv {

namespace {

// The leading dot limits the rule to QPushButton itself; buttons of a derived class would not
// match it.
const char* const stripButtonSheet = ".QPushButton {\n    border: none;\n    background-color: none;\n}\n";

// Both files go into one icon, as its Off and On states, so the picture follows the checked state
// without a slot to swap it.
QPushButton* stripButton(QWidget* parent, const char* name, const char* off, const char* on)
{
    auto b = new QPushButton(parent);
    b->setObjectName(name);
    b->setStyleSheet(stripButtonSheet);
    QIcon icon;
    icon.addFile(off, QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(on, QSize(), QIcon::Normal, QIcon::On);
    b->setIcon(icon);
    b->setIconSize(QSize(32, 32));
    b->setCheckable(true);
    b->setChecked(false);
    return b;
}

}  // namespace

void MixerStripForm::startStrip(QWidget* strip, const char* name, int height, const char* styleSheet)
{
    strip->setObjectName(name);
    strip->resize(80, height);
    strip->setMinimumWidth(80);
    // Together with the minimum this pins the width at 80; 16777215 is Qt's largest widget size
    // and leaves the height free.
    strip->setMaximumSize(80, 16777215);
    strip->setStyleSheet(styleSheet);
    verticalLayout = new QVBoxLayout(strip);
    verticalLayout->setObjectName("verticalLayout");
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    controlWidget = new QWidget(strip);
    controlWidget->setObjectName("controlWidget");
    verticalLayout->addWidget(controlWidget);
    verticalLayout_2 = new QVBoxLayout(controlWidget);
    verticalLayout_2->setObjectName("verticalLayout_2");
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(2, 2, 2, 2);
    // Made without a parent, because addLayout below hands it to verticalLayout_2. Being added
    // first, it stays above the grid.
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName("horizontalLayout");
    verticalLayout_2->addLayout(horizontalLayout);
}

void MixerStripForm::finishStrip(const char* labelStyleSheet)
{
    gridLayout = new QGridLayout();
    gridLayout->setObjectName("gridLayout");
    // The expanding spacers in columns 0 and 2 share the spare width, which keeps the controls of
    // column 1 centred.
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 0);
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 2);
    soloBn = stripButton(controlWidget, "soloBn", ":/data/icons/mixer-solo-off.svg", ":/data/icons/mixer-solo-on.svg");
    gridLayout->addWidget(soloBn, 1, 1);
    muteBn = stripButton(controlWidget, "muteBn", ":/data/icons/mixer-mute-off.svg", ":/data/icons/mixer-mute-on.svg");
    gridLayout->addWidget(muteBn, 2, 1);

    panSlider = new Rir::Knob(controlWidget);
    panSlider->setObjectName("panSlider");
    panSlider->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    panSlider->setMinimumSize(40, 40);
    panSlider->setMaxValue(127.0);
    panSlider->setScaleValueColor(QColor(51, 170, 255));
    panSlider->setScaleColor(QColor(17, 17, 17));
    panSlider->setKnobIcon(QIcon(":/data/icons/mixer-dial.svg"));
    panSlider->setMinValue(0.0);
    // The middle of the range: (0 + 127) / 2 = 63.5. A strip replaces it with the channel's own
    // pan.
    panSlider->setValue(63.5);
    panSlider->setCenter(true);
    panSlider->setLineStep(1.0);
    panSlider->setPageStep(10.0);
    panSlider->setEnableMouseWheel(false);
    gridLayout->addWidget(panSlider, 3, 1);

    volumeSlider = new Rir::StyledSlider(controlWidget);
    volumeSlider->setObjectName("volumeSlider");
    // The slider is the one control that expands vertically, so a taller strip gives it the extra
    // height.
    volumeSlider->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    volumeSlider->setMinimumHeight(200);
    gridLayout->addWidget(volumeSlider, 4, 1);
    verticalLayout_2->addLayout(gridLayout);

    trackLabel = new QLabel(controlWidget);
    trackLabel->setObjectName("trackLabel");
    trackLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    trackLabel->setStyleSheet(labelStyleSheet);
    verticalLayout_2->addWidget(trackLabel);
}

// The caller names the translation context, since this class is no QObject and has no tr of its
// own.
void MixerStripForm::retranslateStrip(const char* context, const char* labelTip)
{
    soloBn->setText(QString());
    soloBn->setToolTip(QCoreApplication::translate(context, "Solo"));
    muteBn->setText(QString());
    muteBn->setToolTip(QCoreApplication::translate(context, "Mute"));
    panSlider->setToolTip(QCoreApplication::translate(context, "Pan"));
    trackLabel->setToolTip(QCoreApplication::translate(context, labelTip));
}

}  // namespace Cv
