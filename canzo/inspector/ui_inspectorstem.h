/*
 * Holds the widget pointers for three stem properties, each with a label, an editor and its own
 * reset button; they start null, so code that uses them has to run after the form is set up.
 */
#ifndef CV_UI_INSPECTORSTEM_H
#define CV_UI_INSPECTORSTEM_H

#include "ui_inspectorsection.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace Cv {

// The section of stems: thickness, length change and direction.
class Ui_InspectorStem : public Ui_InspectorSection
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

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
