#ifndef CV_INSPECTORDYNAMIC_H
#define CV_INSPECTORDYNAMIC_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of dynamics; it shows the element section.
class InspectorDynamic : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorDynamic(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
