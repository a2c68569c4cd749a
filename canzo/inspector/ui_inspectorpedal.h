/*
 * Configures the inherited placement row for pedals by passing one form name and two texts, which
 * QT_TRANSLATE_NOOP only marks for lupdate and hands on untranslated.
 */
#ifndef CV_UI_INSPECTORPEDAL_H
#define CV_UI_INSPECTORPEDAL_H

#include <QtGlobal>

#include "ui_inspectorplacementline.h"

namespace Cv {

// The pedal section of the pedal panel: its placement.
class Ui_InspectorPedal : public Ui_InspectorPlacementLine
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
