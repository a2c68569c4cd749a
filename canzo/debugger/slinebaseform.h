#ifndef CV_SLINEBASEFORM_H
#define CV_SLINEBASEFORM_H

class QCheckBox;
class QWidget;

namespace Cv {

// The line form of the debugger: whether the line may slant.
struct SLineBaseForm {
    void setupUi(QWidget* form);

    QCheckBox* diagonal = nullptr;
};

}  // namespace Cv

#endif
