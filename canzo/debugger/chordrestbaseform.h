#ifndef CV_CHORDRESTBASEFORM_H
#define CV_CHORDRESTBASEFORM_H

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QWidget;

namespace Cv {

// The form the chord and rest views share: the jumps to beam and tuplet,
// the lists of attributes and lyrics, the durations and the beam mode.
struct ChordRestBaseForm {
    void setupUi(QWidget* form);

    QPushButton* beamButton = nullptr;
    QPushButton* tupletButton = nullptr;
    QListWidget* attributes = nullptr;
    QListWidget* lyrics = nullptr;
    QLineEdit* tick = nullptr;
    QLineEdit* ticks = nullptr;
    QLineEdit* durationType = nullptr;
    QSpinBox* dots = nullptr;
    QComboBox* beamMode = nullptr;
    QLineEdit* duration = nullptr;
    QSpinBox* move = nullptr;
    QCheckBox* upFlag = nullptr;
};

}  // namespace Cv

#endif
