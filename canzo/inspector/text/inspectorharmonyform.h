#ifndef CV_INSPECTORHARMONYFORM_H
#define CV_INSPECTORHARMONYFORM_H

#include "inspector/inspectorsectionform.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace Cv {

class VoicingSelect;

// The section of a chord symbol: text style, placement, "Play" and the
// voicing selector with one reset button for its three boxes.
class InspectorHarmonyForm : public InspectorSectionForm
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
    QCheckBox* play = nullptr;
    ResetButton* resetPlay = nullptr;
    VoicingSelect* voicingSelect = nullptr;
    ResetButton* resetVoicing = nullptr;
};

}  // namespace Cv

#endif
