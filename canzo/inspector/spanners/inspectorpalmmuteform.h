#ifndef CV_INSPECTORPALMMUTEFORM_H
#define CV_INSPECTORPALMMUTEFORM_H

#include <QtGlobal>

#include "inspectorplacementlineform.h"

namespace Cv {

// The palm mute section of the palm mute panel: its placement.
class InspectorPalmMuteForm : public InspectorPlacementLineForm
{
public:
    void setupUi(QWidget* form)
    {
        setupPlacement(form, "InspectorPalmMute");
        retranslateUi(form);
    }
    void retranslateUi(QWidget* form)
    {
        retranslatePlacement(form, "InspectorPalmMute", QT_TRANSLATE_NOOP("InspectorPalmMute", "Palm Mute"),
                             QT_TRANSLATE_NOOP("InspectorPalmMute", "Palm Mute Inspector"));
    }
};

}  // namespace Cv

#endif
