#ifndef CV_INSPECTORSEGMENTFORM_H
#define CV_INSPECTORSEGMENTFORM_H

#include "inspectorsectionform.h"

class QDoubleSpinBox;
class QLabel;

namespace Cv {

// The segment section of the note and rest panels: the leading space of
// the time position that holds the chord or rest.
class InspectorSegmentForm : public InspectorSectionForm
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
