#ifndef CV_EDITRASTERFORM_H
#define CV_EDITRASTERFORM_H

class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QSpinBox;

namespace Cv {

// The form of the grid dialog: the horizontal and vertical grid steps, each
// read as one over a number of staff spaces; OK and Cancel.
class EditRasterForm
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QGroupBox* groupBox = nullptr;
    QLabel* label = nullptr;
    QLabel* label_2 = nullptr;
    QSpinBox* hraster = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* label_4 = nullptr;
    QSpinBox* vraster = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
