#ifndef CV_INSPECTORSPACERFORM_H
#define CV_INSPECTORSPACERFORM_H

#include "inspector/inspectorsectionform.h"

class QDoubleSpinBox;
class QLabel;

namespace Cv {

// The section of a staff spacer: its height, without a reset button.
class InspectorSpacerForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* heightLabel = nullptr;
    QDoubleSpinBox* height = nullptr;
};

}  // namespace Cv

#endif
