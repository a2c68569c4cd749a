#ifndef CV_TIMESIGFORM_H
#define CV_TIMESIGFORM_H

class QCheckBox;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace Cv {

// The time signature form of the debugger: texts, signature and stretch.
struct TimeSigForm {
    void setupUi(QWidget* form);

    QCheckBox* showCourtesySig = nullptr;
    QLineEdit* numeratorString = nullptr;
    QLineEdit* denominatorString = nullptr;
    QSpinBox* numerator = nullptr;
    QSpinBox* denominator = nullptr;
    QSpinBox* numeratorStretch = nullptr;
    QSpinBox* denominatorStretch = nullptr;
};

}  // namespace Cv

#endif
