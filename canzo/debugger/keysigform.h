#ifndef CV_KEYSIGFORM_H
#define CV_KEYSIGFORM_H

class QCheckBox;
class QSpinBox;
class QWidget;

namespace Cv {

// The key signature form of the debugger: the key and its kind.
struct KeySigForm {
    void setupUi(QWidget* form);

    QCheckBox* showCourtesySig = nullptr;
    QSpinBox* accidentalType = nullptr;
    QSpinBox* naturalType = nullptr;
    QCheckBox* custom = nullptr;
    QCheckBox* atonal = nullptr;
    QCheckBox* invalid = nullptr;
};

}  // namespace Cv

#endif
