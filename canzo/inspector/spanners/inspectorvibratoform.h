/*
 * Holds the vibrato section's widgets as public pointers, null until setupUi has run, for
 * InspectorVibrato to bind to properties.
 */
#ifndef CV_INSPECTORVIBRATOFORM_H
#define CV_INSPECTORVIBRATOFORM_H

#include "inspector/inspectorsectionform.h"

// Forward declarations suffice for pointers; code that uses the widgets includes the Qt headers
// itself.
class QCheckBox;
class QComboBox;
class QLabel;

namespace Cv {

// The vibrato section: type, placement and playback.
class InspectorVibratoForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* vibratoTypeLabel = nullptr;
    QComboBox* vibratoType = nullptr;
    ResetButton* resetVibratoType = nullptr;
    QLabel* placementLabel = nullptr;
    QComboBox* placement = nullptr;
    ResetButton* resetPlacement = nullptr;
    QCheckBox* playArticulation = nullptr;
    ResetButton* resetPlayArticulation = nullptr;
};

}  // namespace Cv

#endif
