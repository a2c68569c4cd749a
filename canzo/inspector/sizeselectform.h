#ifndef CV_SIZESELECTFORM_H
#define CV_SIZESELECTFORM_H

class QDoubleSpinBox;
class QHBoxLayout;
class QLabel;
class QWidget;

namespace Cv {

// The form of the width and height editor: two spin boxes in a row.
class SizeSelectForm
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
