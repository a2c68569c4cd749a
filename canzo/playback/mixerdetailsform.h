/*
 * Declares the form that MixerDetails inherits from, which lets the panel use the controls as its
 * own members. setupUi creates the widgets inside the given panel and stores them in the pointers;
 * retranslateUi then renews their words.
 */
#ifndef CV_MIXERDETAILSFORM_H
#define CV_MIXERDETAILSFORM_H

// Forward declarations are enough for pointers. Code that calls into a control must include that
// control's header itself.
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;
class QVBoxLayout;
class QWidget;

namespace Rir {
class ColorLabel;
}

namespace Cv {

// The form of the mixer's details panel: name, channel, sound and drum set,
// volume and pan, the track colour, the MIDI group and the voice mutes.
class MixerDetailsForm
{
public:
    // Must run before any control is used, since the pointers are null until then.
    void setupUi(QWidget* panel);
    // Needs a finished setupUi, which already calls it once; call it again when the language
    // changes.
    void retranslateUi(QWidget* panel);

    // None of these pointers owns its object. Qt's parent chain deletes the widgets and layouts
    // with the panel, so they must not be deleted through the form or used after the panel is
    // gone.
    QHBoxLayout* horizontalLayout = nullptr;
    QGridLayout* gridLayout_4 = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* labelName = nullptr;
    QLineEdit* partNameLineEdit = nullptr;
    QLabel* labelChannel = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QLabel* channelLabel = nullptr;
    QCheckBox* drumkitCheck = nullptr;
    QLabel* labelPatch = nullptr;
    QComboBox* patchCombo = nullptr;
    QLabel* labelVolume = nullptr;
    QSlider* volumeSlider = nullptr;
    QDoubleSpinBox* volumeSpinBox = nullptr;
    QLabel* labelPan = nullptr;
    QSlider* panSlider = nullptr;
    QDoubleSpinBox* panSpinBox = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QLabel* labelColor = nullptr;
    Rir::ColorLabel* trackColorLabel = nullptr;
    QGroupBox* groupBox = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout_5 = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QLabel* labelPort = nullptr;
    QSpinBox* portSpinBox = nullptr;
    QLabel* labelChannel_2 = nullptr;
    QSpinBox* channelSpinBox = nullptr;
    QLabel* labelReverb = nullptr;
    QSlider* reverbSlider = nullptr;
    QDoubleSpinBox* reverbSpinBox = nullptr;
    QLabel* labelChorus = nullptr;
    QSlider* chorusSlider = nullptr;
    QDoubleSpinBox* chorusSpinBox = nullptr;
    QGroupBox* mutePerVoiceBox = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QVBoxLayout* mutePerVoiceArea = nullptr;
};

}  // namespace Cv

#endif
