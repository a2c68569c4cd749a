#ifndef CV_UI_INSPECTORTREMOLO_H
#define CV_UI_INSPECTORTREMOLO_H

#include "ui_inspectorsection.h"

class QComboBox;
class QLabel;

namespace Cv {

// The section of two-note tremolos drawn in a stroke style of their own.
class Ui_InspectorTremolo : public Ui_InspectorSection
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
