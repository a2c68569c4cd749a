#ifndef CV_INSPECTORARPEGGIOFORM_H
#define CV_INSPECTORARPEGGIOFORM_H

#include "inspector/inspectorsectionform.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;

namespace Cv {

// The section of arpeggios: their stretch and whether they play.
class InspectorArpeggioForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* stretchLabel = nullptr;
    QDoubleSpinBox* stretch = nullptr;
    ResetButton* resetStretch = nullptr;
    QCheckBox* playArpeggio = nullptr;
    ResetButton* resetPlayArpeggio = nullptr;
};

}  // namespace Cv

#endif
