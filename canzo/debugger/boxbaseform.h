#ifndef CV_BOXBASEFORM_H
#define CV_BOXBASEFORM_H

class QDoubleSpinBox;
class QWidget;

namespace Cv {

// The frame form of the debugger: size, gaps and margins as stored.
struct BoxBaseForm {
    void setupUi(QWidget* form);

    QDoubleSpinBox* width = nullptr;
    QDoubleSpinBox* height = nullptr;
    QDoubleSpinBox* topGap = nullptr;
    QDoubleSpinBox* bottomGap = nullptr;
    QDoubleSpinBox* leftMargin = nullptr;
    QDoubleSpinBox* rightMargin = nullptr;
    QDoubleSpinBox* topMargin = nullptr;
    QDoubleSpinBox* bottomMargin = nullptr;
};

}  // namespace Cv

#endif
