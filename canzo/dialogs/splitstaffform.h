#ifndef CV_SPLITSTAFFFORM_H
#define CV_SPLITSTAFFFORM_H

class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QLabel;

namespace Rir {
class PitchEdit;
}

namespace Cv {

// The split staff dialog's controls: one pitch in a group box.
class SplitStaffForm
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QGroupBox* groupBox = nullptr;
    QLabel* label = nullptr;
    Rir::PitchEdit* splitPoint = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
