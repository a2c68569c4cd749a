#ifndef CV_BRACKETFORM_H
#define CV_BRACKETFORM_H

class QDoubleSpinBox;
class QSpinBox;
class QWidget;

namespace Cv {

// The bracket form of the debugger: symbol, type, staves, column and span.
struct BracketForm {
    void setupUi(QWidget* form);

    QSpinBox* braceSymbol = nullptr;
    QSpinBox* type = nullptr;
    QSpinBox* firstStaff = nullptr;
    QSpinBox* lastStaff = nullptr;
    QSpinBox* column = nullptr;
    QSpinBox* span = nullptr;
    QDoubleSpinBox* magx = nullptr;
};

}  // namespace Cv

#endif
