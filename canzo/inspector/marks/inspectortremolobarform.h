#ifndef CV_INSPECTORTREMOLOBARFORM_H
#define CV_INSPECTORTREMOLOBARFORM_H

#include "inspector/inspectorsectionform.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace Cv {

class TremoloBarCanvas;

// The tremolo bar section: line thickness, scale, the play switch, the
// preset selector and the canvas of the curve.
class InspectorTremoloBarForm : public InspectorSectionForm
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
