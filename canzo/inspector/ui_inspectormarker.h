#ifndef CV_UI_INSPECTORMARKER_H
#define CV_UI_INSPECTORMARKER_H

#include "ui_inspectorsection.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace Cv {

// The section of a marker: its type and the label jumps name it by.
class Ui_InspectorMarker : public Ui_InspectorSection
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
