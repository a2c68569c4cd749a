#ifndef CV_UI_INSPECTORARPEGGIO_H
#define CV_UI_INSPECTORARPEGGIO_H

#include "ui_inspectorsection.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;

namespace Cv {

// The section of arpeggios: their stretch and whether they play.
class Ui_InspectorArpeggio : public Ui_InspectorSection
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
