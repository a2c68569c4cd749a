#ifndef CV_INSPECTORTEMPOTEXTFORM_H
#define CV_INSPECTORTEMPOTEXTFORM_H

#include "inspector/inspectorsectionform.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace Cv {

// The section of a tempo text: "Follow text", the tempo in beats per
// minute, the text style and the placement.
class InspectorTempoTextForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QCheckBox* followText = nullptr;
    ResetButton* resetFollowText = nullptr;
    QLabel* tempoLabel = nullptr;
    QDoubleSpinBox* tempo = nullptr;
    ResetButton* resetTempo = nullptr;
    QLabel* styleLabel = nullptr;
    QComboBox* style = nullptr;
    ResetButton* resetStyle = nullptr;
    QLabel* placementLabel = nullptr;
    QComboBox* placement = nullptr;
    ResetButton* resetPlacement = nullptr;
};

}  // namespace Cv

#endif
