/*
 * Holds a dock panel's widgets as public pointers, next to two methods that take the dock. Code
 * that has the object reaches a control directly. The class declares no destructor, so destroying
 * it deletes none of the widgets.
 */
#ifndef CV_PLAYPANELBASEFORM_H
#define CV_PLAYPANELBASEFORM_H

// Pointers need no more than these forward declarations; a source file that calls into a control
// must include its real header.
class QDockWidget;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QSlider;
class QSpinBox;
class QToolButton;
class QWidget;

namespace Rir {
class Slider;
class VolSlider;
}

namespace Cv {

// The controls of the play panel: position, transport buttons, and the
// metronome, speed and master volume sliders with their values.
class PlayPanelBaseForm
{
public:
    void setupUi(QDockWidget* dock);
    void retranslateUi(QDockWidget* dock);

    // The null initialisers let code test whether a control has been assigned yet, instead of
    // reading an indeterminate pointer.
    QWidget* dockWidgetContents = nullptr;
    QLabel* measureBeatTag = nullptr;
    QLabel* measureLabel = nullptr;
    QLabel* measureBeatDot = nullptr;
    QLabel* beatLabel = nullptr;
    QLabel* timeTag = nullptr;
    QLabel* hourLabel = nullptr;
    QLabel* timeColon1 = nullptr;
    QLabel* minuteLabel = nullptr;
    QLabel* timeColon2 = nullptr;
    QLabel* secondLabel = nullptr;
    QSlider* posSlider = nullptr;
    QToolButton* rewindButton = nullptr;
    QToolButton* playButton = nullptr;
    QToolButton* loopInButton = nullptr;
    QToolButton* loopButton = nullptr;
    QToolButton* loopOutButton = nullptr;
    QFrame* line = nullptr;
    Rir::VolSlider* mgainSlider = nullptr;
    Rir::Slider* speedSlider = nullptr;
    Rir::VolSlider* volumeSlider = nullptr;
    QToolButton* countInButton = nullptr;
    QToolButton* metronomeButton = nullptr;
    QSpinBox* speedSpinBox = nullptr;
    QDoubleSpinBox* volSpinBox = nullptr;
    QLabel* metronomeTag = nullptr;
    QLabel* tempoLabel = nullptr;
    QLabel* volumeTag = nullptr;
};

}  // namespace Cv

#endif
