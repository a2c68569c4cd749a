#ifndef CV_INSPECTORELEMENT_H
#define CV_INSPECTORELEMENT_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of element types without one of their own: the element section
// alone.
class InspectorElement : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorElement(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
