/*
 * Holds the trill section's widgets as public pointers, which stay null until setupUi creates
 * them; InspectorTrill then passes the value widgets and their reset buttons to mapSignals.
 */
#ifndef CV_INSPECTORTRILLFORM_H
#define CV_INSPECTORTRILLFORM_H

#include "inspector/inspectorsectionform.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace Cv {

// The trill section: type, placement, playback and the ornament style played.
class InspectorTrillForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    // Needs the widgets from setupUi, which calls it once itself.
    void retranslateUi(QWidget* form);

    QLabel* trillTypeLabel = nullptr;
    QComboBox* trillType = nullptr;
    ResetButton* resetTrillType = nullptr;
    QLabel* placementLabel = nullptr;
    QComboBox* placement = nullptr;
    ResetButton* resetPlacement = nullptr;
    // Enables or disables the ornament style label, box and reset button when toggled.
    QCheckBox* playArticulation = nullptr;
    ResetButton* resetPlayArticulation = nullptr;
    QLabel* labelOrnamentStyle = nullptr;
    QComboBox* ornamentStyle = nullptr;
    ResetButton* resetOrnamentStyle = nullptr;
};

}  // namespace Cv

#endif
