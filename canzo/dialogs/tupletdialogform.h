#ifndef CV_TUPLETDIALOGFORM_H
#define CV_TUPLETDIALOGFORM_H

class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace Cv {

// The controls of the tuplet dialog: the ratio, and how the number and the
// bracket are shown.
class TupletDialogForm
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QGroupBox* groupBox = nullptr;
    QLabel* label = nullptr;
    QSpinBox* actualNotes = nullptr;
    QLabel* label_2 = nullptr;
    QSpinBox* normalNotes = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QGroupBox* groupBox_3 = nullptr;
    QRadioButton* number = nullptr;
    QRadioButton* relation = nullptr;
    QRadioButton* noNumber = nullptr;
    QGroupBox* groupBox_4 = nullptr;
    QRadioButton* autoBracket = nullptr;
    QRadioButton* bracket = nullptr;
    QRadioButton* noBracket = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
