#ifndef CV_UI_INSPECTORPALMMUTE_H
#define CV_UI_INSPECTORPALMMUTE_H

#include <QtGlobal>

#include "ui_inspectorplacementline.h"

namespace Cv {

// The palm mute section of the palm mute panel: its placement.
class Ui_InspectorPalmMute : public Ui_InspectorPlacementLine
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
