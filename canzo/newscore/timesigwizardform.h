#ifndef CV_TIMESIGWIZARDFORM_H
#define CV_TIMESIGWIZARDFORM_H

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace Cv {

// The new-score wizard's time signature, pickup measure, number of
// measures and tempo.
class TimesigWizardForm
{
public:
    void setupUi(QWidget* w);
    void retranslateUi(QWidget* w);

    QGroupBox* groupBox = nullptr;
    QRadioButton* tsFraction = nullptr;
    QSpinBox* timesigZ = nullptr;
    QComboBox* timesigN = nullptr;
    QRadioButton* tsCommonTime = nullptr;
    QRadioButton* tsCutTime = nullptr;
    QGroupBox* pickupMeasure = nullptr;
    QLabel* pickupLabel = nullptr;
    QSpinBox* pickupTimesigZ = nullptr;
    QComboBox* pickupTimesigN = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QLabel* measuresLabel = nullptr;
    QSpinBox* measureCount = nullptr;
    QLabel* hintLabel = nullptr;
    QGroupBox* tempoGroup = nullptr;
    QLabel* bpmLabel = nullptr;
    QDoubleSpinBox* spinboxTempo = nullptr;
};

}  // namespace Cv

#endif
