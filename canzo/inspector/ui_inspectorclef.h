#ifndef CV_UI_INSPECTORCLEF_H
#define CV_UI_INSPECTORCLEF_H

#include "ui_inspectorsection.h"

class QCheckBox;

namespace Cv {

// The section of clefs: whether a courtesy clef shows the change.
class Ui_InspectorClef : public Ui_InspectorSection
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QCheckBox* showCourtesy = nullptr;
    ResetButton* resetShowCourtesy = nullptr;
};

}  // namespace Cv

#endif
