#ifndef CV_INSPECTORSECTIONBREAKFORM_H
#define CV_INSPECTORSECTIONBREAKFORM_H

#include "inspector/inspectorsectionform.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;

namespace Cv {

// The section of a section break: the pause before the next section and
// how that section starts.
class InspectorSectionBreakForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* pauseLabel = nullptr;
    QDoubleSpinBox* pause = nullptr;
    ResetButton* resetPause = nullptr;
    QCheckBox* startWithLongNames = nullptr;
    ResetButton* resetStartWithLongNames = nullptr;
    QCheckBox* startWithMeasureOne = nullptr;
    ResetButton* resetStartWithMeasureOne = nullptr;
    QCheckBox* firstSystemIndentation = nullptr;
    ResetButton* resetFirstSystemIndentation = nullptr;
};

}  // namespace Cv

#endif
