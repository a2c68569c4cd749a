#ifndef CV_INSPECTORLETRINGFORM_H
#define CV_INSPECTORLETRINGFORM_H

#include <QtGlobal>

#include "inspectorplacementlineform.h"

namespace Cv {

// The let ring section of the let ring panel: its placement.
class InspectorLetRingForm : public InspectorPlacementLineForm
{
public:
    void setupUi(QWidget* form)
    {
        setupPlacement(form, "InspectorLetRing");
        retranslateUi(form);
    }
    void retranslateUi(QWidget* form)
    {
        retranslatePlacement(form, "InspectorLetRing", QT_TRANSLATE_NOOP("InspectorLetRing", "Let Ring"),
                             QT_TRANSLATE_NOOP("InspectorLetRing", "Let Ring Inspector"));
    }
};

}  // namespace Cv

#endif
