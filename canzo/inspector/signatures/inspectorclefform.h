#ifndef CV_INSPECTORCLEFFORM_H
#define CV_INSPECTORCLEFFORM_H

#include "inspector/inspectorsectionform.h"

class QCheckBox;

namespace Cv {

// The section of clefs: whether a courtesy clef shows the change.
class InspectorClefForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QCheckBox* showCourtesy = nullptr;
    ResetButton* resetShowCourtesy = nullptr;
};

}  // namespace Cv

#endif
