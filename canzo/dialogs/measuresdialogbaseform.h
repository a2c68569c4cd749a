#ifndef CV_MEASURESDIALOGBASEFORM_H
#define CV_MEASURESDIALOGBASEFORM_H

class QDialog;
class QDialogButtonBox;
class QLabel;
class QSpinBox;

namespace Cv {

// The form of the append measures dialog: a heading over the number of
// measures to append, OK and Cancel.
class MeasuresDialogBaseForm
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QLabel* label = nullptr;
    QLabel* label_2 = nullptr;
    QSpinBox* measures = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    // The heading over a label and a spin box of 1 to 1000 measures, and
    // the button box at the bottom right; shared with the insert form.
    static void layMeasureCount(QDialog* dialog, QLabel** heading, QLabel** label, QSpinBox** count,
                                const char* countName, QDialogButtonBox** buttons);
};

}  // namespace Cv

#endif
