#ifndef CV_PATHLISTDIALOGFORM_H
#define CV_PATHLISTDIALOGFORM_H

class QDialog;
class QDialogButtonBox;
class QGridLayout;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace Cv {

// The widgets of the folder list dialog: the list beside a column of
// buttons.
class PathListDialogForm
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QGridLayout* gridLayout = nullptr;
    QListWidget* files = nullptr;
    QVBoxLayout* verticalLayout_6 = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* add = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
