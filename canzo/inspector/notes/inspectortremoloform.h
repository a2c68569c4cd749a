#ifndef CV_INSPECTORTREMOLOFORM_H
#define CV_INSPECTORTREMOLOFORM_H

#include "inspector/inspectorsectionform.h"

class QComboBox;
class QLabel;

namespace Cv {

// The section of two-note tremolos drawn in a stroke style of their own.
class InspectorTremoloForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* labelStyle = nullptr;
    QComboBox* style = nullptr;
    ResetButton* resetStyle = nullptr;
};

}  // namespace Cv

#endif
