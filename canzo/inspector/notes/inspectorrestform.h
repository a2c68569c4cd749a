#ifndef CV_INSPECTORRESTFORM_H
#define CV_INSPECTORRESTFORM_H

#include "inspector/inspectorsectionform.h"

class QCheckBox;

namespace Cv {

// The rest section of the rest panel: its size.
class InspectorRestForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QCheckBox* small = nullptr;
    ResetButton* resetSmall = nullptr;
};

}  // namespace Cv

#endif
