#ifndef CV_INSPECTORSLURFORM_H
#define CV_INSPECTORSLURFORM_H

#include "inspector/inspectorsectionform.h"

class QComboBox;
class QLabel;

namespace Cv {

// The slur and tie section: line type and direction of the whole line.
class InspectorSlurForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* lineTypeLabel = nullptr;
    QComboBox* lineType = nullptr;
    ResetButton* resetLineType = nullptr;
    QLabel* slurDirectionLabel = nullptr;
    QComboBox* slurDirection = nullptr;
    ResetButton* resetSlurDirection = nullptr;
};

}  // namespace Cv

#endif
