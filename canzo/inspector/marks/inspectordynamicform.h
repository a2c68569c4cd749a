/*
 * Declares the widgets of a dynamic's section, which setupUi creates and the panel connects to
 * properties.
 */
#ifndef CV_INSPECTORDYNAMICFORM_H
#define CV_INSPECTORDYNAMICFORM_H

#include "inspector/inspectorsectionform.h"

// Pointers need no more than these declarations; code that calls the widgets includes the Qt
// headers itself.
class QComboBox;
class QLabel;
class QSpinBox;

namespace Cv {

// The section of a dynamic: range, velocity, velocity change and its
// speed, text style and placement.
class InspectorDynamicForm : public InspectorSectionForm
{
public:
    // Run once before the pointers below are used.
    void setupUi(QWidget* form);
    // Needs the widgets from setupUi.
    void retranslateUi(QWidget* form);

    QLabel* dynRangeLabel = nullptr;
    QComboBox* dynRange = nullptr;
    ResetButton* resetDynRange = nullptr;
    // Velocity and velocity change have no reset button, so no pointer for one is kept.
    QLabel* velocityLabel = nullptr;
    QSpinBox* velocity = nullptr;
    QLabel* changeInVelocityLabel = nullptr;
    QSpinBox* changeInVelocity = nullptr;
    QLabel* velChangeSpeedLabel = nullptr;
    QComboBox* velChangeSpeed = nullptr;
    ResetButton* resetVelChangeSpeed = nullptr;
    QLabel* styleLabel = nullptr;
    QComboBox* style = nullptr;
    ResetButton* resetStyle = nullptr;
    QLabel* placementLabel = nullptr;
    QComboBox* placement = nullptr;
    ResetButton* resetPlacement = nullptr;
};

}  // namespace Cv

#endif
