#ifndef CV_TRANSPOSEDIALOGBASEFORM_H
#define CV_TRANSPOSEDIALOGBASEFORM_H

class QCheckBox;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QRadioButton;

namespace Cv {

// The controls of the transpose dialog: chromatically to a key or by an
// interval, or diatonically by scale steps, each with its directions; the
// options below.
class TransposeDialogBaseForm
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QGroupBox* chromaticBox = nullptr;
    QGroupBox* transposeByKey = nullptr;
    QComboBox* keyList = nullptr;
    QRadioButton* closestKey = nullptr;
    QRadioButton* upKey = nullptr;
    QRadioButton* downKey = nullptr;
    QGroupBox* transposeByInterval = nullptr;
    QComboBox* intervalList = nullptr;
    QRadioButton* upInterval = nullptr;
    QRadioButton* downInterval = nullptr;
    QCheckBox* transposeKeys = nullptr;
    QGroupBox* diatonicBox = nullptr;
    QComboBox* degreeList = nullptr;
    QRadioButton* upDiatonic = nullptr;
    QRadioButton* downDiatonic = nullptr;
    QCheckBox* keepDegreeAlterations = nullptr;
    QGroupBox* optionsBox = nullptr;
    QCheckBox* transposeChordNames = nullptr;
    QComboBox* accidentalOptions = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
