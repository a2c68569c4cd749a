#ifndef CV_INSPECTORCAESURAFORM_H
#define CV_INSPECTORCAESURAFORM_H

#include "inspector/inspectorsectionform.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace Cv {

// The section of breath marks and caesuras: the pause in seconds and the placement.
class InspectorCaesuraForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* pauseLabel = nullptr;
    QDoubleSpinBox* pause = nullptr;
    ResetButton* resetPause = nullptr;
    QLabel* labelPlacement = nullptr;
    QComboBox* placement = nullptr;
    ResetButton* resetPlacement = nullptr;
};

}  // namespace Cv

#endif
