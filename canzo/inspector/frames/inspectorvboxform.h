/*
 * Declares the widgets of the section for vertical and fretboard-diagram frames as public
 * pointers, for an inspector to bind to properties. All of them start as null, so setupUi comes
 * before any use of them and before retranslateUi.
 */
#ifndef CV_INSPECTORVBOXFORM_H
#define CV_INSPECTORVBOXFORM_H

#include "inspector/inspectorsectionform.h"

// Forward declarations are enough for pointers; ResetButton is not among them and has to come in
// through the section form's header.
class QCheckBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;

namespace Cv {

// The section of a vertical or fretboard-diagram frame: the gaps to its
// neighbours, its height, its inner margins and whether it sizes itself.
class InspectorVBoxForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* topGapLabel = nullptr;
    QDoubleSpinBox* topGap = nullptr;
    ResetButton* resetTopGap = nullptr;
    QLabel* bottomGapLabel = nullptr;
    QDoubleSpinBox* bottomGap = nullptr;
    ResetButton* resetBottomGap = nullptr;
    QLabel* heightLabel = nullptr;
    // Unlike the gaps and margins, the height has no reset button.
    QDoubleSpinBox* height = nullptr;
    QFrame* line = nullptr;
    QLabel* leftMarginLabel = nullptr;
    QDoubleSpinBox* leftMargin = nullptr;
    ResetButton* resetLeftMargin = nullptr;
    QLabel* rightMarginLabel = nullptr;
    QDoubleSpinBox* rightMargin = nullptr;
    ResetButton* resetRightMargin = nullptr;
    QLabel* topMarginLabel = nullptr;
    QDoubleSpinBox* topMargin = nullptr;
    ResetButton* resetTopMargin = nullptr;
    QLabel* bottomMarginLabel = nullptr;
    QDoubleSpinBox* bottomMargin = nullptr;
    ResetButton* resetBottomMargin = nullptr;
    // Has a reset button but no label, since a check box shows its own text.
    QCheckBox* enableAutoSize = nullptr;
    ResetButton* resetAutoSize = nullptr;
};

}  // namespace Cv

#endif
