#ifndef CV_UI_PATHLISTDIALOG_H
#define CV_UI_PATHLISTDIALOG_H

class QDialog;
class QDialogButtonBox;
class QGridLayout;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace Cv {

// The widgets of the folder list dialog: the list beside a column of
// buttons.
class Ui_PathListDialog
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

namespace Ui {
class PathListDialog : public Ui_PathListDialog
{
};
}  // namespace Ui

}  // namespace Cv

#endif
