#ifndef CV_SYNTHCONTROLFORM_H
#define CV_SYNTHCONTROLFORM_H

class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QVBoxLayout;
class QWidget;

namespace Rir {
class MeterSlider;
}

namespace Cv {

// The controls of the synthesizer panel: the effect slots, the tuning, the
// dynamics handling, the master volume and the four state transfers.
class SynthControlForm
{
public:
    void setupUi(QWidget* w);
    void retranslateUi(QWidget* w);

    QGridLayout* gridLayout_2 = nullptr;
    QGridLayout* gridLayout_4 = nullptr;
    QPushButton* storeButton = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* loadButton = nullptr;
    QPushButton* recallButton = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    Rir::MeterSlider* gainSlider = nullptr;
    QLabel* label_4 = nullptr;
    QTabWidget* tabWidget = nullptr;
    QWidget* masterEffectsTab = nullptr;
    QGridLayout* gridLayout_7 = nullptr;
    QStackedWidget* effectStackA = nullptr;
    QLabel* label_5 = nullptr;
    QComboBox* effectA = nullptr;
    QStackedWidget* effectStackB = nullptr;
    QLabel* label_2 = nullptr;
    QComboBox* effectB = nullptr;
    QWidget* tab = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label_39 = nullptr;
    QDoubleSpinBox* masterTuning = nullptr;
    QPushButton* changeTuningButton = nullptr;
    QWidget* dynamicsTab = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QLabel* label_3 = nullptr;
    QComboBox* dynamicsMethodList = nullptr;
    QComboBox* ccToUseList = nullptr;
    QLabel* label = nullptr;
    QGroupBox* advancedSettings = nullptr;
    QGridLayout* gridLayout_6 = nullptr;
    QLabel* label_6 = nullptr;
    QPushButton* switchExpr = nullptr;
    QPushButton* switchNonExpr = nullptr;
    QPushButton* resetExpr = nullptr;
};

}  // namespace Cv

#endif
