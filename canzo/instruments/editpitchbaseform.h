#ifndef CV_EDITPITCHBASEFORM_H
#define CV_EDITPITCHBASEFORM_H

class QDialog;
class QDialogButtonBox;
class QLabel;
class QTableWidget;

namespace Cv {

// The pitch picker's controls: a table of octaves (rows, octave 9 on top)
// by note names (columns C to B, then the C above, which is never chosen).
class EditPitchBaseForm
{
public:
    static constexpr int octaveRows = 11;
    static constexpr int noteColumns = 13;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QLabel* label = nullptr;
    QTableWidget* tableWidget = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
