#ifndef CV_UI_SLINEBASE_H
#define CV_UI_SLINEBASE_H

class QCheckBox;
class QWidget;

namespace Cv {

// The line form of the debugger: whether the line may slant.
struct Ui_SLineBase {
    void setupUi(QWidget* form);

    QCheckBox* diagonal = nullptr;
};

}  // namespace Cv

#endif
