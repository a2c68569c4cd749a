#ifndef CV_INSPECTORBRACKETFORM_H
#define CV_INSPECTORBRACKETFORM_H

#include "inspector/inspectorsectionform.h"

class QLabel;
class QSpinBox;

namespace Cv {

// The section of a bracket or brace: its column.
class InspectorBracketForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* columnLabel = nullptr;
    QSpinBox* column = nullptr;
    ResetButton* resetColumn = nullptr;
};

}  // namespace Cv

#endif
