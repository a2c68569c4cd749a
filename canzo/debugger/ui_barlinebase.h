#ifndef CV_UI_BARLINEBASE_H
#define CV_UI_BARLINEBASE_H

class QSpinBox;
class QWidget;

namespace Cv {

// The bar line form of the debugger: type and span.
struct Ui_BarLineBase {
    void setupUi(QWidget* form);

    QSpinBox* subType = nullptr;
    QSpinBox* span = nullptr;
    QSpinBox* spanFrom = nullptr;
    QSpinBox* spanTo = nullptr;
};

}  // namespace Cv

#endif
