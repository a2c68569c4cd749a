#ifndef CV_BARLINEBASEFORM_H
#define CV_BARLINEBASEFORM_H

class QSpinBox;
class QWidget;

namespace Cv {

// The bar line form of the debugger: type and span.
struct BarLineBaseForm {
    void setupUi(QWidget* form);

    QSpinBox* subType = nullptr;
    QSpinBox* span = nullptr;
    QSpinBox* spanFrom = nullptr;
    QSpinBox* spanTo = nullptr;
};

}  // namespace Cv

#endif
