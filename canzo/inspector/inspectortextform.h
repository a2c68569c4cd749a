/*
 * Gives InspectorTextBase the widgets of the text section as public pointers, most controls paired
 * with a reset button. They are null until setupUi has run. The widgets belong to their Qt
 * parents, so the pointers are usable only while the form widget lives.
 */
#ifndef CV_INSPECTORTEXTFORM_H
#define CV_INSPECTORTEXTFORM_H

#include "inspectorsectionform.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace Rir {
class ColorLabel;
}

namespace Cv {

class AlignSelect;
class FontStyleSelect;

// The text section of every text panel: font, size, style, line spacing,
// staff-size following, alignment and frame, the frame's rows in a block
// of their own, and "Remove Custom Formatting".
class InspectorTextForm : public InspectorSectionForm
{
public:
    // Call it once per form: a second call would create another set of widgets and overwrite these
    // pointers.
    void setupUi(QWidget* form);
    // Needs a finished setupUi, as it dereferences the widgets.
    void retranslateUi(QWidget* form);

    QFontComboBox* fontFace = nullptr;
    ResetButton* resetFontFace = nullptr;
    QDoubleSpinBox* fontSize = nullptr;
    ResetButton* resetFontSize = nullptr;
    FontStyleSelect* fontStyle = nullptr;
    ResetButton* resetFontStyle = nullptr;
    QDoubleSpinBox* textLineSpacing = nullptr;
    ResetButton* resetTextLineSpacing = nullptr;
    QCheckBox* spatiumDependent = nullptr;
    ResetButton* resetSpatiumDependent = nullptr;
    AlignSelect* align = nullptr;
    ResetButton* resetAlign = nullptr;
    QLabel* frameTypeLabel = nullptr;
    QComboBox* frameType = nullptr;
    ResetButton* resetFrameType = nullptr;

    // Parent of the frame controls declared below, down to resetFrameRound; hiding it hides them
    // together.
    QWidget* frameWidget = nullptr;
    QLabel* frameColorLabel = nullptr;
    Rir::ColorLabel* frameColor = nullptr;
    ResetButton* resetFrameColor = nullptr;
    QLabel* bgColorLabel = nullptr;
    Rir::ColorLabel* bgColor = nullptr;
    ResetButton* resetBgColor = nullptr;
    QLabel* frameWidthLabel = nullptr;
    QDoubleSpinBox* frameWidth = nullptr;
    ResetButton* resetFrameWidth = nullptr;
    QLabel* paddingWidthLabel = nullptr;
    QDoubleSpinBox* paddingWidth = nullptr;
    ResetButton* resetPaddingWidth = nullptr;
    QLabel* frameRoundLabel = nullptr;
    QSpinBox* frameRound = nullptr;
    ResetButton* resetFrameRound = nullptr;

    QPushButton* resetToStyle = nullptr;
};

}  // namespace Cv

#endif
