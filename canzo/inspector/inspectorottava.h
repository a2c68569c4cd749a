#ifndef CV_INSPECTOROTTAVA_H
#define CV_INSPECTOROTTAVA_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of ottava segments; it shows the element section.
class InspectorOttava : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorOttava(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
