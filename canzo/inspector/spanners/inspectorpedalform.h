#ifndef CV_INSPECTORPEDALFORM_H
#define CV_INSPECTORPEDALFORM_H

#include <QtGlobal>

#include "inspectorplacementlineform.h"

namespace Cv {

// The pedal section of the pedal panel: its placement.
class InspectorPedalForm : public InspectorPlacementLineForm
{
public:
    void setupUi(QWidget* form)
    {
        setupPlacement(form, "InspectorPedal");
        retranslateUi(form);
    }
    void retranslateUi(QWidget* form)
    {
        retranslatePlacement(form, "InspectorPedal", QT_TRANSLATE_NOOP("InspectorPedal", "Pedal"),
                             QT_TRANSLATE_NOOP("InspectorPedal", "Pedal Inspector"));
    }
};

}  // namespace Cv

#endif
