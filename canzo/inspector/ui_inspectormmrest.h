#ifndef CV_UI_INSPECTORMMREST_H
#define CV_UI_INSPECTORMMREST_H

#include "ui_inspectorsection.h"

class QDoubleSpinBox;
class QLabel;

namespace Cv {

// The section of a multimeasure rest: the height of its number.
class Ui_InspectorMMRest : public Ui_InspectorSection
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* yPosLabel = nullptr;
    QDoubleSpinBox* yPos = nullptr;
    ResetButton* resetYPos = nullptr;
};

}  // namespace Cv

#endif
