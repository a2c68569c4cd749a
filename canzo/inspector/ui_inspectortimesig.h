#ifndef CV_UI_INSPECTORTIMESIG_H
#define CV_UI_INSPECTORTIMESIG_H

#include "ui_inspectorsection.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace Cv {

class ScaleSelect;

// The section of time signatures: courtesy, scale and the properties dialog.
class Ui_InspectorTimeSig : public Ui_InspectorSection
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QCheckBox* showCourtesy = nullptr;
    ResetButton* resetShowCourtesy = nullptr;
    QLabel* scaleLabel = nullptr;
    ScaleSelect* scale = nullptr;
    ResetButton* resetScale = nullptr;
    QPushButton* properties = nullptr;
};

}  // namespace Cv

#endif
