#ifndef CV_INSPECTORARTICULATIONFORM_H
#define CV_INSPECTORARTICULATIONFORM_H

#include "inspector/inspectorsectionform.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace Cv {

// The section of articulations and ornaments: direction, anchor, whether
// they play and how (in gridWidget, enabled with "Play"), and the button
// of the properties dialog.
class InspectorArticulationForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* directionLabel = nullptr;
    QComboBox* direction = nullptr;
    ResetButton* resetDirection = nullptr;
    QLabel* anchorLabel = nullptr;
    QComboBox* anchor = nullptr;
    ResetButton* resetAnchor = nullptr;
    QCheckBox* playArticulation = nullptr;
    ResetButton* resetPlayArticulation = nullptr;
    QWidget* gridWidget = nullptr;
    QLabel* timeStretchLabel = nullptr;
    QDoubleSpinBox* timeStretch = nullptr;
    ResetButton* resetTimeStretch = nullptr;
    QLabel* ornamentStyleLabel = nullptr;
    QComboBox* ornamentStyle = nullptr;
    ResetButton* resetOrnamentStyle = nullptr;
    QPushButton* properties = nullptr;
};

}  // namespace Cv

#endif
