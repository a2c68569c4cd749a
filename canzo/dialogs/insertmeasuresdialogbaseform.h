#ifndef CV_INSERTMEASURESDIALOGBASEFORM_H
#define CV_INSERTMEASURESDIALOGBASEFORM_H

class QDialog;
class QDialogButtonBox;
class QLabel;
class QSpinBox;

namespace Cv {

// The form of the insert measures dialog: a heading over the number of
// measures to insert, OK and Cancel.
class InsertMeasuresDialogBaseForm
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QLabel* label = nullptr;
    QLabel* label_2 = nullptr;
    QSpinBox* insmeasures = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
