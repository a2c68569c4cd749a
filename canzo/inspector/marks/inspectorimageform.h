#ifndef CV_INSPECTORIMAGEFORM_H
#define CV_INSPECTORIMAGEFORM_H

#include "inspector/inspectorsectionform.h"

class QCheckBox;
class QLabel;

namespace Cv {

class SizeSelect;

// The image section: scaling to the frame, size, its unit and the
// aspect-ratio lock.
class InspectorImageForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QCheckBox* autoscale = nullptr;
    ResetButton* resetAutoscale = nullptr;
    QLabel* sizeLabel = nullptr;
    SizeSelect* size = nullptr;
    ResetButton* resetSize = nullptr;
    QCheckBox* sizeIsSpatium = nullptr;
    ResetButton* resetSizeIsSpatium = nullptr;
    QCheckBox* lockAspectRatio = nullptr;
    ResetButton* resetLockAspectRatio = nullptr;
};

}  // namespace Cv

#endif
