/*
 * Gives a staff type dialog named access to its controls through plain pointers that start out
 * null. The Qt classes and ExampleView are only forward declared, so including this header does
 * not pull in the widget headers; code that calls a control must include that control's header
 * itself. The class declares no destructor and deletes nothing, which leaves the lifetime of the
 * controls to their Qt parent.
 */
#ifndef CV_EDITSTAFFTYPEFORM_H
#define CV_EDITSTAFFTYPEFORM_H

class QCheckBox;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;

namespace Cv {

class ExampleView;

// The staff type editor's controls: what every staff type has on top, one
// page per staff group (standard, percussion, tablature) in the stack, and
// the preset list with the dialog's buttons at the bottom.
class EditStaffTypeForm
{
public:
    // Every control pointer below is null in a fresh object, so calls that read, fill or connect a
    // control must come after this one.
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QLabel* groupName = nullptr;
    QLineEdit* name = nullptr;
    QLabel* linesLabel = nullptr;
    QSpinBox* lines = nullptr;
    QLabel* lineDistanceLabel = nullptr;
    QDoubleSpinBox* lineDistance = nullptr;
    QCheckBox* genClef = nullptr;
    QCheckBox* genTimesig = nullptr;
    QCheckBox* showBarlines = nullptr;
    QStackedWidget* stack = nullptr;

    // standard
    QCheckBox* genKeysigPitched = nullptr;
    QCheckBox* showLedgerLinesPitched = nullptr;
    QCheckBox* stemlessPitched = nullptr;
    QLabel* noteHeadSchemeLabel = nullptr;
    QComboBox* noteHeadScheme = nullptr;
    QGroupBox* standardPreviewBox = nullptr;
    ExampleView* standardPreview = nullptr;

    // percussion
    QCheckBox* genKeysigPercussion = nullptr;
    // These are separate widgets from their Pitched counterparts, each with its own check state,
    // so code must read the set that belongs to the staff group being edited.
    QCheckBox* showLedgerLinesPercussion = nullptr;
    QCheckBox* stemlessPercussion = nullptr;

    // tablature
    QCheckBox* upsideDown = nullptr;
    QTabWidget* tabWidget = nullptr;
    QLabel* fretFontNameLabel = nullptr;
    QComboBox* fretFontName = nullptr;
    QLabel* fretFontSizeLabel = nullptr;
    QDoubleSpinBox* fretFontSize = nullptr;
    QLabel* fretYLabel = nullptr;
    QDoubleSpinBox* fretY = nullptr;
    QLabel* marksAreLabel = nullptr;
    // Radio buttons that share a parent exclude each other by default in Qt. Each set of choices
    // on the tablature page therefore needs its own parent or button group, or picking numbers or
    // letters would clear the choice of on or above the lines.
    QRadioButton* numbersRadio = nullptr;
    QRadioButton* lettersRadio = nullptr;
    QLabel* marksDrawnLabel = nullptr;
    QRadioButton* onLinesRadio = nullptr;
    QRadioButton* aboveLinesRadio = nullptr;
    QLabel* linesAreLabel = nullptr;
    QRadioButton* linesThroughRadio = nullptr;
    QRadioButton* linesBrokenRadio = nullptr;
    QCheckBox* showBackTied = nullptr;
    QCheckBox* showTabFingering = nullptr;

    QLabel* durFontNameLabel = nullptr;
    QComboBox* durFontName = nullptr;
    QLabel* durFontSizeLabel = nullptr;
    QDoubleSpinBox* durFontSize = nullptr;
    QLabel* durYLabel = nullptr;
    QDoubleSpinBox* durY = nullptr;
    QLabel* shownAsLabel = nullptr;
    // Three buttons for one setting: that one of them is off does not tell which of the other two
    // is on.
    QRadioButton* noteValuesNone = nullptr;
    QRadioButton* noteValuesSymb = nullptr;
    QRadioButton* noteValuesStems = nullptr;
    QLabel* repeatLabel = nullptr;
    QRadioButton* valuesRepeatNever = nullptr;
    QRadioButton* valuesRepeatSystem = nullptr;
    QRadioButton* valuesRepeatMeasure = nullptr;
    QRadioButton* valuesRepeatAlways = nullptr;
    QLabel* stemStyleLabel = nullptr;
    QRadioButton* stemBesideRadio = nullptr;
    QRadioButton* stemThroughRadio = nullptr;
    QLabel* stemPositionLabel = nullptr;
    QRadioButton* stemAboveRadio = nullptr;
    QRadioButton* stemBelowRadio = nullptr;
    QLabel* halfNotesLabel = nullptr;
    QRadioButton* minimNoneRadio = nullptr;
    QRadioButton* minimShortRadio = nullptr;
    QRadioButton* minimSlashedRadio = nullptr;
    QCheckBox* showRests = nullptr;
    QGroupBox* tabPreviewBox = nullptr;
    // A second view, separate from standardPreview; the percussion members include none.
    ExampleView* tabPreview = nullptr;

    QLabel* templateLabel = nullptr;
    QComboBox* templateCombo = nullptr;
    QPushButton* templateReset = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
