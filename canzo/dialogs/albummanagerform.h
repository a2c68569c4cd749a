#ifndef CV_ALBUMMANAGERFORM_H
#define CV_ALBUMMANAGERFORM_H

class QDialog;
class QDialogButtonBox;
class QListWidget;
class QPushButton;
class QToolButton;

namespace Cv {

// The form of the album manager: the movement list on the left, the buttons
// that move, add and remove movements on the right, Close below.
class AlbumManagerForm
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QListWidget* scoreList = nullptr;
    QToolButton* up = nullptr;
    QToolButton* down = nullptr;
    QPushButton* add = nullptr;
    QPushButton* addNew = nullptr;
    QPushButton* remove = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
