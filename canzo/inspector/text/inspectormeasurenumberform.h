#ifndef CV_INSPECTORMEASURENUMBERFORM_H
#define CV_INSPECTORMEASURENUMBERFORM_H

#include "inspector/inspectorsectionform.h"

class QComboBox;
class QLabel;

namespace Cv {

// The section of measure numbers and multimeasure rest ranges: text style,
// vertical and horizontal placement.
class InspectorMeasureNumberForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* styleLabel = nullptr;
    QComboBox* style = nullptr;
    ResetButton* resetStyle = nullptr;
    QLabel* vPlacementLabel = nullptr;
    QComboBox* vPlacement = nullptr;
    ResetButton* resetVPlacement = nullptr;
    QLabel* hPlacementLabel = nullptr;
    QComboBox* hPlacement = nullptr;
    ResetButton* resetHPlacement = nullptr;
};

}  // namespace Cv

#endif
