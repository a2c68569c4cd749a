#ifndef CV_NOTETWEAKERDIALOGFORM_H
#define CV_NOTETWEAKERDIALOGFORM_H

class QComboBox;
class QDialog;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Cv {

// The widgets of the note tweaker: the fraction of a beat and its "Set",
// and "Close".
class NoteTweakerDialogForm
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QVBoxLayout* verticalLayout = nullptr;
    QGroupBox* groupBox = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label = nullptr;
    QComboBox* comboOffTimeFrac = nullptr;
    QPushButton* bnSetNoteOffTime = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* bnClose = nullptr;
};

}  // namespace Cv

#endif
