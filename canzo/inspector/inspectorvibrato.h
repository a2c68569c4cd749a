#ifndef CV_INSPECTORVIBRATO_H
#define CV_INSPECTORVIBRATO_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of vibrato segments; it shows the element section.
class InspectorVibrato : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorVibrato(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
