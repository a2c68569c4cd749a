#ifndef CV_BREAKSDIALOGFORM_H
#define CV_BREAKSDIALOGFORM_H

class QDialog;
class QDialogButtonBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace Cv {

// The form of the system breaks dialog: a break every so many measures,
// at the end of each system, or none.
class BreaksDialogForm
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QRadioButton* intervalButton = nullptr;
    QSpinBox* intervalBox = nullptr;
    QLabel* label = nullptr;
    QRadioButton* lockButton = nullptr;
    QRadioButton* removeButton = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
