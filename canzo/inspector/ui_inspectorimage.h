#ifndef CV_UI_INSPECTORIMAGE_H
#define CV_UI_INSPECTORIMAGE_H

#include "ui_inspectorsection.h"

class QCheckBox;
class QLabel;

namespace Cv {

class SizeSelect;

// The image section: scaling to the frame, size, its unit and the
// aspect-ratio lock.
class Ui_InspectorImage : public Ui_InspectorSection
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
