#ifndef CV_UI_INSPECTORREST_H
#define CV_UI_INSPECTORREST_H

#include "ui_inspectorsection.h"

class QCheckBox;

namespace Cv {

// The rest section of the rest panel: its size.
class Ui_InspectorRest : public Ui_InspectorSection
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QCheckBox* small = nullptr;
    ResetButton* resetSmall = nullptr;
};

}  // namespace Cv

#endif
