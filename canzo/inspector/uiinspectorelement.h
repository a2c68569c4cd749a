#ifndef CV_UIINSPECTORELEMENT_H
#define CV_UIINSPECTORELEMENT_H

#include "inspectorelementform.h"

namespace Cv {

// The element section as the panels hold it.
class UiInspectorElement : public InspectorElementForm
{
public:
    void setupUi(QWidget* form) { InspectorElementForm::setupUi(form); }
};

}  // namespace Cv

#endif
