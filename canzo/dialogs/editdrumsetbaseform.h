/*
 * Declares the controls as public pointers, for a dialog class to inherit beside QDialog and reach
 * by name. setupUi sets the pointers and retranslateUi then fills in the texts. The forward
 * declarations keep the Qt widget headers out of the files that include this one.
 */
#ifndef CV_EDITDRUMSETBASEFORM_H
#define CV_EDITDRUMSETBASEFORM_H

class QComboBox;
class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace Cv {

class Palette;

// The drum set editor's controls: the list of pitches on the left, the
// selected pitch's values on the right, the buttons below.
class EditDrumsetBaseForm
{
public:
    // The pointers below are null until this has run, so retranslateUi must not be called earlier.
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    // The pointers do not own the widgets; Qt deletes those together with the dialog.
    QTreeWidget* pitchList = nullptr;
    QLabel* nameLabel = nullptr;
    QLineEdit* name = nullptr;
    QLabel* noteHeadLabel = nullptr;
    QComboBox* noteHead = nullptr;
    QGroupBox* customGbox = nullptr;
    QLabel* quarterLabel = nullptr;
    QComboBox* quarterCmb = nullptr;
    QLabel* halfLabel = nullptr;
    QComboBox* halfCmb = nullptr;
    QLabel* wholeLabel = nullptr;
    QComboBox* wholeCmb = nullptr;
    QLabel* doubleWholeLabel = nullptr;
    QComboBox* doubleWholeCmb = nullptr;
    Palette* drumNote = nullptr;
    QLabel* voiceLabel = nullptr;
    QComboBox* voice = nullptr;
    QLabel* staffLineLabel = nullptr;
    QSpinBox* staffLine = nullptr;
    QLabel* shortcutLabel = nullptr;
    QComboBox* shortcut = nullptr;
    QLabel* stemDirectionLabel = nullptr;
    QComboBox* stemDirection = nullptr;
    QPushButton* loadButton = nullptr;
    QPushButton* saveButton = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
