#ifndef CV_UI_INSPECTORTREMOLOBAR_H
#define CV_UI_INSPECTORTREMOLOBAR_H

#include "ui_inspectorsection.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace Cv {

class TremoloBarCanvas;

// The tremolo bar section: line thickness, scale, the play switch, the
// preset selector and the canvas of the curve.
class Ui_InspectorTremoloBar : public Ui_InspectorSection
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* lineWidthLabel = nullptr;
    QDoubleSpinBox* lineWidth = nullptr;
    ResetButton* resetLineWidth = nullptr;
    QLabel* magLabel = nullptr;
    QDoubleSpinBox* mag = nullptr;
    ResetButton* resetMag = nullptr;
    QCheckBox* play = nullptr;
    ResetButton* resetPlay = nullptr;
    QFrame* line = nullptr;
    QLabel* tremoloBarTypeLabel = nullptr;
    QComboBox* tremoloBarType = nullptr;
    QLabel* canvasLabel = nullptr;
    TremoloBarCanvas* tremoloBarCanvas = nullptr;
};

}  // namespace Cv

#endif
