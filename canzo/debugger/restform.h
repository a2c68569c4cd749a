#ifndef CV_RESTFORM_H
#define CV_RESTFORM_H

class QCheckBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;
class QWidget;

namespace Cv {

// The rest form of the debugger: symbol, dot line, gap, the
// multi-measure-rest width and the jumps to the rest's dots.
struct RestForm {
    void setupUi(QWidget* form);

    QSpinBox* sym = nullptr;
    QSpinBox* dotline = nullptr;
    QCheckBox* gap = nullptr;
    QPushButton* dot1 = nullptr;
    QPushButton* dot2 = nullptr;
    QDoubleSpinBox* mmWidth = nullptr;
    QDoubleSpinBox* yoffset = nullptr;
    QPushButton* dot3 = nullptr;
    QPushButton* dot4 = nullptr;
};

}  // namespace Cv

#endif
