#ifndef CV_EDITSTRINGDATABASEFORM_H
#define CV_EDITSTRINGDATABASEFORM_H

class QDialog;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace Cv {

// The string data editor's controls: the table of strings with its three
// buttons, and the number of frets.
class EditStringDataBaseForm
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QLabel* label = nullptr;
    QTableWidget* stringList = nullptr;
    QPushButton* newString = nullptr;
    QPushButton* editString = nullptr;
    QPushButton* deleteString = nullptr;
    QLabel* label_2 = nullptr;
    QSpinBox* numOfFrets = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
