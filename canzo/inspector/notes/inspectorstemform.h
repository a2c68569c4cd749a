/*
 * Keeps pointers to the widgets of the stem section, null until setupUi creates them.
 */
#ifndef CV_INSPECTORSTEMFORM_H
#define CV_INSPECTORSTEMFORM_H

#include "inspector/inspectorsectionform.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace Cv {

// The section of stems: thickness, length change and direction.
class InspectorStemForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    // Call after setupUi, as it writes through the pointers below without a null check.
    void retranslateUi(QWidget* form);

    // The labels come back from formRow, one for each editor.
    QLabel* lineWidthLabel = nullptr;
    QDoubleSpinBox* lineWidth = nullptr;
    ResetButton* resetLineWidth = nullptr;
    QLabel* userLengthLabel = nullptr;
    QDoubleSpinBox* userLength = nullptr;
    ResetButton* resetUserLength = nullptr;
    QLabel* stemDirectionLabel = nullptr;
    QComboBox* stemDirection = nullptr;
    ResetButton* resetStemDirection = nullptr;
};

}  // namespace Cv

#endif
