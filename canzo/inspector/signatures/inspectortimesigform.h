#ifndef CV_INSPECTORTIMESIGFORM_H
#define CV_INSPECTORTIMESIGFORM_H

#include "inspector/inspectorsectionform.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace Cv {

class ScaleSelect;

// The section of time signatures: courtesy, scale and the properties dialog.
class InspectorTimeSigForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QCheckBox* showCourtesy = nullptr;
    ResetButton* resetShowCourtesy = nullptr;
    QLabel* scaleLabel = nullptr;
    ScaleSelect* scale = nullptr;
    ResetButton* resetScale = nullptr;
    QPushButton* properties = nullptr;
};

}  // namespace Cv

#endif
