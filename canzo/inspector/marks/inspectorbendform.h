#ifndef CV_INSPECTORBENDFORM_H
#define CV_INSPECTORBENDFORM_H

#include "inspector/inspectorsectionform.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QSpinBox;

namespace Cv {

class BendCanvas;
class FontStyleSelect;

// The bend section: line thickness, the label's font, size and style, the
// play switch, the preset selector and the canvas of the curve.
class InspectorBendForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* lineWidthLabel = nullptr;
    QDoubleSpinBox* lineWidth = nullptr;
    ResetButton* resetLineWidth = nullptr;
    QLabel* fontFaceLabel = nullptr;
    QFontComboBox* fontFace = nullptr;
    ResetButton* resetFontFace = nullptr;
    QLabel* fontSizeLabel = nullptr;
    QSpinBox* fontSize = nullptr;
    ResetButton* resetFontSize = nullptr;
    QLabel* fontStyleLabel = nullptr;
    FontStyleSelect* fontStyle = nullptr;
    ResetButton* resetFontStyle = nullptr;
    QCheckBox* playBend = nullptr;
    ResetButton* resetPlayBend = nullptr;
    QFrame* line = nullptr;
    QLabel* bendTypeLabel = nullptr;
    QComboBox* bendType = nullptr;
    QLabel* canvasLabel = nullptr;
    BendCanvas* bendCanvas = nullptr;
};

}  // namespace Cv

#endif
