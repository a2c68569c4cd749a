#ifndef CV_INSPECTORHBOXFORM_H
#define CV_INSPECTORHBOXFORM_H

#include "inspector/inspectorsectionform.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;

namespace Cv {

// The section of a horizontal frame: the gaps to its neighbours, its width
// and whether the system goes on after it with a header.
class InspectorHBoxForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* leftGapLabel = nullptr;
    QDoubleSpinBox* leftGap = nullptr;
    ResetButton* resetLeftGap = nullptr;
    QLabel* rightGapLabel = nullptr;
    QDoubleSpinBox* rightGap = nullptr;
    ResetButton* resetRightGap = nullptr;
    QLabel* widthLabel = nullptr;
    QDoubleSpinBox* width = nullptr;
    QCheckBox* createSystemHeader = nullptr;
    ResetButton* resetCreateSystemHeader = nullptr;
};

}  // namespace Cv

#endif
