#ifndef CV_UI_SLURTIEBASE_H
#define CV_UI_SLURTIEBASE_H

class QCheckBox;
class QComboBox;
class QWidget;

namespace Cv {

// The slur and tie form of the debugger: the laid-out and the user's direction.
struct Ui_SlurTieBase {
    void setupUi(QWidget* form);

    QCheckBox* upFlag = nullptr;
    QComboBox* direction = nullptr;
};

}  // namespace Cv

#endif
