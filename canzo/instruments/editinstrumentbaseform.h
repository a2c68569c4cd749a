#ifndef CV_EDITINSTRUMENTBASEFORM_H
#define CV_EDITINSTRUMENTBASEFORM_H

class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace Cv {

// The instrument template editor's controls: names, pitch range,
// transposition, MIDI program and staff count in one group box.
class EditInstrumentBaseForm
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QGroupBox* groupBox = nullptr;
    QLabel* nameLabel = nullptr;
    QLineEdit* nameEdit = nullptr;
    QLabel* shortNameLabel = nullptr;
    QLineEdit* shortNameEdit = nullptr;
    QLabel* pitchLabel = nullptr;
    QSpinBox* minPitch = nullptr;
    QSpinBox* maxPitch = nullptr;
    QLabel* transposeLabel = nullptr;
    QSpinBox* transposeChromatic = nullptr;
    QSpinBox* transposeDiatonic = nullptr;
    QLabel* midiProgramLabel = nullptr;
    QSpinBox* midiProgram = nullptr;
    QLabel* stavesLabel = nullptr;
    QSpinBox* staves = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
