/*
 * Keeps pointers to the beam section's widgets, null until setupUi has created them, so that
 * InspectorBeam can map each field to a property. The widgets belong to the panel they are created
 * under, not to the form object.
 */
#ifndef CV_INSPECTORBEAMFORM_H
#define CV_INSPECTORBEAMFORM_H

#include "inspector/inspectorsectionform.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace Cv {

class OffsetSelect;

// The beam section: relayout, direction, growth, and the slope and
// position rows.
class InspectorBeamForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    // Needs the widgets of setupUi, which already calls it at its end.
    void retranslateUi(QWidget* form);

    QCheckBox* distribute = nullptr;
    ResetButton* resetDistribute = nullptr;
    QLabel* directionLabel = nullptr;
    QComboBox* direction = nullptr;
    ResetButton* resetDirection = nullptr;
    QLabel* growLeftLabel = nullptr;
    QDoubleSpinBox* growLeft = nullptr;
    ResetButton* resetGrowLeft = nullptr;
    QLabel* growRightLabel = nullptr;
    QDoubleSpinBox* growRight = nullptr;
    ResetButton* resetGrowRight = nullptr;
    QCheckBox* noSlope = nullptr;
    ResetButton* resetNoSlope = nullptr;
    QCheckBox* userPosition = nullptr;
    ResetButton* resetUserPosition = nullptr;
    QLabel* posLabel = nullptr;
    // The one setting without a reset button.
    OffsetSelect* pos = nullptr;
};

}  // namespace Cv

#endif
