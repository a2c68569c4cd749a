#ifndef CV_UI_INSPECTORSEGMENT_H
#define CV_UI_INSPECTORSEGMENT_H

#include "ui_inspectorsection.h"

class QDoubleSpinBox;
class QLabel;

namespace Cv {

// The segment section of the note and rest panels: the leading space of
// the time position that holds the chord or rest.
class Ui_InspectorSegment : public Ui_InspectorSection
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* leadingSpaceLabel = nullptr;
    QDoubleSpinBox* leadingSpace = nullptr;
    ResetButton* resetLeadingSpace = nullptr;
};

}  // namespace Cv

#endif
