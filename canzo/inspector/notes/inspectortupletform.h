/*
 * Holds the tuplet section's widgets as public pointers, so that the panel can tie them to
 * properties after setupUi has created them.
 */
#ifndef CV_INSPECTORTUPLETFORM_H
#define CV_INSPECTORTUPLETFORM_H

#include "inspector/inspectorsectionform.h"

// Only pointers are declared here, so forward declarations are enough; a file that calls into a
// widget or converts its pointer to a base class has to include that widget's header itself.
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QSpinBox;

namespace Cv {

class FontStyleSelect;

// The tuplet section: direction, number and bracket, the bracket's line
// and the number's font.
class InspectorTupletForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    // Null until setupUi runs. The value widgets are created as children of panel, which deletes
    // them with itself, so the form has no destructor and must not outlive them in use.
    QLabel* directionLabel = nullptr;
    QComboBox* direction = nullptr;
    ResetButton* resetDirection = nullptr;
    QLabel* numberTypeLabel = nullptr;
    QComboBox* numberType = nullptr;
    ResetButton* resetNumberType = nullptr;
    QLabel* bracketTypeLabel = nullptr;
    QComboBox* bracketType = nullptr;
    ResetButton* resetBracketType = nullptr;
    QLabel* lineWidthLabel = nullptr;
    QDoubleSpinBox* lineWidth = nullptr;
    ResetButton* resetLineWidth = nullptr;
    QFrame* line = nullptr;
    QLabel* fontFaceLabel = nullptr;
    QFontComboBox* tupletFontFace = nullptr;
    ResetButton* resetTupletFontFace = nullptr;
    QLabel* fontSizeLabel = nullptr;
    QSpinBox* tupletFontSize = nullptr;
    ResetButton* resetTupletFontSize = nullptr;
    QLabel* fontStyleLabel = nullptr;
    FontStyleSelect* tupletFontStyle = nullptr;
    ResetButton* resetTupletFontStyle = nullptr;
    QCheckBox* spatiumDependent = nullptr;
    ResetButton* resetSpatiumDependent = nullptr;
};

}  // namespace Cv

#endif
