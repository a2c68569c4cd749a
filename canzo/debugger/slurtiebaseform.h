#ifndef CV_SLURTIEBASEFORM_H
#define CV_SLURTIEBASEFORM_H

class QCheckBox;
class QComboBox;
class QWidget;

namespace Cv {

// The slur and tie form of the debugger: the laid-out and the user's direction.
struct SlurTieBaseForm {
    void setupUi(QWidget* form);

    QCheckBox* upFlag = nullptr;
    QComboBox* direction = nullptr;
};

}  // namespace Cv

#endif
