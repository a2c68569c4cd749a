#ifndef CV_SCALESELECTFORM_H
#define CV_SCALESELECTFORM_H

class QDoubleSpinBox;
class QHBoxLayout;
class QLabel;
class QWidget;

namespace Cv {

// The form of the x/y scale editor: two spin boxes in a row.
class ScaleSelectForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* label = nullptr;
    QDoubleSpinBox* xVal = nullptr;
    QLabel* label_2 = nullptr;
    QDoubleSpinBox* yVal = nullptr;
};

}  // namespace Cv

#endif
