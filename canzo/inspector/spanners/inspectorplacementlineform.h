#ifndef CV_INSPECTORPLACEMENTLINEFORM_H
#define CV_INSPECTORPLACEMENTLINEFORM_H

#include "inspector/inspectorsectionform.h"

class QComboBox;
class QLabel;

namespace Cv {

// The own section of a line whose only row is its placement (let ring,
// palm mute, pedal); the forms differ in name and title.
class InspectorPlacementLineForm : public InspectorSectionForm
{
public:
    QLabel* placementLabel = nullptr;
    QComboBox* placement = nullptr;
    ResetButton* resetPlacement = nullptr;

protected:
    void setupPlacement(QWidget* form, const char* objectName);
    // The texts, translated in the form's context.
    void retranslatePlacement(QWidget* form, const char* context, const char* title, const char* accessibleName);
};

}  // namespace Cv

#endif
