#ifndef CV_EXCERPTSDIALOGFORM_H
#define CV_EXCERPTSDIALOGFORM_H

class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;
class QToolButton;
class QTreeWidget;

namespace Cv {

// The controls of the parts dialog: the list of part scores with its
// buttons above; below, the current part score's title, the instruments of
// the score and those of the part with their voices.
class ExcerptsDialogForm
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QSplitter* groupSplitter = nullptr;
    QGroupBox* excerptGroup = nullptr;
    QListWidget* excerptList = nullptr;
    QPushButton* singlePartButton = nullptr;
    QPushButton* allPartsButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QToolButton* moveUpButton = nullptr;
    QToolButton* moveDownButton = nullptr;
    QGroupBox* editGroup = nullptr;
    QLabel* ExcerptTitle = nullptr;
    QLineEdit* title = nullptr;
    QSplitter* instrumentSplitter = nullptr;
    QGroupBox* scoreInst = nullptr;
    QListWidget* instrumentList = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* removeButton = nullptr;
    QGroupBox* partListGroup = nullptr;
    QTreeWidget* partList = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
