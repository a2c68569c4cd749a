#ifndef CV_INSPECTORSTAFFTEXTFORM_H
#define CV_INSPECTORSTAFFTEXTFORM_H

#include "inspector/inspectorsectionform.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace Cv {

// The section of staff and system texts, rehearsal marks and fingerings:
// the text style, the placement and the button of the properties dialog.
class InspectorStaffTextForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* styleLabel = nullptr;
    QComboBox* style = nullptr;
    ResetButton* resetStyle = nullptr;
    QLabel* placementLabel = nullptr;
    QComboBox* placement = nullptr;
    ResetButton* resetPlacement = nullptr;
    QPushButton* properties = nullptr;
};

}  // namespace Cv

#endif
