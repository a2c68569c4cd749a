#ifndef CV_INSPECTORMMRESTFORM_H
#define CV_INSPECTORMMRESTFORM_H

#include "inspector/inspectorsectionform.h"

class QDoubleSpinBox;
class QLabel;

namespace Cv {

// The section of a multimeasure rest: the height of its number.
class InspectorMMRestForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* yPosLabel = nullptr;
    QDoubleSpinBox* yPos = nullptr;
    ResetButton* resetYPos = nullptr;
};

}  // namespace Cv

#endif
