#ifndef CV_SHORTCUTCAPTUREDIALOGBASEFORM_H
#define CV_SHORTCUTCAPTUREDIALOGBASEFORM_H

class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Cv {

// The widgets of the dialog in which a new key sequence is pressed: the
// hint, the conflict message, the old and new keys and the buttons.
class ShortcutCaptureDialogBaseForm
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QGridLayout* gridLayout = nullptr;
    QLabel* descrLabel = nullptr;
    QLabel* messageLabel = nullptr;
    QLabel* oshrtTextLabel = nullptr;
    QLineEdit* oshrtLabel = nullptr;
    QLabel* nshrtTextLabel = nullptr;
    QLineEdit* nshrtLabel = nullptr;
    QHBoxLayout* hboxLayout = nullptr;
    QPushButton* clearButton = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* replaceButton = nullptr;
    QPushButton* cancelButton = nullptr;
};

}  // namespace Cv

#endif
