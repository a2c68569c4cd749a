#ifndef CV_INSPECTORNOTEDOTFORM_H
#define CV_INSPECTORNOTEDOTFORM_H

#include "inspector/inspectorsectionform.h"

class QComboBox;
class QLabel;

namespace Cv {

// The section of an augmentation dot: the dot position of its note.
class InspectorNoteDotForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* dotPositionLabel = nullptr;
    QComboBox* dotPosition = nullptr;
    ResetButton* resetDotPosition = nullptr;
};

}  // namespace Cv

#endif
