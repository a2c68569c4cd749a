/*
 * Holds the hairpin section's widgets as public pointers for the panel that owns the form. They
 * are null until setupUi has run, which also sets the texts, so retranslateUi may be called only
 * after it.
 */
#ifndef CV_INSPECTORHAIRPINFORM_H
#define CV_INSPECTORHAIRPINFORM_H

#include "inspector/inspectorsectionform.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

namespace Cv {

// The hairpin section: type, the wedge's tip and heights, placement and
// the dynamics it plays.
class InspectorHairpinForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    // Renames the items of placement and dynRange, but leaves those of hairpinType and
    // veloChangeMethod as they are.
    void retranslateUi(QWidget* form);

    QLabel* hairpinTypeLabel = nullptr;
    // The panel refills this box and relies on the positions: 0 and 1 for wedges, 2 and 3 for
    // lines.
    QComboBox* hairpinType = nullptr;
    // circled tip, height and continue height: the wedge's rows
    QWidget* gridWidget = nullptr;
    QCheckBox* hairpinCircledTip = nullptr;
    ResetButton* resetHairpinCircledTip = nullptr;
    QLabel* heightLabel = nullptr;
    QDoubleSpinBox* hairpinHeight = nullptr;
    ResetButton* resetHairpinHeight = nullptr;
    QLabel* contHeightLabel = nullptr;
    QDoubleSpinBox* hairpinContHeight = nullptr;
    ResetButton* resetHairpinContHeight = nullptr;
    QLabel* placementLabel = nullptr;
    QComboBox* placement = nullptr;
    ResetButton* resetPlacement = nullptr;
    QLabel* dynRangeLabel = nullptr;
    QComboBox* dynRange = nullptr;
    ResetButton* resetDynRange = nullptr;
    QLabel* veloChangeLabel = nullptr;
    QSpinBox* veloChange = nullptr;
    ResetButton* resetVeloChange = nullptr;
    QCheckBox* singleNoteDynamics = nullptr;
    ResetButton* resetSingleNoteDynamics = nullptr;
    QLabel* labelVeloChangeMethod = nullptr;
    // Once the panel has filled the box, positions and method numbers differ; the number is in the
    // item data.
    QComboBox* veloChangeMethod = nullptr;
    ResetButton* resetVeloChangeMethod = nullptr;
};

}  // namespace Cv

#endif
