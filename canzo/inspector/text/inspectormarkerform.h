#ifndef CV_INSPECTORMARKERFORM_H
#define CV_INSPECTORMARKERFORM_H

#include "inspector/inspectorsectionform.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace Cv {

// The section of a marker: its type and the label jumps name it by.
class InspectorMarkerForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* markerTypeLabel = nullptr;
    QComboBox* markerType = nullptr;
    QLabel* jumpLabelLabel = nullptr;
    QLineEdit* jumpLabel = nullptr;
};

}  // namespace Cv

#endif
