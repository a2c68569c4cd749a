#ifndef CV_PARTEDITBASEFORM_H
#define CV_PARTEDITBASEFORM_H

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;
class QWidget;

namespace Rir {
class Knob;
class MidiPanKnob;
}

namespace Cv {

// The controls of a mixer row: the name with the expand, mute and solo
// buttons, the sound chooser and the drum set switch, four knobs to the
// right, and the details area (MIDI port and channel, voice playback).
class PartEditBaseForm
{
public:
    void setupUi(QWidget* w);
    void retranslateUi(QWidget* w);

    QGroupBox* groupBox = nullptr;
    QLineEdit* partName = nullptr;
    QToolButton* expand = nullptr;
    QToolButton* mute = nullptr;
    QToolButton* solo = nullptr;
    QComboBox* patch = nullptr;
    QCheckBox* drumset = nullptr;
    Rir::Knob* volume = nullptr;
    Rir::MidiPanKnob* pan = nullptr;
    Rir::Knob* reverb = nullptr;
    Rir::Knob* chorus = nullptr;
    QLabel* volumeLabel = nullptr;
    QLabel* panLabel = nullptr;
    QLabel* reverbLabel = nullptr;
    QLabel* chorusLabel = nullptr;
    QWidget* details = nullptr;
    QLabel* midiLabel = nullptr;
    QLabel* portLabel = nullptr;
    QSpinBox* portSpinBox = nullptr;
    QLabel* channelLabel = nullptr;
    QSpinBox* channelSpinBox = nullptr;
    QLabel* voiceLabel = nullptr;
    QHBoxLayout* voiceButtonBox = nullptr;
};

}  // namespace Cv

#endif
