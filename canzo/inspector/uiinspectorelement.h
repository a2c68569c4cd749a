#ifndef CV_UIINSPECTORELEMENT_H
#define CV_UIINSPECTORELEMENT_H

#include "ui_inspectorelement.h"

namespace Cv {

// The element section as the panels hold it.
class UiInspectorElement : public Ui_InspectorElement
{
public:
    void setupUi(QWidget* form) { Ui_InspectorElement::setupUi(form); }
};

}  // namespace Cv

#endif
