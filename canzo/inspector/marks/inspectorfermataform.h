#ifndef CV_INSPECTORFERMATAFORM_H
#define CV_INSPECTORFERMATAFORM_H

#include "inspector/inspectorsectionform.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace Cv {

// The section of fermatas: placement, whether they play, and their time
// stretch, whose row "Play" enables.
class InspectorFermataForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* placementLabel = nullptr;
    QComboBox* placement = nullptr;
    ResetButton* resetPlacement = nullptr;
    QCheckBox* playArticulation = nullptr;
    ResetButton* resetPlayArticulation = nullptr;
    QLabel* labelTimeStretch = nullptr;
    QDoubleSpinBox* timeStretch = nullptr;
    ResetButton* resetTimeStretch = nullptr;
};

}  // namespace Cv

#endif
