#ifndef CV_TIMESIGPROPERTIESFORM_H
#define CV_TIMESIGPROPERTIESFORM_H

class QComboBox;
class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace Cv {

class NoteGroups;

// The controls of the time signature dialog: the global and actual values,
// the appearance (numbers or texts, common time, alla breve, another
// symbol) and the beam groups editor below them.
class TimeSigPropertiesForm
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QGroupBox* mainBox = nullptr;
    QGroupBox* valuesBox = nullptr;
    QLabel* globalLabel = nullptr;
    QSpinBox* zNominal = nullptr;
    QSpinBox* nNominal = nullptr;
    QLabel* actualLabel = nullptr;
    QSpinBox* zActual = nullptr;
    QSpinBox* nActual = nullptr;
    QGroupBox* appearanceBox = nullptr;
    QRadioButton* textButton = nullptr;
    QLineEdit* zText = nullptr;
    QLineEdit* nText = nullptr;
    QRadioButton* fourfourButton = nullptr;
    QRadioButton* allaBreveButton = nullptr;
    QRadioButton* otherButton = nullptr;
    QComboBox* otherCombo = nullptr;
    NoteGroups* groups = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
