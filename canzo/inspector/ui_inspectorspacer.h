#ifndef CV_UI_INSPECTORSPACER_H
#define CV_UI_INSPECTORSPACER_H

#include "ui_inspectorsection.h"

class QDoubleSpinBox;
class QLabel;

namespace Cv {

// The section of a staff spacer: its height, without a reset button.
class Ui_InspectorSpacer : public Ui_InspectorSection
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* heightLabel = nullptr;
    QDoubleSpinBox* height = nullptr;
};

}  // namespace Cv

#endif
