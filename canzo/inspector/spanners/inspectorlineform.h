#ifndef CV_INSPECTORLINEFORM_H
#define CV_INSPECTORLINEFORM_H

#include "inspector/inspectorsectionform.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace Rir {
class ColorLabel;
}

namespace Cv {

// The line section of the text line panels: visibility, diagonal freedom,
// colour, thickness and style of the line, and the dashes of a custom style.
class InspectorLineForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QCheckBox* lineVisible = nullptr;
    ResetButton* resetLineVisible = nullptr;
    QCheckBox* diagonal = nullptr;
    ResetButton* resetDiagonal = nullptr;
    QLabel* lineColorLabel = nullptr;
    Rir::ColorLabel* lineColor = nullptr;
    ResetButton* resetLineColor = nullptr;
    QLabel* lineWidthLabel = nullptr;
    QDoubleSpinBox* lineWidth = nullptr;
    ResetButton* resetLineWidth = nullptr;
    QLabel* lineStyleLabel = nullptr;
    QComboBox* lineStyle = nullptr;
    ResetButton* resetLineStyle = nullptr;
    QLabel* dashLineLengthLabel = nullptr;
    QDoubleSpinBox* dashLineLength = nullptr;
    ResetButton* resetDashLineLength = nullptr;
    QLabel* dashGapLengthLabel = nullptr;
    QDoubleSpinBox* dashGapLength = nullptr;
    ResetButton* resetDashGapLength = nullptr;
};

}  // namespace Cv

#endif
