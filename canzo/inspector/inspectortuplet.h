#ifndef CV_INSPECTORTUPLET_H
#define CV_INSPECTORTUPLET_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of tuplets; it shows the element section.
class InspectorTuplet : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorTuplet(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
