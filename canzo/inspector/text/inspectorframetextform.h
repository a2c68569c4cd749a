#ifndef CV_INSPECTORFRAMETEXTFORM_H
#define CV_INSPECTORFRAMETEXTFORM_H

#include "inspector/inspectorsectionform.h"

class QComboBox;
class QLabel;

namespace Cv {

// The section of a plain text or sticking: its text style, without reset.
class InspectorFrameTextForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* styleLabel = nullptr;
    QComboBox* style = nullptr;
};

}  // namespace Cv

#endif
