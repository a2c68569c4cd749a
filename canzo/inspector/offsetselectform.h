#ifndef CV_OFFSETSELECTFORM_H
#define CV_OFFSETSELECTFORM_H

class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QToolButton;
class QWidget;

namespace Cv {

// The form of the offset editor: X and Y spin boxes, each with a
// snap-to-grid button.
class OffsetSelectForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* gridLayout = nullptr;
    QLabel* label = nullptr;
    QDoubleSpinBox* xVal = nullptr;
    QToolButton* hRaster = nullptr;
    QLabel* label_2 = nullptr;
    QDoubleSpinBox* yVal = nullptr;
    QToolButton* vRaster = nullptr;
};

}  // namespace Cv

#endif
