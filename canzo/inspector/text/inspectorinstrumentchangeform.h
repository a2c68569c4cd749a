#ifndef CV_INSPECTORINSTRUMENTCHANGEFORM_H
#define CV_INSPECTORINSTRUMENTCHANGEFORM_H

#include "inspector/inspectorsectionform.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace Cv {

// The section of an instrument change: text style, placement and the
// button that chooses the new instrument.
class InspectorInstrumentChangeForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* styleLabel = nullptr;
    QComboBox* style = nullptr;
    ResetButton* resetStyle = nullptr;
    QLabel* placementLabel = nullptr;
    QComboBox* placement = nullptr;
    ResetButton* resetPlacement = nullptr;
    QPushButton* selectInstrument = nullptr;
};

}  // namespace Cv

#endif
