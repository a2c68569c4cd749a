/*
 * Declares the form as a set of public widget pointers, which the owning panel can use directly.
 * They are null until setupUi has created the widgets, and retranslateUi dereferences them, so it
 * must not run earlier.
 */
#ifndef CV_INSPECTORFRETDIAGRAMFORM_H
#define CV_INSPECTORFRETDIAGRAMFORM_H

#include "inspector/inspectorsectionform.h"

// Forward declarations are enough for pointers; the source file includes the full types.
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace Cv {

class FretCanvas;

// The fretboard diagram section: scale, placement, orientation, string and
// fret counts, the first fret's number, the nut, the tool buttons of the
// canvas and the canvas.
class InspectorFretDiagramForm : public InspectorSectionForm
{
public:
    // Calls retranslateUi itself, so a separate call is needed only to refresh the texts.
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* magLabel = nullptr;
    QDoubleSpinBox* mag = nullptr;
    ResetButton* resetMag = nullptr;
    QLabel* placementLabel = nullptr;
    QComboBox* placement = nullptr;
    ResetButton* resetPlacement = nullptr;
    QLabel* orientationLabel = nullptr;
    QComboBox* orientation = nullptr;
    ResetButton* resetOrientation = nullptr;
    QLabel* stringsLabel = nullptr;
    QSpinBox* strings = nullptr;
    ResetButton* resetStrings = nullptr;
    QLabel* fretsLabel = nullptr;
    QSpinBox* frets = nullptr;
    ResetButton* resetFrets = nullptr;
    QLabel* fretNumberLabel = nullptr;
    QSpinBox* fretNumber = nullptr;
    ResetButton* resetFretNumber = nullptr;
    QCheckBox* showNut = nullptr;
    ResetButton* resetShowNut = nullptr;

    // Nested grid that holds the seven buttons below within one row of the section's grid.
    QGridLayout* gridLayout_3 = nullptr;
    QPushButton* circleSelect = nullptr;
    QPushButton* crossSelect = nullptr;
    QPushButton* squareSelect = nullptr;
    QPushButton* triangleSelect = nullptr;
    QPushButton* toggleBarre = nullptr;
    QPushButton* toggleMultidot = nullptr;
    QPushButton* clearButton = nullptr;
    FretCanvas* diagram = nullptr;
};

}  // namespace Cv

#endif
