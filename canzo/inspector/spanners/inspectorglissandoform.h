/*
 * Declares the widgets of the glissando section as public pointers, which the panel holding the
 * form maps to properties and reads directly. They are null until setupUi creates them, so it must
 * run before retranslateUi or any use of a pointer.
 */
#ifndef CV_INSPECTORGLISSANDOFORM_H
#define CV_INSPECTORGLISSANDOFORM_H

#include "inspector/inspectorsectionform.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;

namespace Cv {

class EaseInOutCanvas;
class FontStyleSelect;

// The glissando section: type, text and its font, playback, and the ease
// rows over the canvas that previews them.
class InspectorGlissandoForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    // Sets texts and creates nothing, so it can run again after a change of language.
    void retranslateUi(QWidget* form);

    QLabel* typeLabel = nullptr;
    QComboBox* type = nullptr;
    ResetButton* resetType = nullptr;
    QCheckBox* showText = nullptr;
    ResetButton* resetShowText = nullptr;
    // the text and font rows
    QWidget* textWidget = nullptr;
    QLabel* textLabel = nullptr;
    QLineEdit* text = nullptr;
    ResetButton* resetText = nullptr;
    QLabel* fontFaceLabel = nullptr;
    QFontComboBox* fontFace = nullptr;
    ResetButton* resetFontFace = nullptr;
    QLabel* fontSizeLabel = nullptr;
    QSpinBox* fontSize = nullptr;
    ResetButton* resetFontSize = nullptr;
    QLabel* fontStyleLabel = nullptr;
    FontStyleSelect* fontStyle = nullptr;
    ResetButton* resetFontStyle = nullptr;
    QCheckBox* playGlissando = nullptr;
    ResetButton* resetPlayGlissando = nullptr;
    QLabel* labelGlissandoStyle = nullptr;
    QComboBox* glissandoStyle = nullptr;
    ResetButton* resetGlissandoStyle = nullptr;
    // the ease rows and the canvas
    QWidget* textWidget1 = nullptr;
    QLabel* easeInLabel = nullptr;
    // Connections made in setupUi keep the slider and the spin box equal. The panel maps the spin
    // box to the property and sets the slider from it on a load.
    QSlider* easeInSlider = nullptr;
    QSpinBox* easeInSpin = nullptr;
    ResetButton* resetEaseIn = nullptr;
    QLabel* easeOutLabel = nullptr;
    QSlider* easeOutSlider = nullptr;
    QSpinBox* easeOutSpin = nullptr;
    ResetButton* resetEaseOut = nullptr;
    // Has no reset button or label; the panel feeds it from the ease spin boxes and the
    // glissando's notes.
    EaseInOutCanvas* easeInOutCanvas = nullptr;
};

}  // namespace Cv

#endif
