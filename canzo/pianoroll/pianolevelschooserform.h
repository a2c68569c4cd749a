#ifndef CV_PIANOLEVELSCHOOSERFORM_H
#define CV_PIANOLEVELSCHOOSERFORM_H

class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QSpinBox;
class QVBoxLayout;
class QWidget;

namespace Cv {

// The widgets of the levels chooser: the filter box, the value box and
// its "Set" button.
class PianoLevelsChooserForm
{
public:
    void setupUi(QWidget* chooser);
    void retranslateUi(QWidget* chooser);

    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QComboBox* levelsCombo = nullptr;
    QGroupBox* groupBox = nullptr;
    QGridLayout* gridLayout = nullptr;
    QSpinBox* eventValSpinBox = nullptr;
    QPushButton* setEventsBn = nullptr;
};

}  // namespace Cv

#endif
