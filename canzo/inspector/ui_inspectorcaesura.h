#ifndef CV_UI_INSPECTORCAESURA_H
#define CV_UI_INSPECTORCAESURA_H

#include "ui_inspectorsection.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace Cv {

// The section of breath marks and caesuras: the pause in seconds and the placement.
class Ui_InspectorCaesura : public Ui_InspectorSection
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* pauseLabel = nullptr;
    QDoubleSpinBox* pause = nullptr;
    ResetButton* resetPause = nullptr;
    QLabel* labelPlacement = nullptr;
    QComboBox* placement = nullptr;
    ResetButton* resetPlacement = nullptr;
};

}  // namespace Cv

#endif
