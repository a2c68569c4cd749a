#ifndef CV_UI_INSPECTORLETRING_H
#define CV_UI_INSPECTORLETRING_H

#include <QtGlobal>

#include "ui_inspectorplacementline.h"

namespace Cv {

// The let ring section of the let ring panel: its placement.
class Ui_InspectorLetRing : public Ui_InspectorPlacementLine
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
