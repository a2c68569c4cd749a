/*
 * Gathers the widgets of one inspector section as public pointers, so that the owner of the form
 * can reach each setting together with its reset button. Every setting has such a button; the
 * check boxes stand without a QLabel, while the other settings are paired with one. All pointers
 * start as null, so no widget may be used before they are set.
 */
#ifndef CV_INSPECTORSTAFFTYPECHANGEFORM_H
#define CV_INSPECTORSTAFFTYPECHANGEFORM_H

#include "inspector/inspectorsectionform.h"

// Forward declarations are enough for the pointers below; a source file that calls into the
// widgets has to include their headers itself.
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QSpinBox;

namespace Rir {
class ColorLabel;
}

namespace Cv {

// The section of a staff type change: the staff's offset and size, its
// lines, what is drawn on it and what is generated for it.
class InspectorStaffTypeChangeForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* yoffsetLabel = nullptr;
    QDoubleSpinBox* yoffset = nullptr;
    ResetButton* resetYoffset = nullptr;
    QCheckBox* small = nullptr;
    ResetButton* resetSmall = nullptr;
    QLabel* scaleLabel = nullptr;
    QDoubleSpinBox* scale = nullptr;
    ResetButton* resetScale = nullptr;
    // A frame, not to be confused with the spin box lines below.
    QFrame* line = nullptr;
    QLabel* linesLabel = nullptr;
    QSpinBox* lines = nullptr;
    ResetButton* resetLines = nullptr;
    QLabel* lineDistanceLabel = nullptr;
    QDoubleSpinBox* lineDistance = nullptr;
    ResetButton* resetLineDistance = nullptr;
    QLabel* stepOffsetLabel = nullptr;
    QSpinBox* stepOffset = nullptr;
    ResetButton* resetStepOffset = nullptr;
    QCheckBox* invisible = nullptr;
    ResetButton* resetInvisible = nullptr;
    QLabel* colorLabel = nullptr;
    // The color setting itself; colorLabel above is the plain QLabel that goes with it.
    Rir::ColorLabel* color = nullptr;
    ResetButton* resetColor = nullptr;
    QFrame* line_2 = nullptr;
    QCheckBox* showBarlines = nullptr;
    ResetButton* resetShowBarlines = nullptr;
    QCheckBox* showLedgerlines = nullptr;
    ResetButton* resetShowLedgerlines = nullptr;
    QCheckBox* stemless = nullptr;
    ResetButton* resetStemless = nullptr;
    QLabel* noteheadSchemeLabel = nullptr;
    QComboBox* noteheadScheme = nullptr;
    ResetButton* resetNoteheadScheme = nullptr;
    QCheckBox* genClefs = nullptr;
    ResetButton* resetGenClefs = nullptr;
    QCheckBox* genTimesig = nullptr;
    ResetButton* resetGenTimesig = nullptr;
    QCheckBox* genKeysig = nullptr;
    ResetButton* resetGenKeysig = nullptr;
};

}  // namespace Cv

#endif
