#ifndef CV_INSPECTORLETRING_H
#define CV_INSPECTORLETRING_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of let-ring segments; it shows the element section.
class InspectorLetRing : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorLetRing(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
