/*
 * Declares the widget pointers of a staff and part properties dialog and the two methods that work
 * on them. The pointers start out null, so code that reaches for a control must run after setupUi.
 * They are public, so a dialog class that derives from the form or holds one can connect and read
 * the controls directly. The form declares no destructor and frees nothing itself.
 */
#ifndef CV_EDITSTAFFBASEFORM_H
#define CV_EDITSTAFFBASEFORM_H

// Forward declarations are enough here because the class holds pointers only; a source file that
// calls a control has to include that widget's own header.
class QCheckBox;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QDoubleSpinBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTextEdit;
class QToolButton;
class QWidget;

namespace Rir {
// Declared in its own namespace, since the color field below names it as Rir::ColorLabel.
class ColorLabel;
}

namespace Cv {

// The staff and part properties' controls: the staff's lines, spacing,
// flags and type on top, the part's instrument, names, ranges,
// transposition and strings below, the arrows to other staves and the
// buttons at the bottom.
class EditStaffBaseForm
{
public:
    // Takes the dialog as an argument, so the form itself need not be a widget.
    void setupUi(QDialog* dialog);
    // Kept apart from setupUi so that texts can be set again without building the controls anew.
    void retranslateUi(QDialog* dialog);

    QGroupBox* groupStaffProps = nullptr;
    QLabel* staffGroupName = nullptr;
    QSpinBox* lines = nullptr;
    QDoubleSpinBox* lineDistance = nullptr;
    QDoubleSpinBox* spinExtraDistance = nullptr;
    QDoubleSpinBox* mag = nullptr;
    QComboBox* hideMode = nullptr;
    QCheckBox* showIfEmpty = nullptr;
    QCheckBox* showClef = nullptr;
    QCheckBox* small = nullptr;
    QCheckBox* showTimesig = nullptr;
    QCheckBox* invisible = nullptr;
    QCheckBox* showBarlines = nullptr;
    Rir::ColorLabel* color = nullptr;
    QCheckBox* hideSystemBarLine = nullptr;
    QCheckBox* cutaway = nullptr;
    QCheckBox* mergeMatchingRests = nullptr;
    QPushButton* changeStaffType = nullptr;

    QGroupBox* groupPartProps = nullptr;
    QLabel* instrumentName = nullptr;
    QPushButton* changeInstrument = nullptr;
    QLineEdit* partName = nullptr;
    QTextEdit* longName = nullptr;
    QTextEdit* shortName = nullptr;
    QLabel* labelPitchRanges = nullptr;
    QLineEdit* minPitchA = nullptr;
    QLineEdit* maxPitchA = nullptr;
    QLineEdit* minPitchP = nullptr;
    QLineEdit* maxPitchP = nullptr;
    QToolButton* minPitchASelect = nullptr;
    QToolButton* maxPitchASelect = nullptr;
    QToolButton* minPitchPSelect = nullptr;
    QToolButton* maxPitchPSelect = nullptr;
    QFrame* line = nullptr;
    QSpinBox* octave = nullptr;
    QComboBox* iList = nullptr;
    QRadioButton* up = nullptr;
    QRadioButton* down = nullptr;
    QWidget* transp_PreferSharpFlat = nullptr;
    QComboBox* preferSharpFlat = nullptr;
    QFrame* stringDataFrame = nullptr;
    QLabel* numOfStrings = nullptr;
    QPushButton* editStringData = nullptr;
    QCheckBox* singleNoteDynamics = nullptr;

    QToolButton* previousButton = nullptr;
    QToolButton* nextButton = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

private:
    // labels only the translation touches
    QLabel* labels[16] = {};
};

}  // namespace Cv

#endif
