#ifndef CV_INSPECTORELEMENTFORM_H
#define CV_INSPECTORELEMENTFORM_H

#include "inspectorsectionform.h"

class QCheckBox;
class QDoubleSpinBox;
class QHBoxLayout;
class QLabel;
class QSpinBox;
class QWidget;

namespace Rir {
class ColorLabel;
}

namespace Cv {

class OffsetSelect;
class ResetButton;

// The element section that begins most inspector panels: visibility,
// colour, automatic placement with its minimum distance, offset and
// stacking order, each with its reset button.
class InspectorElementForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QHBoxLayout* horizontalLayout = nullptr;
    QCheckBox* visible = nullptr;
    ResetButton* resetVisible = nullptr;
    QLabel* label = nullptr;
    Rir::ColorLabel* color = nullptr;
    ResetButton* resetColor = nullptr;
    QCheckBox* autoplace = nullptr;
    ResetButton* resetAutoplace = nullptr;
    QLabel* minDistanceLabel = nullptr;
    QDoubleSpinBox* minDistance = nullptr;
    ResetButton* resetMinDistance = nullptr;
    QLabel* offsetLabel = nullptr;
    OffsetSelect* offset = nullptr;
    ResetButton* resetOffset = nullptr;
    QLabel* label_4 = nullptr;
    QSpinBox* z = nullptr;
    ResetButton* resetZ = nullptr;
};

}  // namespace Cv

#endif
