#ifndef CV_UI_SHORTCUTCAPTUREDIALOGBASE_H
#define CV_UI_SHORTCUTCAPTUREDIALOGBASE_H

class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Cv {

// The widgets of the dialog in which a new key sequence is pressed: the
// hint, the conflict message, the old and new keys and the buttons.
class Ui_ShortcutCaptureDialogBase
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

namespace Ui {
class ShortcutCaptureDialogBase : public Ui_ShortcutCaptureDialogBase
{
};
}  // namespace Ui

}  // namespace Cv

#endif
