#ifndef CV_INSPECTORPEDAL_H
#define CV_INSPECTORPEDAL_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of pedal segments; it shows the element section.
class InspectorPedal : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorPedal(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
