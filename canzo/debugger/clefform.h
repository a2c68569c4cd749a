#ifndef CV_CLEFFORM_H
#define CV_CLEFFORM_H

class QCheckBox;
class QSpinBox;
class QWidget;

namespace Cv {

// The clef form of the debugger: the clef types, -1 shown as "invalid".
struct ClefForm {
    void setupUi(QWidget* form);

    QSpinBox* clefType = nullptr;
    QSpinBox* concertClef = nullptr;
    QSpinBox* transposingClef = nullptr;
    QCheckBox* small = nullptr;
    QCheckBox* showCourtesy = nullptr;
};

}  // namespace Cv

#endif
