/*
 * Creates the widgets of the play panel, lays them out and gives them their texts. setupUi builds
 * everything once and must run before any of the widget pointers is used; it ends with
 * retranslateUi, which can run again after a language change. The widgets belong to
 * dockWidgetContents, which belongs to the dock, so Qt deletes them along with it. No signals are
 * connected here, and ranges that depend on the score or the synthesizer are left to PlayPanel.
 */
#include "playpanelbaseform.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QSlider>
#include <QSpacerItem>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "slider.h"
#include "volslider.h"

namespace Cv {

namespace {

// Equal minimum and maximum widths fix the label's width, so that its neighbours don't shift as
// digits change. 16777215 is Qt's own largest widget size and means no limit.
QLabel* playPanelLabel(QWidget* parent, const char* name, Qt::Alignment align, int minWidth, int maxWidth)
{
    auto l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(align);
    l->setMinimumWidth(minWidth);
    l->setMaximumWidth(maxWidth);
    return l;
}

// The icon is the button's look until PlayPanel gives it a default action, which brings its own
// icon and state.
QToolButton* playPanelButton(QWidget* parent, const char* name, const char* icon)
{
    auto b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(QIcon(icon));
    return b;
}

void setupPlayPanelSlider(Rir::Slider* s, const char* name)
{
    s->setObjectName(name);
    s->setMinimumHeight(64);
    s->setMaximumWidth(128);
    // Reached with the Tab key but not by a click, so using the mouse on a slider leaves the
    // keyboard focus where it was.
    s->setFocusPolicy(Qt::TabFocus);
}

}  // namespace

void PlayPanelBaseForm::setupUi(QDockWidget* dock)
{
    dock->setObjectName("PlayPanelBase");
    dock->resize(265, 325);
    // Lower than the starting height, so the panel can be made 46 pixels shorter than it opens.
    dock->setMinimumSize(265, 279);
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                      | QDockWidget::DockWidgetFloatable);
    dockWidgetContents = new QWidget(dock);
    dockWidgetContents->setObjectName("dockWidgetContents");
    auto vbox = new QVBoxLayout(dockWidgetContents);

    auto posRow = new QHBoxLayout;
    measureBeatTag = playPanelLabel(dockWidgetContents, "measureBeatTag", Qt::AlignLeft | Qt::AlignVCenter, 0, 16777215);
    // Aligned right against the dot, with the beat aligned left after it, so the two read as one
    // number. The label can grow from 12 to 48 pixels for high bar numbers.
    measureLabel = playPanelLabel(dockWidgetContents, "measureLabel", Qt::AlignRight | Qt::AlignVCenter, 12, 48);
    measureBeatDot = playPanelLabel(dockWidgetContents, "measureBeatDot", Qt::AlignCenter, 6, 6);
    beatLabel = playPanelLabel(dockWidgetContents, "beatLabel", Qt::AlignLeft | Qt::AlignVCenter, 20, 20);
    timeTag = playPanelLabel(dockWidgetContents, "timeTag", Qt::AlignRight | Qt::AlignVCenter, 0, 16777215);
    hourLabel = playPanelLabel(dockWidgetContents, "hourLabel", Qt::AlignRight | Qt::AlignVCenter, 10, 24);
    timeColon1 = playPanelLabel(dockWidgetContents, "timeColon1", Qt::AlignCenter, 4, 4);
    minuteLabel = playPanelLabel(dockWidgetContents, "minuteLabel", Qt::AlignCenter, 20, 20);
    timeColon2 = playPanelLabel(dockWidgetContents, "timeColon2", Qt::AlignCenter, 4, 4);
    secondLabel = playPanelLabel(dockWidgetContents, "secondLabel", Qt::AlignLeft | Qt::AlignVCenter, 20, 20);
    for (QLabel* l : { measureBeatTag, measureLabel, measureBeatDot, beatLabel }) {
        posRow->addWidget(l);
    }
    // The stretch takes the spare width, keeping the position at the left edge and the time at the
    // right.
    posRow->addStretch();
    for (QLabel* l : { timeTag, hourLabel, timeColon1, minuteLabel, timeColon2, secondLabel }) {
        posRow->addWidget(l);
    }
    vbox->addLayout(posRow);

    // Its range is not set here; PlayPanel::setEndpos sets it to the length of the score.
    posSlider = new QSlider(Qt::Horizontal, dockWidgetContents);
    posSlider->setObjectName("posSlider");
    posSlider->setFocusPolicy(Qt::TabFocus);
    vbox->addWidget(posSlider);

    auto buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(12);
    // This stretch and the one after the buttons share the spare width, which centres the row.
    buttonRow->addStretch();
    rewindButton = playPanelButton(dockWidgetContents, "rewindButton", ":/data/icons/media-skip-backward.svg");
    playButton = playPanelButton(dockWidgetContents, "playButton", ":/data/icons/media-playback-start.svg");
    playButton->setFixedSize(40, 40);
    // Checkable, so that the button can stay down; the loop button below is treated alike.
    playButton->setCheckable(true);
    loopInButton = playPanelButton(dockWidgetContents, "loopInButton", ":/data/icons/media-playback-loop-in.svg");
    loopButton = playPanelButton(dockWidgetContents, "loopButton", ":/data/icons/media-playback-loop.svg");
    loopButton->setCheckable(true);
    loopOutButton = playPanelButton(dockWidgetContents, "loopOutButton", ":/data/icons/media-playback-loop-out.svg");
    for (QToolButton* b : { rewindButton, playButton, loopInButton, loopButton, loopOutButton }) {
        buttonRow->addWidget(b);
    }
    buttonRow->addStretch();
    vbox->addLayout(buttonRow);

    line = new QFrame(dockWidgetContents);
    line->setObjectName("line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    vbox->addWidget(line);

    // Three columns for metronome, speed and master volume. Each has its slider in row 0, its
    // buttons or spin box in row 1 and its caption in row 2.
    auto grid = new QGridLayout;
    grid->setSpacing(6);
    mgainSlider = new Rir::VolSlider(dockWidgetContents);
    setupPlayPanelSlider(mgainSlider, "mgainSlider");
    speedSlider = new Rir::Slider(dockWidgetContents);
    setupPlayPanelSlider(speedSlider, "speedSlider");
    speedSlider->setScaleWidth(7);
    // The limits in percent must match those of speedSpinBox below and the clamp in
    // PlayPanel::setSpeed, or slider and box could no longer show the same value.
    speedSlider->setMinValue(10);
    speedSlider->setMaxValue(300);
    speedSlider->setLineStep(1);
    speedSlider->setPageStep(10);
    speedSlider->setValue(100);
    // Its limits come from the synthesizer and are set in the constructor of PlayPanel.
    volumeSlider = new Rir::VolSlider(dockWidgetContents);
    setupPlayPanelSlider(volumeSlider, "volumeSlider");
    grid->addWidget(mgainSlider, 0, 0);
    grid->addWidget(speedSlider, 0, 1);
    grid->addWidget(volumeSlider, 0, 2);

    auto metroButtons = new QHBoxLayout;
    countInButton = playPanelButton(dockWidgetContents, "countInButton", ":/data/icons/media-playback-countin.svg");
    metronomeButton = playPanelButton(dockWidgetContents, "metronomeButton", ":/data/icons/media-playback-metronome.svg");
    metroButtons->addWidget(countInButton);
    metroButtons->addWidget(metronomeButton);
    grid->addLayout(metroButtons, 1, 0);

    speedSpinBox = new QSpinBox(dockWidgetContents);
    speedSpinBox->setObjectName("speedSpinBox");
    speedSpinBox->setRange(10, 300);
    // Also the step of increaseSpeed and decreaseSpeed until setSpeedIncrement changes it.
    speedSpinBox->setSingleStep(5);
    speedSpinBox->setValue(100);
    speedSpinBox->setSuffix("%");
    // Hides the arrows only; the up and down keys still step the value.
    speedSpinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    speedSpinBox->setAlignment(Qt::AlignCenter);
    speedSpinBox->setMaximumWidth(64);
    grid->addWidget(speedSpinBox, 1, 1);

    volSpinBox = new QDoubleSpinBox(dockWidgetContents);
    volSpinBox->setObjectName("volSpinBox");
    // The box rounds what it is given to one decimal, so a gain of -12.34 is held as -12.3.
    volSpinBox->setDecimals(1);
    volSpinBox->setSuffix("dB");
    volSpinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    volSpinBox->setAlignment(Qt::AlignCenter);
    volSpinBox->setMaximumWidth(64);
    grid->addWidget(volSpinBox, 1, 2);

    metronomeTag = playPanelLabel(dockWidgetContents, "metronomeTag", Qt::AlignCenter, 0, 16777215);
    tempoLabel = playPanelLabel(dockWidgetContents, "tempoLabel", Qt::AlignCenter, 0, 16777215);
    tempoLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    volumeTag = playPanelLabel(dockWidgetContents, "volumeTag", Qt::AlignCenter, 0, 16777215);
    for (QLabel* l : { metronomeTag, tempoLabel, volumeTag }) {
        // Plain text keeps Qt from guessing at rich text, and the line breaks in the captions work
        // as they are.
        l->setTextFormat(Qt::PlainText);
    }
    grid->addWidget(metronomeTag, 2, 0);
    grid->addWidget(tempoLabel, 2, 1);
    grid->addWidget(volumeTag, 2, 2);
    vbox->addLayout(grid);

    dock->setWidget(dockWidgetContents);
    // Last, because it sets texts on widgets from all the rows above, which must exist by then.
    retranslateUi(dock);
}

void PlayPanelBaseForm::retranslateUi(QDockWidget* dock)
{
    // The context string is part of the lookup key: under another name the translations would not
    // be found and the English texts would show.
    auto tr = [](const char* s) { return QCoreApplication::translate("PlayPanelBase", s); };
    dock->setWindowTitle(tr("Play Panel"));
    measureBeatTag->setText(tr("Position:"));
    measureBeatTag->setToolTip(tr("Measure.Beat"));
    // The separators go through translation too, so a language can use its own.
    measureBeatDot->setText(tr("."));
    timeTag->setText(tr("Time:"));
    timeColon1->setText(tr(":"));
    timeColon2->setText(tr(":"));
    posSlider->setToolTip(tr("Playback position"));
    posSlider->setAccessibleName(tr("Playback position"));
    mgainSlider->setToolTip(tr("Metronome volume"));
    mgainSlider->setAccessibleName(tr("Metronome volume"));
    speedSlider->setToolTip(tr("Playback speed"));
    speedSlider->setAccessibleName(tr("Playback speed"));
    volumeSlider->setToolTip(tr("Master volume"));
    volumeSlider->setAccessibleName(tr("Master volume"));
    // The casts give the braced list one element type, which it can't deduce from pointers to
    // different slider classes.
    for (QWidget* s : { static_cast<QWidget*>(mgainSlider), static_cast<QWidget*>(speedSlider),
                        static_cast<QWidget*>(volumeSlider) }) {
        s->setAccessibleDescription(tr("Use up and down arrows to change value"));
    }
    speedSpinBox->setToolTip(tr("Playback speed (as percentage)"));
    speedSpinBox->setAccessibleName(tr("Playback speed (as percentage)"));
    volSpinBox->setToolTip(tr("Master volume (decibel)"));
    volSpinBox->setAccessibleName(tr("Master volume (decibel)"));
    metronomeTag->setText(tr("Metronome\nvolume"));
    // Stands until PlayPanel::setTempo writes the real tempo.
    tempoLabel->setText(tr("Tempo\n120 BPM"));
    tempoLabel->setToolTip(tr("Actual tempo in quarter notes per minute"));
    volumeTag->setText(tr("Master\nvolume"));
}

}  // namespace Cv
