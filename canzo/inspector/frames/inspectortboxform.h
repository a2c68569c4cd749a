/*
 * Declares the widgets of the text frame section as public pointers, which the inspector copies
 * into its item list to bind them to properties. They start as null, so setupUi has to run before
 * the list is built or retranslateUi is called.
 */
#ifndef CV_INSPECTORTBOXFORM_H
#define CV_INSPECTORTBOXFORM_H

#include "inspector/inspectorsectionform.h"

class QDoubleSpinBox;
class QFrame;
class QLabel;

namespace Cv {

// The section of a text frame: the gaps to its neighbours and its inner margins.
class InspectorTBoxForm : public InspectorSectionForm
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
    // Divides the gaps from the margins; it holds no value and has no entry in the item list.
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
};

}  // namespace Cv

#endif
